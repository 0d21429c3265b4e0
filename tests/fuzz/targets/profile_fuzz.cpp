/*
 * Fuzz target: the private-profile functions on an INI file of any bytes.
 * Every read (section names, key names, a section's entries, each value,
 * as a number too) into buffers between guard bytes at sizes from 0 up
 * must stay inside the buffer, be terminated and be a cut of the same read
 * into a large buffer. Then a write: a value with a line break is refused
 * and changes nothing; then, picked by the input, a set key reads back, a
 * deleted key reads the default, or an erased section has no entries and
 * is no longer listed.
 */
#include <ctype.h>
#include <stdint.h>
#include <string.h>
#include <strings.h>

#include <algorithm>

#include <string>
#include <vector>

#include "../guarded.h"
#include "target.h"
#include "win/profile.h"

namespace {

using fuzz::Check;

const char kIni[] = "C:\\FUZZ.INI";
constexpr int kBig = 1 << 17;
const int kSizes[] = {0, 1, 2, 5, 64};

/* The items of a double-NUL list of len characters. */
std::vector<std::string> Items(const char *list, int len) {
  std::vector<std::string> out;
  for (int i = 0; i < len;) {
    size_t n = strnlen(list + i, static_cast<size_t>(len - i));
    out.emplace_back(list + i, n);
    i += static_cast<int>(n) + 1;
  }
  return out;
}

/* GetPrivateProfileString into a large buffer. */
std::string Whole(const char *section, const char *key) {
  static std::vector<char> big(kBig);
  int n = GetPrivateProfileString(section, key, "dflt", big.data(), kBig, kIni);
  Check(n >= 0 && n < kBig, "profile read out of range");
  return std::string(big.data(), static_cast<size_t>(n));
}

/* The same read at every size is a cut of whole. */
void CheckCuts(const char *section, const char *key, const std::string &whole,
               bool list) {
  for (int size : kSizes) {
    fuzz::Guarded<char> buf(static_cast<size_t>(size));
    int n =
        GetPrivateProfileString(section, key, "dflt", buf.get(), size, kIni);
    std::string at = "size " + std::to_string(size);
    Check(buf.GuardsIntact(), "profile read outside its buffer,", at);
    if (size == 0) continue;
    Check(n >= 0 && n < size && buf.get()[n] == '\0',
          "profile read unterminated,", at);
    Check(whole.compare(0, static_cast<size_t>(n), buf.get(),
                        static_cast<size_t>(n)) == 0,
          "profile read no cut of the whole,", at);
    if (!list)
      Check(static_cast<size_t>(n) == std::min(whole.size(), size_t(size - 1)),
            "profile value cut short,", at);
  }
}

void CheckSection(const char *section) {
  static std::vector<char> big(kBig);
  int all = GetPrivateProfileSection(section, big.data(), kBig, kIni);
  Check(all >= 0 && all < kBig, "section read out of range");
  for (int size : kSizes) {
    fuzz::Guarded<char> buf(static_cast<size_t>(size));
    int n = GetPrivateProfileSection(section, buf.get(), size, kIni);
    std::string at = "size " + std::to_string(size);
    Check(buf.GuardsIntact(), "section read outside its buffer,", at);
    if (size == 0) continue;
    Check(n >= 0 && n < size && buf.get()[n] == '\0',
          "section read unterminated,", at);
    Check(memcmp(buf.get(), big.data(), static_cast<size_t>(n)) == 0,
          "section read no cut of the whole,", at);
  }
}

/* Every read form over what the file holds; the section names. */
std::vector<std::string> ReadAll() {
  std::string sections = Whole(nullptr, nullptr);
  CheckCuts(nullptr, nullptr, sections, true);
  std::vector<std::string> names =
      Items(sections.data(), static_cast<int>(sections.size()));
  std::vector<std::string> probe(
      names.begin(), names.begin() + std::min<size_t>(4, names.size()));
  probe.push_back("Marsel");
  probe.push_back("Missing");
  for (const std::string &s : probe) {
    std::string keys = Whole(s.c_str(), nullptr);
    CheckCuts(s.c_str(), nullptr, keys, true);
    CheckSection(s.c_str());
    std::vector<std::string> ks =
        Items(keys.data(), static_cast<int>(keys.size()));
    ks.resize(std::min<size_t>(4, ks.size()));
    ks.push_back("RetainCHK");
    for (const std::string &k : ks) {
      CheckCuts(s.c_str(), k.c_str(), Whole(s.c_str(), k.c_str()), false);
      (void)GetPrivateProfileInt(s.c_str(), k.c_str(), 7, kIni);
    }
  }
  return names;
}

/* A name every reader finds as written: letters, digits, inner blanks. */
bool Plain(const std::string &s) {
  if (s.empty() || s.front() == ' ' || s.back() == ' ' || s.size() > 40)
    return false;
  for (unsigned char c : s)
    if (!(isalnum(c) || c == ' ' || c == '_')) return false;
  return true;
}

std::string FileBytes() {
  return fuzz::Root::Get().Read("drive_c/FUZZ.INI");
}

/* One write of each input (each write syncs the file, the costly part):
 * op 0 sets a key, 1 deletes it, 2 erases its section. */
void Write(const std::vector<std::string> &names, unsigned op) {
  std::string sec = !names.empty() && Plain(names[0]) ? names[0] : "Marsel";
  std::string keys = Whole(sec.c_str(), nullptr);
  std::vector<std::string> ks =
      Items(keys.data(), static_cast<int>(keys.size()));
  std::string key = !ks.empty() && Plain(ks[0]) ? ks[0] : "Fresh";
  const char *s = sec.c_str(), *k = key.c_str();
  std::string at = sec + "/" + key;

  std::string before = FileBytes();
  Check(!WritePrivateProfileString(s, k, "two\r\nlines", kIni),
        "a value with a line break was taken");
  Check(FileBytes() == before, "a refused write changed the file");

  switch (op % 3) {
    case 0:
      Check(WritePrivateProfileString(s, k, "fuzz value", kIni),
            "a write failed,", at);
      Check(Whole(s, k) == "fuzz value", "a written value does not read back,",
            at);
      break;
    case 1:
      Check(WritePrivateProfileString(s, k, nullptr, kIni), "a delete failed,",
            at);
      Check(Whole(s, k) == "dflt", "a deleted key still reads,", at);
      break;
    default: {
      WritePrivateProfileString(s, nullptr, nullptr, kIni);
      char one[4];
      Check(GetPrivateProfileSection(s, one, sizeof one, kIni) == 0,
            "an erased section still has entries,", sec);
      std::string left = Whole(nullptr, nullptr);
      for (const std::string &n :
           Items(left.data(), static_cast<int>(left.size())))
        Check(strcasecmp(n.c_str(), s) != 0,
              "an erased section is still listed,", sec);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Root::Get().Write("drive_c/FUZZ.INI", data, size);
  unsigned op = 0;
  for (size_t i = 0; i < size; ++i) op = op * 31 + data[i];
  Write(ReadAll(), op);
  ReadAll();
  return 0;
}
