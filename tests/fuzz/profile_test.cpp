/*
 * Robustness of the private-profile functions on damaged INI files: every
 * read into a buffer between guard bytes, at sizes from 0 up, must stay
 * inside the buffer, be terminated, and agree with the same read into a
 * large buffer (the cut result a prefix of the whole); a write into a
 * damaged file must read back and leave the file readable.
 */
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "fuzzutil.h"
#include "win/profile.h"

namespace {

using fuzz::Guarded;

const char kIni[] = "C:\\FUZZ.INI";

// The text already holds awkward but valid forms: [Marsel] and [marsel] differ only in case and
// give RetainCHK different values, a comment contains "=", one line has no "=", and one key has
// spaces inside and around it.
std::string SoundIni() {
  return "; settings\r\n"
         "[Marsel]\r\n"
         "RetainCHK=0\r\n"
         "  Spaced Key  =  spaced value  \r\n"
         "Quoted=\"a quoted value\"\r\n"
         "Empty=\r\n"
         "\r\n"
         "[NostraL]\r\n"
         "ConfigAllProducts=1\r\n"
         "; a comment = not a key\r\n"
         "NoEquals\r\n"
         "[marsel]\r\n"
         "RetainCHK=1\r\n"
         "[Directories]\r\n"
         "Log=C:\\TARNMAN\\LOG\r\n"
         "Entries=C:\\TARNMAN\\ENTRIES\r\n"
         "Release=C:\\TARNMAN\\RELEASE\r\n";
}

/* The items of a double-NUL list of len characters. */
std::vector<std::string> Items(const char *list, int len) {
  std::vector<std::string> out;
  // Each step skips an item and its NUL. For "a", NUL, "b", NUL with len 4, i goes 0, 2, 4 and the
  // result is "a" and "b". The strnlen bound keeps a last item without a NUL inside len.
  for (int i = 0; i < len;) {
    size_t n = strnlen(list + i, static_cast<size_t>(len - i));
    out.emplace_back(list + i, n);
    i += static_cast<int>(n) + 1;
  }
  return out;
}

/* Damage of the INI form, besides the general kinds. */
void MutateIni(fuzz::Rng &r, std::string &t) {
  static const char *const kLines[] = {"[",
                                       "]",
                                       "[]",
                                       "[Marsel",
                                       "Marsel]",
                                       "=",
                                       "==",
                                       "=value",
                                       "key=",
                                       "\"",
                                       "\"\"",
                                       "key=\"",
                                       "key=\"x\"y\"",
                                       "[Marsel]]",
                                       "[ Marsel ]",
                                       ";[Marsel]",
                                       "\t[Marsel]\t",
                                       "RetainCHK",
                                       "RETAINchk = 2"};
  switch (r.Below(3)) {
    case 0: {
      std::string l = r.Pick(kLines);
      // One line in four ends in a bare CR, so whatever follows the insertion point comes directly
      // after that CR.
      l += r.OneIn(4) ? "\r" : "\r\n";
      // The offset is any byte, so the new line can split a key, a section head or a CR LF pair.
      t.insert(r.Below(t.size() + 1), l);
      break;
    }
    case 1: {
      // Without the head the keys join whatever is there: before the first section when inserted
      // at the front, or in the last section when appended.
      std::string run = r.OneIn(2) ? "[Big]\r\n" : "";
      size_t n = 100 + r.Below(1500);
      for (size_t k = 0; k < n; ++k)
        run += "K" + std::to_string(k) + "=" + std::string(r.Below(40), 'v') +
               "\r\n";
      t.insert(r.OneIn(2) ? 0 : t.size(), run);
      break;
    }
    default:
      fuzz::MutateOnce(r, t);
      break;
  }
}

// ReadAll takes a read into a large buffer as the reference, and CheckString and CheckSection
// repeat that read at a small size and compare. A fault that both sizes share does not show here.
class ProfileFuzz : public fuzz::FuzzTest {
 protected:
  /* Reads (section, key) into a guarded buffer of size; the result must
   * be a cut of whole, the read into a large buffer. */
  void CheckString(const char *section, const char *key, int size,
                   const std::string &whole, bool list) {
    Guarded<char> buf(static_cast<size_t>(size));
    // For a single value, whole has to be read with the same default "dflt", because a missing key
    // yields the default and that is cut like any other value.
    int n =
        GetPrivateProfileString(section, key, "dflt", buf.get(), size, kIni);
    // A failed ASSERT returns from this function only; ReadAll goes on with its next read.
    ASSERT_TRUE(buf.GuardsIntact()) << "size " << size;
    // Size 0 has no room even for a terminator, so the function must return before buf.get()[n] is
    // looked at, which would be a guard byte.
    if (size == 0) {
      EXPECT_EQ(n, 0);
      return;
    }
    ASSERT_GE(n, 0);
    ASSERT_LT(n, size) << "size " << size;
    ASSERT_EQ(buf.get()[n], '\0');
    if (!list) {
      // One byte goes to the terminator: at size 5 the value C:\TARNMAN\LOG must come back as
      // C:\T. Comparing whole strings checks the length n as well as the text.
      EXPECT_EQ(std::string(buf.get(), static_cast<size_t>(n)),
                whole.substr(0, static_cast<size_t>(size - 1)));
      return;
    }
    // A list ends in two NULs within the buffer; a cut one gives size-2
    // and is a prefix of the whole.
    if (static_cast<size_t>(n) == whole.size()) {
      if (n > 0) {
        EXPECT_EQ(buf.get()[n - 1], '\0') << "size " << size;
      }
    } else if (size >= 2) {
      EXPECT_EQ(n, size - 2) << "size " << size;
      EXPECT_EQ(buf.get()[size - 1], '\0') << "size " << size;
    }
    EXPECT_EQ(whole.compare(0, static_cast<size_t>(n), buf.get(),
                            static_cast<size_t>(n)),
              0)
        << "size " << size;
  }

  void CheckSection(const char *section, int size) {
    std::vector<char> big(1 << 18);
    int all = GetPrivateProfileSection(section, big.data(),
                                       static_cast<int>(big.size()), kIni);
    ASSERT_GE(all, 0);
    Guarded<char> buf(static_cast<size_t>(size));
    int n = GetPrivateProfileSection(section, buf.get(), size, kIni);
    ASSERT_TRUE(buf.GuardsIntact()) << "section size " << size;
    if (size == 0) return;
    ASSERT_GE(n, 0);
    ASSERT_LT(n, size);
    ASSERT_EQ(buf.get()[n], '\0');
    // The entries are separated by NULs, so the bytes are compared by count; a string comparison
    // would stop after the first entry.
    EXPECT_EQ(memcmp(buf.get(), big.data(), static_cast<size_t>(n)), 0);
  }

  /* Every read form over what the file holds. */
  void ReadAll(fuzz::Rng &r) {
    // The smallest sizes cover no room at all, room for the terminator only, and the two NULs that
    // close a list.
    static const int kSizes[] = {0, 1, 2, 3, 4, 5, 8, 16, 64, 255, 256, 4096};
    std::vector<char> big(1 << 18);
    const int bigSize = static_cast<int>(big.size());
    // A null section asks for the list of section names, and further down a null key asks for the
    // keys of one section.
    int n = GetPrivateProfileString(nullptr, nullptr, "", big.data(), bigSize,
                                    kIni);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, bigSize);
    std::string sections(big.data(), static_cast<size_t>(n));
    CheckString(nullptr, nullptr, r.Pick(kSizes), sections, true);
    // The names are copied out because the loop below reuses big for every later read.
    std::vector<std::string> names = Items(big.data(), n);
    names.push_back("Marsel");
    names.push_back("Missing");
    // At most 12 names are read, and likewise 12 keys in each, since a run can add up to 1599
    // keys. The names appended above are reached only when the file's own list leaves room.
    for (size_t s = 0; s < names.size() && s < 12; ++s) {
      const char *sec = names[s].c_str();
      n = GetPrivateProfileString(sec, nullptr, "", big.data(), bigSize, kIni);
      ASSERT_GE(n, 0);
      std::string keys(big.data(), static_cast<size_t>(n));
      CheckString(sec, nullptr, r.Pick(kSizes), keys, true);
      CheckSection(sec, r.Pick(kSizes));
      std::vector<std::string> ks =
          Items(keys.data(), static_cast<int>(keys.size()));
      ks.push_back("RetainCHK");
      for (size_t k = 0; k < ks.size() && k < 12; ++k) {
        n = GetPrivateProfileString(sec, ks[k].c_str(), "dflt", big.data(),
                                    bigSize, kIni);
        ASSERT_GE(n, 0);
        CheckString(sec, ks[k].c_str(), r.Pick(kSizes),
                    std::string(big.data(), static_cast<size_t>(n)), false);
        (void)GetPrivateProfileInt(sec, ks[k].c_str(), 7, kIni);
      }
    }
  }

  // This host file is the one the profile functions open as kIni, C:\FUZZ.INI.
  std::string Write(const std::string &bytes) {
    return WriteFile("drive_c/FUZZ.INI", bytes);
  }
};

TEST_F(ProfileFuzz, DamagedFilesRead) {
  uint64_t seed = fuzz::Seed(0x1A1F11E);
  fuzz::Rng r(seed);
  for (int i = 0; i < fuzz::Rounds(150) && !HasFailure(); ++i) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " round " +
                 std::to_string(i));
    std::string text = SoundIni();
    for (size_t k = 1 + r.Below(4); k--;) MutateIni(r, text);
    Write(text);
    ReadAll(r);
    if (HasFailure())
      ADD_FAILURE() << "input kept in "
                    << fuzz::KeepFailure("profile.ini", text);
  }
}

TEST_F(ProfileFuzz, WritesIntoDamagedFilesReadBack) {
  uint64_t seed = fuzz::Seed(0x1A1F12E);
  fuzz::Rng r(seed);
  // "New" and "Fresh" are not in the sound text, and "Big" and "K5" normally appear only after a
  // run was inserted, so writes meet both present and absent sections and keys.
  static const char *const kSections[] = {"Marsel", "NostraL", "New", "Big",
                                          "marsel"};
  static const char *const kKeys[] = {"RetainCHK", "ConfigAllProducts", "Fresh",
                                      "K5", "Empty"};
  for (int i = 0; i < fuzz::Rounds(100) && !HasFailure(); ++i) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " round " +
                 std::to_string(i));
    std::string text = SoundIni();
    for (size_t k = 1 + r.Below(4); k--;) MutateIni(r, text);
    Write(text);
    const char *sec = r.Pick(kSections);
    const char *key = r.Pick(kKeys);
    std::string value = r.OneIn(5) ? std::string(fuzz::LongLength(r), 'w')
                                   : "v" + std::to_string(i);
    switch (r.Below(6)) {
      case 0:  // a value the function must refuse
        // Written as it stands, the line break would end the entry early and leave "lines" as a
        // line of its own.
        EXPECT_FALSE(WritePrivateProfileString(sec, key, "two\r\nlines", kIni));
        break;
      case 1:  // deletion of a key
        // The result is not checked, because the chosen key or section may not be in the file;
        // ReadAll below still has to find the file readable.
        WritePrivateProfileString(sec, key, nullptr, kIni);
        break;
      case 2:  // erasure of a section
        WritePrivateProfileString(sec, nullptr, nullptr, kIni);
        break;
      default: {
        ASSERT_TRUE(WritePrivateProfileString(sec, key, value.c_str(), kIni));
        // The 16 spare bytes leave room for the terminator, so the value is not cut and can be
        // compared whole.
        std::vector<char> back(value.size() + 16);
        int n = GetPrivateProfileString(sec, key, "", back.data(),
                                        static_cast<int>(back.size()), kIni);
        // A negative n would turn into a huge length in the cast, so it is read as an empty string
        // and fails the comparison instead.
        EXPECT_EQ(std::string(back.data(), static_cast<size_t>(n > 0 ? n : 0)),
                  value)
            << sec << "/" << key;
        break;
      }
    }
    ReadAll(r);
    // The text kept is the file before the write; the section, key, value and kind of write come
    // from the seed in the trace.
    if (HasFailure())
      ADD_FAILURE() << "input kept in "
                    << fuzz::KeepFailure("profile_w.ini", text);
  }
}

}  // namespace
