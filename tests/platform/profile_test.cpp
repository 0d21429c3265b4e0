/* Tests of the private-profile calls: Windows semantics, the file kept, atomic and locked writes. */
#include "win/profile.h"

#include <errno.h>
#include <string.h>
#include <sys/wait.h>

#include <chrono>
#include <set>
#include <vector>

#include "testhome.h"

namespace {

// Places INI files in the Windows folder of the temporary drive C: and checks what the profile
// calls read from them and write back. Read tests load a file with WriteHost and compare both the
// text and the returned count; write tests compare the whole file byte for byte, so that changes
// to other lines show up. Later tests make the system calls fail through the shared table, or let
// two processes write at once, to check that neither the old contents nor a key is lost.
constexpr char kIni[] = "TEST.INI";  // bare name: in the Windows directory

// Its odd lines are deliberate inputs for the tables below: blanks around names and values, an
// unclosed quote, an empty value, a line without "=" and the key Home in two sections.
const std::string kSample =
    "; settings of the test\r\n"
    "[Paths]\r\n"
    "Home = C:\\TARNMAN\\ \r\n"
    "Quoted=\"  padded  \"\r\n"
    "Single='one'\r\n"
    "Half=\"open\r\n"
    "Empty=\r\n"
    ";Hidden=1\r\n"
    "NoEquals\r\n"
    "\r\n"
    "[Numbers]\r\n"
    "Count=42\r\n"
    "Padded=  7  \r\n"
    "Mixed=12abc\r\n"
    "Word=abc\r\n"
    "Neg=-3\r\n"
    "\r\n"
    "[ Other ]\r\n"
    "home=elsewhere\r\n";

class Profile : public TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    // A bare file name is looked up in this folder, so the tests can prepare and inspect the same
    // file on the host side.
    winDir = driveC + "/WINDOWS";
    ini = winDir + "/TEST.INI";
  }
  // The string is built from the returned count and not up to the NUL, so a count that is too
  // large brings NULs or filler into the comparison.
  std::string Get(const char *section, const char *key, const char *def,
                  int size = 256, int *ret = nullptr) {
    // The buffer has 8 bytes more than the call is told about, and at least one byte even for a
    // size of 0.
    std::vector<char> buf(static_cast<size_t>(size > 0 ? size : 1) + 8, '#');
    int n = GetPrivateProfileString(section, key, def, buf.data(), size, kIni);
    if (ret) *ret = n;
    return std::string(buf.data(), static_cast<size_t>(n));
  }
  std::string winDir, ini;
};

struct ReadCase {
  const char *section, *key, *def;
  int size;
  const char *want;
  int ret;
};

// The count leaves out the NUL. Blanks at the end are trimmed from values and from the default
// alike, so "dflt  " gives 4.
TEST_F(Profile, ReadsWithWindowsSemantics) {
  WriteHost(ini, kSample);
  const ReadCase cases[] = {
      {"Paths", "Home", "", 256, "C:\\TARNMAN\\", 11},
      {"PATHS", "home", "", 256, "C:\\TARNMAN\\", 11},  // names ignore case
      {" paths ", " HOME ", "", 256, "C:\\TARNMAN\\", 11},
      {"Paths", "Quoted", "", 256, "  padded  ",
       10},  // one pair of quotes removed, blanks inside kept
      {"Paths", "Single", "", 256, "one", 3},
      {"Paths", "Half", "", 256, "\"open", 5},
      {"Paths", "Empty", "dflt", 256, "",
       0},  // present but empty: not the default
      {"Paths", "Hidden", "dflt", 256, "dflt", 4},  // a comment is no key
      {"Paths", "NoEquals", "dflt", 256, "dflt", 4},
      {"Paths", "Missing", "dflt  ", 256, "dflt", 4},
      {"Paths", "Missing", nullptr, 256, "", 0},
      {"Nowhere", "Home", "d", 256, "d", 1},
      {"Other", "Home", "", 256, "elsewhere",
       9},  // keys belong to their section
      {"Paths", "Home", "", 4, "C:\\",
       3},  // cut to size-1, returns the characters copied
      {"Paths", "Missing", "default", 4, "def", 3},
      {"Paths", "Home", "", 1, "", 0},
      {"Paths", "Home", "", 0, "", 0},
  };
  for (const ReadCase &c : cases) {
    int ret = -1;
    EXPECT_EQ(Get(c.section, c.key, c.def, c.size, &ret), c.want)
        << c.section << "/" << c.key << " " << c.size;
    EXPECT_EQ(ret, c.ret) << c.section << "/" << c.key << " " << c.size;
  }
}

TEST_F(Profile, ReadsLfFilesAndMissingFiles) {
  WriteHost(ini, "[A]\nKey=lf only\n");
  EXPECT_EQ(Get("a", "key", ""), "lf only");
  // With a null buffer nothing can be copied, so the result is 0 even though a default was given.
  EXPECT_EQ(
      GetPrivateProfileString("A", "Key", "none", nullptr, 10, "NOFILE.INI"),
      0);
  char buf[16];
  EXPECT_EQ(GetPrivateProfileString("A", "Key", "none", buf, sizeof buf,
                                    "NOFILE.INI"),
            4);
  EXPECT_STREQ(buf, "none");
}

// Digits are read up to the first other character, so "12abc" gives 12. A key that is present but
// has no digits gives 0; the default is for missing keys only. -3 comes back as the unsigned
// 4294967293.
TEST_F(Profile, ReadsIntegers) {
  WriteHost(ini, kSample);
  const struct {
    const char *key;
    UINT want;
  } cases[] = {
      {"Count", 42}, {"Padded", 7},   {"Mixed", 12},
      {"Word", 0},   {"Missing", 99}, {"Neg", static_cast<UINT>(-3)},
  };
  for (auto &c : cases)
    EXPECT_EQ(GetPrivateProfileInt("Numbers", c.key, 99, kIni), c.want)
        << c.key;
  EXPECT_EQ(GetPrivateProfileInt("Paths", "Empty", 5, kIni),
            0u);  // present: not the default
  EXPECT_EQ(GetPrivateProfileInt("Paths", "Quoted", 5, kIni), 0u);
  EXPECT_EQ(GetPrivateProfileInt("Nowhere", "Count", 5, kIni), 5u);
  EXPECT_EQ(GetPrivateProfileInt("Numbers", "Count", 5, "NOFILE.INI"), 5u);
}

TEST_F(Profile, EnumeratesSectionsAndKeys) {
  WriteHost(ini, kSample);
  char buf[256];
  int n = GetPrivateProfileString(nullptr, nullptr, "x", buf, sizeof buf, kIni);
  // The count includes the NUL after each name but not the one that closes the list, hence the +
  // 1. Here that is 6 + 8 + 6 = 20, and 21 with the closing NUL.
  EXPECT_EQ(std::string(buf, static_cast<size_t>(n) + 1),
            std::string("Paths\0Numbers\0Other\0\0", 21));
  n = GetPrivateProfileString("numbers", nullptr, "x", buf, sizeof buf, kIni);
  EXPECT_EQ(std::string(buf, static_cast<size_t>(n) + 1),
            std::string("Count\0Padded\0Mixed\0Word\0Neg\0\0", 29));
  n = GetPrivateProfileString("None", nullptr, "x", buf, sizeof buf, kIni);
  // An empty list is still closed by two NULs, and the default "x" is not used.
  EXPECT_EQ(n, 0);
  EXPECT_EQ(buf[0], '\0');
  EXPECT_EQ(buf[1], '\0');
  // Too small: the last name is cut, two NULs close the list, size-2 is returned.
  memset(buf, '#', sizeof buf);
  n = GetPrivateProfileString(nullptr, nullptr, "", buf, 10, kIni);
  EXPECT_EQ(n, 8);
  EXPECT_EQ(std::string(buf, 10), std::string("Paths\0Nu\0\0", 10));
}

TEST_F(Profile, ReadsWholeSections) {
  // The second section named "paths" must be ignored, as only the first of a name is read.
  WriteHost(ini, kSample +
                     "[Blank]\r\n; only a "
                     "comment\r\n\r\n[paths]\r\nHome=second of the name\r\n");
  using namespace std::string_literals;
  const struct {
    const char *section;
    int size;
    std::string want;  // the list with its closing NULs
    int ret;
  } cases[] = {
      // The first section of the name; comments and blank lines left out, a
      // line without "=" listed as it stands; blanks trimmed, quotes kept.
      {"Paths", 256,
       "Home=C:\\TARNMAN\\\0Quoted=\"  padded  \"\0Single='one'\0Half=\"open\0Empty=\0NoEquals\0\0"s,
       77},
      {" NUMBERS ", 256,
       "Count=42\0Padded=7\0Mixed=12abc\0Word=abc\0Neg=-3\0\0"s,
       46},  // name ignores case
      {"Other", 256, "home=elsewhere\0\0"s, 15},
      {"Blank", 256, "\0\0"s, 0},  // empty section
      {"Nowhere", 256, "\0\0"s, 0},
      {"Other", 12, "home=elsew\0\0"s,
       10},  // cut: two NULs close the list, size-2 returned
      {"Numbers", 12, "Count=42\0P\0\0"s, 10},
      {"Other", 2, "\0\0"s, 0},
  };
  for (auto &c : cases) {
    // The 8 extra bytes act as a guard: the byte just after the given size must still be "#" after
    // the call.
    std::vector<char> buf(static_cast<size_t>(c.size) + 8, '#');
    int n = GetPrivateProfileSection(c.section, buf.data(), c.size, kIni);
    // The count takes in the NUL of each line but not the closing one: "home=elsewhere" has 14
    // characters and gives 15.
    EXPECT_EQ(n, c.ret) << c.section << " " << c.size;
    EXPECT_EQ(std::string(buf.data(), c.want.size()), c.want)
        << c.section << " " << c.size;
    EXPECT_EQ(buf[static_cast<size_t>(c.size)], '#')
        << c.section << " " << c.size;
  }
  char buf[16] = "x";
  EXPECT_EQ(GetPrivateProfileSection("Paths", buf, sizeof buf, "NOFILE.INI"),
            0);
  EXPECT_EQ(std::string(buf, 2), std::string("\0\0", 2));
  EXPECT_EQ(GetPrivateProfileSection(nullptr, buf, sizeof buf, kIni), 0);
  EXPECT_EQ(GetPrivateProfileSection("Paths", nullptr, 10, kIni), 0);
  buf[0] = 'x';
  // One byte has no room for a list with two NULs, so only a single NUL is stored.
  EXPECT_EQ(GetPrivateProfileSection("Paths", buf, 1, kIni), 0);
  EXPECT_EQ(buf[0], '\0');
}

/* The corners where callers rely on the answers Windows NT gives. */
TEST_F(Profile, AnswersAsWindowsNtInItsCorners) {
  using namespace std::string_literals;
  enum Call { kInt, kString, kSection };
  // Numbers are kept modulo 2 to the 32nd, so 4294967297 gives 1 and -4294967297 gives 4294967295.
  // With a null section or key, the number is read from the first name that would be listed:
  // "[12]" gives 12 and "5x" gives 5. The default 77 appears only when there is no name at all. A
  // CR alone also ends a line, so "c=3\r\r\n" is a line followed by a blank one.
  const struct {
    const char *what;
    std::string file;
    Call call;
    const char *section, *key;
    std::string want;  // an Int as decimal; a list with its NULs
  } cases[] = {
      {"33 bits wrap to 0", "[N]\r\nV=4294967296\r\n", kInt, "N", "V", "0"},
      {"33 bits wrap to 1", "[N]\r\nV=4294967297\r\n", kInt, "N", "V", "1"},
      {"negative wraps", "[N]\r\nV=-4294967297\r\n", kInt, "N", "V",
       "4294967295"},
      {"many digits wrap", "[N]\r\nV=123456789012345678901\r\n", kInt, "N", "V",
       "792095797"},
      {"largest 32-bit", "[N]\r\nV=4294967295\r\n", kInt, "N", "V",
       "4294967295"},
      {"no section: the first section name", "[Paths]\r\nV=1\r\n", kInt,
       nullptr, "V", "0"},
      {"no section: a numeric section name", "[12]\r\n[Paths]\r\n", kInt,
       nullptr, "V", "12"},
      {"no section, no sections: the default", "; nothing\r\n", kInt, nullptr,
       "V", "77"},
      {"no key: the first key name", "[N]\r\n5x=1\r\n", kInt, "N", nullptr,
       "5"},
      {"no key, empty section: the default", "[N]\r\n", kInt, "N", nullptr,
       "77"},
      {"line without = in a section", "[S]\r\na=1\r\n  bare line \r\nb=2\r\n",
       kSection, "S", nullptr, "a=1\0bare line\0b=2\0\0"s},
      {"lone CR ends a line", "[S]\ra=1\rb=2\r", kString, "S", "b", "2"},
      {"lone CR in a section", "[S]\ra=1\rb=2\r[T]\rc=3", kSection, "S",
       nullptr, "a=1\0b=2\0\0"s},
      {"CR, LF and CR LF mixed", "[S]\ra=1\nb=2\r\nc=3\r\r\n[T]\n", kSection,
       "S", nullptr, "a=1\0b=2\0c=3\0\0"s},
      {"lone CR between sections", "[S]\ra=1\r[T]\ra=2\r", kString, "T", "a",
       "2"},
  };
  for (const auto &c : cases) {
    WriteHost(ini, c.file);
    std::string got;
    char buf[256];
    if (c.call == kInt) {
      got = std::to_string(GetPrivateProfileInt(c.section, c.key, 77, kIni));
    } else if (c.call == kString) {
      int n = GetPrivateProfileString(c.section, c.key, "dflt", buf, sizeof buf,
                                      kIni);
      got.assign(buf, static_cast<size_t>(n));
    } else {
      int n = GetPrivateProfileSection(c.section, buf, sizeof buf, kIni);
      // One character more than the count, to include the NUL that closes the list; the string
      // case above has no such list.
      got.assign(buf, static_cast<size_t>(n) + 1);
    }
    EXPECT_EQ(got, c.want) << c.what;
  }
}

TEST_F(Profile, ErasingARepeatedSectionIsLinear) {
  // Erasing a name that heads many sections once took time growing with the
  // square of the file; every occurrence goes, the rest stays in order.
  constexpr int kRepeats = 20000;
  std::string before = "[Keep]\r\nk=0\r\n", after = before;
  for (int i = 0; i < kRepeats; ++i) {
    // Sections to erase and sections to keep alternate, so every removal has a kept neighbour
    // whose place in the file is checked.
    before += "[Gone]\r\nv=" + std::to_string(i) + "\r\n";
    std::string kept = "[Keep" + std::to_string(i) + "]\r\n";
    before += kept;
    after += kept;
  }
  WriteHost(ini, before);
  auto start = std::chrono::steady_clock::now();
  // A null key erases the section. The blanks and the lower case must not keep the name from
  // matching "[Gone]".
  ASSERT_TRUE(WritePrivateProfileString(" gone ", nullptr, nullptr, kIni));
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(ReadHost(ini), after);
  // A generous limit: linear work on 40001 sections stays far below it on ordinary machines, while
  // shifting the rest of the file at each removal would not scale.
  EXPECT_LT(took, std::chrono::seconds(5));
}

TEST_F(Profile, DeletingARepeatedKeyIsLinear) {
  // Every line of the key in the first section of the name goes in one
  // walk; the other lines, and a later section of the same name, stay.
  constexpr int kRepeats = 20000;
  std::string before = "[S]\r\n", after = before;
  for (int i = 0; i < kRepeats; ++i) {
    // The blanks and the capital letter check that the key is matched by its trimmed name with
    // case ignored.
    before += " V = " + std::to_string(i) + "\r\n";
    // The commented line looks like the key but must stay, as must the other key between the
    // deleted lines.
    std::string kept = "w=" + std::to_string(i) + "\r\n;v=c\r\n";
    before += kept;
    after += kept;
  }
  before += "[s]\r\nv=later\r\n";
  after += "[s]\r\nv=later\r\n";
  WriteHost(ini, before);
  auto start = std::chrono::steady_clock::now();
  // A null value deletes the key.
  ASSERT_TRUE(WritePrivateProfileString("S", "v", nullptr, kIni));
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(ReadHost(ini), after);
  EXPECT_LT(took, std::chrono::seconds(5));
}

TEST_F(Profile, ANulInTheFileEndsAName) {
  // A caller spells a name as a C string, so a name in the file is listed
  // and matched only up to a NUL in it; a name left empty is not listed, as
  // it would end the list.
  using namespace std::string_literals;
  // The s suffix keeps the NULs inside the literal. The second header has an empty name up to its
  // NUL, the third reads as "Sub", and its key reads as "k".
  WriteHost(ini, "[Big]\r\nk=1\r\n[\0\0Big]\r\nk=2\r\n[Sub\0x]\r\nk\0y=3\r\n"s);
  char list[64];
  int n =
      GetPrivateProfileString(nullptr, nullptr, "", list, sizeof list, kIni);
  EXPECT_EQ(std::string(list, static_cast<size_t>(n)), "Big\0Sub\0"s);
  EXPECT_EQ(Get("Sub", "k", "dflt"), "3");
  // Only the section that reads as "Big" is erased; the one with the NULs in front does not count
  // as that name.
  ASSERT_TRUE(WritePrivateProfileString("Big", nullptr, nullptr, kIni));
  n = GetPrivateProfileString(nullptr, nullptr, "", list, sizeof list, kIni);
  EXPECT_EQ(std::string(list, static_cast<size_t>(n)), "Sub\0"s);
}

// The first section of a new file gets no blank line before it, unlike a section added after
// existing lines.
TEST_F(Profile, WritesNewFileWithCrLf) {
  EXPECT_TRUE(WritePrivateProfileString("Sec", "Key", "value", kIni));
  EXPECT_EQ(ReadHost(ini), "[Sec]\r\nKey=value\r\n");
  EXPECT_EQ(Get("SEC", "KEY", ""), "value");
}

// A null value deletes the key and a null key erases the whole section, whatever the value is.
struct EditCase {
  const char *what;
  const char *section, *key, *value;
  std::string before, after;
};

TEST_F(Profile, EditsKeepUntouchedLines) {
  const std::string base =
      ";top comment\r\n[A]\r\nx=1\r\n  ; kept  \r\ny = 2\r\n\r\n[B]\r\nz=3\r\n";
  // A replaced line keeps the key's spelling from the file but loses the blanks around "=": "y =
  // 2" set through "Y" becomes "y=two". A new key goes after the last line of its section that is
  // not blank, so the blank line before the next header stays there. Erasing a section also
  // removes its trailing blank line. When a file with bare LFs is changed, all its lines get CR
  // LF, even a last line that had no ending.
  const EditCase cases[] = {
      {"replace in place", "a", "Y", "two", base,
       ";top comment\r\n[A]\r\nx=1\r\n  ; kept  "
       "\r\ny=two\r\n\r\n[B]\r\nz=3\r\n"},
      {"new key at the end of its section", "A", "w", "9", base,
       ";top comment\r\n[A]\r\nx=1\r\n  ; kept  \r\ny = "
       "2\r\nw=9\r\n\r\n[B]\r\nz=3\r\n"},
      {"new key in the last section", "B", "q", "", base, base + "q=\r\n"},
      {"new section at the end", "New", "k", "v", base,
       base + "\r\n[New]\r\nk=v\r\n"},
      {"delete a key", "A", "X", nullptr, base,
       ";top comment\r\n[A]\r\n  ; kept  \r\ny = 2\r\n\r\n[B]\r\nz=3\r\n"},
      {"delete a missing key", "A", "none", nullptr, base, base},
      {"erase a section", "a", nullptr, nullptr, base,
       ";top comment\r\n[B]\r\nz=3\r\n"},
      {"erase a missing section", "C", nullptr, "ignored", base, base},
      {"LF file gets CR LF", "B", "z", "4", "[A]\nx=1\n[B]\nz=3",
       "[A]\r\nx=1\r\n[B]\r\nz=4\r\n"},
      {"value kept as given", "A", "x", " \"quoted\" ", base,
       ";top comment\r\n[A]\r\nx= \"quoted\" \r\n  ; kept  \r\ny = "
       "2\r\n\r\n[B]\r\nz=3\r\n"},
  };
  for (const EditCase &c : cases) {
    WriteHost(ini, c.before);
    // Deleting or erasing something that is missing also counts as success.
    EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, kIni))
        << c.what;
    EXPECT_EQ(ReadHost(ini), c.after) << c.what;
  }
}

// A line break in a value would start a new line in the file: "1\r\n[Evil]" would add a section.
// Names are refused for the same reason, even when the call only deletes.
TEST_F(Profile, RefusesLineBreaksAndChangesNothing) {
  const std::string before = "[A]\r\nx=1\r\n";
  const struct {
    const char *section, *key, *value;
  } cases[] = {
      {"A", "x", "1\r\n[Evil]"}, {"A", "x", "a\rb"},
      {"A", "x\n", "1"},         {"A\r\nB", "x", "1"},
      {"A\n", nullptr, nullptr}, {"A", "k\r", nullptr},
  };
  for (auto &c : cases) {
    WriteHost(ini, before);
    EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, kIni));
    EXPECT_EQ(ReadHost(ini), before);
  }
  // Without a section name there is nowhere to write.
  EXPECT_FALSE(WritePrivateProfileString(nullptr, "x", "1", kIni));
}

TEST_F(Profile, FileNames) {
  // A full path is used as it is and does not go to the Windows folder.
  EXPECT_TRUE(WritePrivateProfileString("S", "k", "v", "C:\\TARNMAN.INI"));
  EXPECT_TRUE(HostExists(driveC + "/TARNMAN.INI"));
  EXPECT_FALSE(WritePrivateProfileString(
      "S", "k", "v", "C:\\NODIR\\X.INI"));  // the folder must exist
  // The calls without a file name work on this file and must find it in lower case, or the
  // additions would land in a second file.
  WriteHost(winDir + "/win.ini", "[windows]\r\nBeep=yes\r\n");
  char buf[16];
  EXPECT_EQ(GetProfileString("Windows", "beep", "", buf, sizeof buf), 3);
  EXPECT_TRUE(WriteProfileString("windows", "Load", "x"));
  EXPECT_EQ(GetProfileInt("windows", "missing", 3), 3u);
  EXPECT_EQ(ReadHost(winDir + "/win.ini"),
            "[windows]\r\nBeep=yes\r\nLoad=x\r\n");
}

ssize_t FailWrite(int, const void *, size_t) {
  errno = ENOSPC;
  return -1;
}
int FailFsync(int) {
  errno = EIO;
  return -1;
}
int FailRename(const char *, const char *) {
  errno = EIO;
  return -1;
}

// The write, the flush to disk and the rename fail in turn; each time the call must report failure
// and leave the old bytes in place.
TEST_F(Profile, FailedWriteLeavesTheOldFile) {
  const std::string before = kSample;
  const struct {
    const char *what;
    void (*inject)(KolvSyscalls &);
  } cases[] = {
      {"write", [](KolvSyscalls &s) { s.write = FailWrite; }},
      {"fsync", [](KolvSyscalls &s) { s.fsync = FailFsync; }},
      {"rename", [](KolvSyscalls &s) { s.rename = FailRename; }},
  };
  for (auto &c : cases) {
    WriteHost(ini, before);
    // Deleting a key that is missing changes no contents but creates the lock file, so the count
    // taken next already includes it.
    ASSERT_TRUE(WritePrivateProfileString("Paths", "None", nullptr,
                                          kIni));  // makes the lock file
    int entries = CountEntries(winDir);
    c.inject(*KolvSyscallTable());
    EXPECT_FALSE(WritePrivateProfileString(
        "Paths", "Home", std::string(20000, 'v').c_str(), kIni))
        << c.what;
    // The next round prepares its file with the real calls.
    KolvSyscallsReset();
    EXPECT_EQ(ReadHost(ini), before) << c.what;
    EXPECT_EQ(CountEntries(winDir), entries)
        << c.what;  // no temporary file left
  }
}

// Each write reads the file, changes it and replaces it. Without a lock around the whole sequence,
// one process could replace the file with a copy that lacks the key the other has just added.
TEST_F(Profile, ConcurrentWritersLoseNothing) {
  constexpr int kKeys = 40;
  WriteHost(ini, "[Shared]\r\n");
  pid_t kids[2];
  for (int w = 0; w < 2; ++w) {
    kids[w] = fork();
    ASSERT_GE(kids[w], 0);
    if (kids[w] == 0) {
      int ok = 1;
      for (int i = 0; i < kKeys; ++i) {
        std::string key = "W" + std::to_string(w) + "K" + std::to_string(i);
        // A failed write is remembered while the loop goes on, and the exit status reports it to
        // the parent.
        ok &= WritePrivateProfileString("Shared", key.c_str(),
                                        std::to_string(i).c_str(), kIni)
                  ? 1
                  : 0;
      }
      // _exit ends the child at once, without the test's tear-down or the flushing of stdio
      // buffers copied from the parent.
      _exit(ok ? 0 : 1);
    }
  }
  for (pid_t k : kids) {
    int status = 0;
    ASSERT_EQ(waitpid(k, &status, 0), k);
    // The exit status has a meaning only if the child ended normally, so that is tested first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int w = 0; w < 2; ++w)
    for (int i = 0; i < kKeys; ++i) {
      std::string key = "W" + std::to_string(w) + "K" + std::to_string(i);
      // The default becomes 4294967295 as a UINT, which is no index from 0 to 39, so a lost key
      // cannot pass as a stored one.
      EXPECT_EQ(GetPrivateProfileInt("Shared", key.c_str(), -1, kIni),
                static_cast<UINT>(i))
          << key;
    }
}

}  // namespace
