/*
 * This file contains the one-call reader of an INI file section (see
 * profsection.h): the section's "key=value" list from
 * GetPrivateProfileSection, its entries kept by key.
 */
#include "ovr/profsection.h"

#include <limits.h>
#include <string.h>

#include <string_view>
#include <vector>

#include "win/profile.h"

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr int kFirstBlock = 16384;  // most sections fit at once

std::string_view Trim(std::string_view s) {
  size_t b = s.find_first_not_of(kBlanks);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(kBlanks);
  return s.substr(b, e - b + 1);
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char &c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

/* The value without its blanks and one pair of enclosing quotes. */
std::string_view Unquote(std::string_view raw) {
  std::string_view v = Trim(raw);
  if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
    v = v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

ProfileSection::ProfileSection(const char *file, const char *section) {
  if (!file || !*file || !section) return;
  // A result of size-2 may be a cut list: grow until the section fits.
  std::vector<char> block(kFirstBlock);
  int got;
  for (;;) {
    got = GetPrivateProfileSection(section, block.data(), int(block.size()),
                                   file);
    if (got < int(block.size()) - 2 || block.size() > size_t(INT_MAX / 2))
      break;
    block.resize(block.size() * 2);
  }
  for (size_t pos = 0; pos < size_t(got);) {
    std::string_view entry(block.data() + pos,
                           strnlen(block.data() + pos, size_t(got) - pos));
    pos += entry.size() + 1;
    size_t eq = entry.find('=');  // a key holds no "="
    if (eq == std::string_view::npos) continue;
    values_.emplace(Lower(Trim(entry.substr(0, eq))),
                    std::string(Unquote(entry.substr(eq + 1))));
  }
}

int ProfileSection::Get(const char *key, char *ret, int size) const {
  if (!ret || size <= 0) return 0;
  std::string_view v;
  if (key) {
    auto it = values_.find(Lower(Trim(key)));
    if (it != values_.end()) v = it->second;
  }
  size_t n = v.size() < size_t(size - 1) ? v.size() : size_t(size - 1);
  if (n) memcpy(ret, v.data(), n);
  ret[n] = '\0';
  return int(n);
}
