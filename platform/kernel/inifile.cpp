/*
 * This file contains the in-memory INI file: line classification (section
 * header "[name]", comment ";...", entry "key=value"), lookups and edits.
 * Names compare case-insensitively after their surrounding blanks are
 * removed.
 */
#include "inifile.h"

#include <strings.h>

#include <algorithm>

namespace kolv {

namespace {

constexpr char kBlanks[] = " \t";

std::string Trim(const std::string &s) {
  size_t b = s.find_first_not_of(kBlanks);
  if (b == std::string::npos) return std::string();
  size_t e = s.find_last_not_of(kBlanks);
  return s.substr(b, e - b + 1);
}

bool SameName(const std::string &a, const std::string &b) {
  return ::strcasecmp(Trim(a).c_str(), Trim(b).c_str()) == 0;
}

/* Names are C strings to the callers: a NUL in the file ends one, so a
 * name is listed and matched as far as a caller can spell it. */
std::string UpToNul(std::string s) {
  s.resize(std::min(s.size(), s.find('\0')));
  return s;
}

/* The section name when line is a section header. */
std::optional<std::string> HeaderName(const std::string &line) {
  std::string t = Trim(line);
  if (t.empty() || t[0] != '[') return std::nullopt;
  size_t close = t.find(']');
  return Trim(UpToNul(
      t.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
}

/* The key name and raw value when line is an entry. */
bool SplitEntry(const std::string &line, std::string &key, std::string &value) {
  std::string t = Trim(line);
  if (t.empty() || t[0] == ';' || t[0] == '[') return false;
  size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(UpToNul(t.substr(0, eq)));
  value = t.substr(eq + 1);
  return true;
}

std::string Unquote(const std::string &raw) {
  std::string v = Trim(raw);
  if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
    v = v.substr(1, v.size() - 2);
  return v;
}

bool IsBlank(const std::string &line) {
  return line.find_first_not_of(" \t\r") == std::string::npos;
}

}  // namespace

IniFile IniFile::Parse(const std::string &text) {
  IniFile f;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    f.lines_.push_back(text.substr(pos, end - pos));
    // CR LF, LF and a lone CR each end a line.
    pos = end + 1;
    if (end < text.size() && text[end] == '\r' && pos < text.size() &&
        text[pos] == '\n')
      ++pos;
  }
  return f;
}

std::string IniFile::Text() const {
  std::string out;
  for (const std::string &l : lines_) {
    out += l;
    out += '\n';
  }
  return out;
}

std::optional<IniFile::Range> IniFile::FindSection(
    const std::string &section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    auto name = HeaderName(lines_[i]);
    if (!name || !SameName(*name, section)) continue;
    size_t end = i + 1;
    while (end < lines_.size() && !HeaderName(lines_[end])) ++end;
    return Range{i, end};
  }
  return std::nullopt;
}

std::optional<std::string> IniFile::Value(const std::string &section,
                                          const std::string &key) const {
  auto r = FindSection(section);
  if (!r) return std::nullopt;
  std::string k, v;
  for (size_t i = r->header + 1; i < r->end; ++i)
    if (SplitEntry(lines_[i], k, v) && SameName(k, key)) return Unquote(v);
  return std::nullopt;
}

std::vector<std::string> IniFile::SectionNames() const {
  std::vector<std::string> out;
  for (const std::string &l : lines_)
    // An empty name would end a NUL-separated list early: it is not listed.
    if (auto name = HeaderName(l); name && !name->empty()) out.push_back(*name);
  return out;
}

std::vector<std::string> IniFile::KeyNames(const std::string &section) const {
  std::vector<std::string> out;
  auto r = FindSection(section);
  if (!r) return out;
  std::string k, v;
  for (size_t i = r->header + 1; i < r->end; ++i)
    if (SplitEntry(lines_[i], k, v) && !k.empty()) out.push_back(k);
  return out;
}

std::vector<std::string> IniFile::Entries(const std::string &section) const {
  std::vector<std::string> out;
  auto r = FindSection(section);
  if (!r) return out;
  std::string k, v;
  for (size_t i = r->header + 1; i < r->end; ++i) {
    if (SplitEntry(lines_[i], k, v)) {
      out.push_back(k + "=" + Trim(v));
      continue;
    }
    // A line without "=" is listed as it stands; comments and blank lines are not.
    std::string t = Trim(lines_[i]);
    if (!t.empty() && t[0] != ';') out.push_back(t);
  }
  return out;
}

bool IniFile::Set(const std::string &section, const std::string &key,
                  const std::string &value) {
  auto r = FindSection(section);
  if (!r) {
    if (!lines_.empty() && !IsBlank(lines_.back())) lines_.emplace_back();
    lines_.push_back("[" + section + "]");
    lines_.push_back(key + "=" + value);
    return true;
  }
  std::string k, v;
  for (size_t i = r->header + 1; i < r->end; ++i) {
    if (SplitEntry(lines_[i], k, v) && SameName(k, key)) {
      std::string line = k + "=" + value;
      if (lines_[i] == line) return false;
      lines_[i] = line;
      return true;
    }
  }
  // After the section's last non-blank line, so blank lines stay before the next section.
  size_t at = r->header + 1;
  for (size_t i = r->header + 1; i < r->end; ++i)
    if (!IsBlank(lines_[i])) at = i + 1;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                key + "=" + value);
  return true;
}

bool IniFile::DeleteKey(const std::string &section, const std::string &key) {
  auto r = FindSection(section);
  if (!r) return false;
  // One pass over the section however often the key repeats in it.
  std::string k, v;
  auto first = lines_.begin() + static_cast<std::ptrdiff_t>(r->header + 1);
  auto last = lines_.begin() + static_cast<std::ptrdiff_t>(r->end);
  auto kept = std::remove_if(first, last, [&](const std::string &line) {
    return SplitEntry(line, k, v) && SameName(k, key);
  });
  if (kept == last) return false;
  lines_.erase(kept, last);
  return true;
}

bool IniFile::EraseSection(const std::string &section) {
  // One walk drops every section of the name with its lines, however often
  // the name occurs.
  std::vector<std::string> kept;
  kept.reserve(lines_.size());
  bool inErased = false, changed = false;
  for (std::string &line : lines_) {
    if (auto name = HeaderName(line)) inErased = SameName(*name, section);
    if (inErased)
      changed = true;
    else
      kept.push_back(std::move(line));
  }
  lines_ = std::move(kept);
  return changed;
}

}  // namespace kolv
