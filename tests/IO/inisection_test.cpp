/*
 * Tests of the one-pass INI section reader: on a file with the awkward
 * cases of the INI syntax, every lookup gives what GetPrivateProfileString
 * gives for the same section, key and buffer size.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "inisection.h"
#include "win/profile.h"

namespace {

class IniSectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name into its argument, so the template has to be a writable array
    // and not a pointer to a literal.
    char tmpl[] = "/tmp/inisection.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    // Must be set before the first lookup, since the C: paths used below resolve under this root's
    // drive_c. The variable stays set after the test and the next SetUp overwrites it.
    setenv("KOLVMAN_HOME", root.c_str(), 1);
    std::filesystem::create_directories(root + "/drive_c/UNITS");
    std::filesystem::create_directories(root + "/drive_c/WINDOWS");
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  std::string root;
};

// Key 0008 ends in a bare LF and the last line has no end at all. Key 0010 stands only in the
// second section of the same name, so finding it would mean that the two had been merged.
const char kText[] =
    "; comment\r\n"
    "[Other]\r\n0000=other\r\n"
    "  [ frpvcinitstate ]  \r\n"
    "0000=007 0016 \r\n"
    "  0001  =   LAN 0020\t\r\n"
    "0001=second of the key\r\n"
    "0002=\"quoted value\"\r\n"
    "0003='x'\r\n"
    "0004=\"unbalanced\r\n"
    ";0005=commented\r\n"
    "0006 no equals sign\r\n"
    "0007=\r\n"
    "0008=a=b\n"
    "0009=\"\"\r\n"
    "\r\n"
    "[FrPvcInitState]\r\n0010=second section of the name\r\n"
    "[Last]\r\n0000=last line without an end";

TEST_F(IniSectionTest, AnswersAsTheProfileCall) {
  const char *files[] = {"C:\\UNITS\\U.sys", "U.SYS"};  // the bare name lives in C:\WINDOWS
  std::ofstream(root + "/drive_c/UNITS/U.sys", std::ios::binary) << kText;
  std::ofstream(root + "/drive_c/WINDOWS/U.SYS", std::ios::binary) << kText;
  const char *sections[] = {"FrPvcInitState", "FRPVCINITSTATE ", "Other", "Last", "Missing"};
  const char *keys[] = {"0000", "0001", "0002", "0003", "0004", "0005", "0006", "0007", "0008", "0009", "0010"};
  // Size 1 has room for the terminator only, size 4 cuts "007 0016" to "007", and 100 holds every
  // value whole.
  const int sizes[] = {1, 4, 100};
  for (const char *file : files)
    for (const char *section : sections) {
      // One reader answers all keys and sizes, so a lookup that disturbed its state would spoil a
      // later one.
      IniSection sec(file, section);
      for (const char *key : keys)
        for (int size : sizes) {
          char want[128] = {}, got[128] = {};
          int wn = GetPrivateProfileString(section, key, "", want, size, file);
          int gn = sec.Get(key, got, size);
          EXPECT_EQ(gn, wn) << file << " [" << section << "] " << key << " " << size;
          EXPECT_STREQ(got, want) << file << " [" << section << "] " << key << " " << size;
        }
    }
  // Fixed values are checked as well, because the comparison above would also pass if both sides
  // were wrong in the same way.
  IniSection sec("C:\\UNITS\\U.sys", "frpvcinitstate");
  struct {
    const char *key, *value;
  } cases[] = {{"0000", "007 0016"}, {"0001", "LAN 0020"}, {"0002", "quoted value"}, {"0004", "\"unbalanced"},
               {"0005", ""},         {"0008", "a=b"},      {"0009", ""},             {"0010", ""}};
  for (auto &c : cases) {
    char buf[100];
    sec.Get(c.key, buf, sizeof buf);
    EXPECT_STREQ(buf, c.value) << c.key;
  }
  // With no file the lookup must still write the terminator, which is why the buffer starts as
  // "x".
  IniSection missing("C:\\UNITS\\NONE.sys", "FrPvcInitState");
  char buf[8] = "x";
  EXPECT_EQ(missing.Get("0000", buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
}

}  // namespace
