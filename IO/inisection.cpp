/*
 * This file contains the one-pass reader of an INI file section (see
 * inisection.h): the file read whole, its lines classified as the
 * private-profile calls classify them, the entries of the first section of
 * the name kept by key.
 */
#include "inisection.h"

#include <stdio.h>
#include <string.h>

#include <string_view>

#include "win/dosfile.h"
#include "win/dospath.h"

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view s) {
  size_t b = s.find_first_not_of(kBlanks);
  if (b == std::string_view::npos)
    return {};
  size_t e = s.find_last_not_of(kBlanks);
  return s.substr(b, e - b + 1);
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char &c : out)
    if (c >= 'A' && c <= 'Z')
      c = char(c - 'A' + 'a');
  return out;
}

/* The section name when the line is a section header. */
bool HeaderName(std::string_view line, std::string_view &name) {
  std::string_view t = Trim(line);
  if (t.empty() || t[0] != '[')
    return false;
  size_t close = t.find(']');
  name = Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
  return true;
}

/* The value without its blanks and one pair of enclosing quotes. */
std::string_view Unquote(std::string_view raw) {
  std::string_view v = Trim(raw);
  if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
    v = v.substr(1, v.size() - 2);
  return v;
}

/* The whole file; empty when it is missing or cannot be read. */
std::string ReadWhole(const char *file) {
  std::string path;
  if (!strpbrk(file, "\\/:")) {  // a bare name lives in the Windows directory
    char dir[DOS_MAX_PATH];
    if (!GetWindowsDirectory(dir, sizeof dir))
      return {};
    path = std::string(dir) + "\\" + file;
  } else {
    path = file;
  }
  std::string text;
  FILE *f = DosOpen(path.c_str(), "rb");
  if (!f)
    return text;
  char buf[16384];
  for (size_t got; (got = fread(buf, 1, sizeof buf, f)) > 0;)
    text.append(buf, got);
  bool bad = ferror(f) != 0;
  fclose(f);
  return bad ? std::string() : text;
}

}  // namespace

IniSection::IniSection(const char *file, const char *section) {
  if (!file || !*file || !section)
    return;
  const std::string text = ReadWhole(file);
  const std::string wanted = Lower(Trim(section));
  bool inside = false;
  for (size_t pos = 0; pos < text.size();) {
    size_t nl = text.find('\n', pos);
    size_t end = nl == std::string::npos ? text.size() : nl;
    std::string_view line(text.data() + pos, end - pos);
    pos = nl == std::string::npos ? text.size() : nl + 1;
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    std::string_view name;
    if (HeaderName(line, name)) {
      if (inside)
        return;  // only the first section of the name counts
      inside = Lower(name) == wanted;
      continue;
    }
    if (!inside)
      continue;
    std::string_view t = Trim(line);
    if (t.empty() || t[0] == ';')
      continue;
    size_t eq = t.find('=');
    if (eq == std::string_view::npos)
      continue;
    values_.emplace(Lower(Trim(t.substr(0, eq))), std::string(Unquote(t.substr(eq + 1))));
  }
}

int IniSection::Get(const char *key, char *ret, int size) const {
  if (!ret || size <= 0)
    return 0;
  std::string_view v;
  if (key) {
    auto it = values_.find(Lower(Trim(key)));
    if (it != values_.end())
      v = it->second;
  }
  size_t n = v.size() < size_t(size - 1) ? v.size() : size_t(size - 1);
  if (n)
    memcpy(ret, v.data(), n);
  ret[n] = '\0';
  return int(n);
}
