/*
 * Tests of the one-call INI section reader: on a file with the awkward
 * cases of the INI syntax, every lookup gives what GetPrivateProfileString
 * gives for the same section, key and buffer size.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/testhome.h"
#include "ovr/profsection.h"
#include "win/profile.h"

namespace {

// Compares ProfileSection, which is built for one file and section and then asked key by key, with
// GetPrivateProfileString called for the same names and sizes. SetUp makes a temporary home with
// the directories that stand for C:\UNITS and C:\WINDOWS, each test writes its INI files there
// before it builds a reader, and TearDown removes the tree. A short table of literal values backs
// the comparison, so a mistake common to both readers would still show.
class ProfileSectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = testhome::MakeHome("profsection.");
    // Ends SetUp when no home was made; with an empty root the paths below would start at the real
    // /drive_c.
    ASSERT_FALSE(root.empty());
    std::filesystem::create_directories(root + "/drive_c/UNITS");
    std::filesystem::create_directories(root + "/drive_c/WINDOWS");
  }
  void TearDown() override { testhome::RemoveHome(root); }
  std::string root;
};

// The first match counts, both for a repeated key and for a repeated section name: 0001 gives "LAN
// 0020", and 0010, found only under the second [FrPvcInitState], gives nothing.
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

TEST_F(ProfileSectionTest, AnswersAsTheProfileCall) {
  const char *files[] = {"C:\\UNITS\\U.sys",
                         "U.SYS"};  // the bare name lives in C:\WINDOWS
  std::ofstream(root + "/drive_c/UNITS/U.sys", std::ios::binary) << kText;
  std::ofstream(root + "/drive_c/WINDOWS/U.SYS", std::ios::binary) << kText;
  const char *sections[] = {"FrPvcInitState", "FRPVCINITSTATE ", "Other",
                            "Last", "Missing"};
  const char *keys[] = {"0000", "0001", "0002", "0003", "0004", "0005",
                        "0006", "0007", "0008", "0009", "0010"};
  // Size 1 has room for the terminator only, 4 cuts "007 0016" to "007", and 100 holds each value
  // whole.
  const int sizes[] = {1, 4, 100};
  for (const char *file : files)
    for (const char *section : sections) {
      ProfileSection sec(file, section);
      for (const char *key : keys)
        for (int size : sizes) {
          char want[128] = {}, got[128] = {};
          int wn = GetPrivateProfileString(section, key, "", want, size, file);
          int gn = sec.Get(key, got, size);
          EXPECT_EQ(gn, wn)
              << file << " [" << section << "] " << key << " " << size;
          EXPECT_STREQ(got, want)
              << file << " [" << section << "] " << key << " " << size;
        }
    }
  ProfileSection sec("C:\\UNITS\\U.sys", "frpvcinitstate");
  struct {
    const char *key, *value;
  } cases[] = {{"0000", "007 0016"},
               {"0001", "LAN 0020"},
               {"0002", "quoted value"},
               {"0004", "\"unbalanced"},
               {"0005", ""},
               {"0008", "a=b"},
               {"0009", ""},
               {"0010", ""}};
  for (auto &c : cases) {
    char buf[100];
    sec.Get(c.key, buf, sizeof buf);
    EXPECT_STREQ(buf, c.value) << c.key;
  }
  ProfileSection missing("C:\\UNITS\\NONE.sys", "FrPvcInitState");
  // Starts non-empty, so the check for "" proves that Get writes the buffer even when the file
  // does not exist.
  char buf[8] = "x";
  EXPECT_EQ(missing.Get("0000", buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
}

TEST_F(ProfileSectionTest, ReadsASectionLargerThanOneBlock) {
  std::string text = "[IpStaticRoutes]\r\n";
  char line[64];
  for (int i = 0; i < 5000;
       ++i) {  // about 150 KB, several times the first block
    snprintf(line, sizeof line, "%04d=010.000.000.001 255.255.255.000 %04d\r\n",
             i, i);
    text += line;
  }
  std::ofstream(root + "/drive_c/UNITS/BIG.sys", std::ios::binary) << text;
  ProfileSection sec("C:\\UNITS\\BIG.sys", "IpStaticRoutes");
  // The first, a middle and the last key, then one past the end that must fall back to the empty
  // default.
  for (const char *key : {"0000", "2500", "4999", "5000"}) {
    char want[100], got[100];
    int wn = GetPrivateProfileString("IpStaticRoutes", key, "", want,
                                     sizeof want, "C:\\UNITS\\BIG.sys");
    EXPECT_EQ(sec.Get(key, got, sizeof got), wn) << key;
    EXPECT_STREQ(got, want) << key;
  }
}

}  // namespace
