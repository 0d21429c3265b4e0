/*
 * Tests of ULVARL: the central database directory, its default, the two
 * settings that move it, and its creation on first use.
 */
#include "ULVARL.h"

#include <string>

#include "producthome.h"

namespace {

using Ulvarl = ProductHome;

TEST_F(Ulvarl, DefaultsToTheProductDirectorysWork) {
  char buf[80];
  ASSERT_EQ(ULVGETCENTRALDBDIR(buf), 16);
  EXPECT_STREQ(buf, "C:\\TARNMAN\\WORK\\");
  EXPECT_TRUE(IsHostDir(Host("C:\\TARNMAN\\WORK")));
}

TEST_F(Ulvarl, FollowsTheSettings) {
  struct {
    const char *tarnManDir;
    const char *centralDb;
    const char *expected;
  } cases[] = {
      {"C:\\PROD\\", nullptr, "C:\\PROD\\WORK\\"},
      {"C:\\PROD", nullptr, "C:\\PROD\\WORK\\"},
      {"C:\\PROD", "C:\\SHARED\\DB", "C:\\SHARED\\DB\\"},
      {nullptr, "C:\\SHARED\\DB\\", "C:\\SHARED\\DB\\"},
      {nullptr, "C:/SHARED/DB/",
       "C:/SHARED/DB\\"},  // ends in a backslash whatever the setting's separator
      {"C:/PROD/", nullptr, "C:/PROD\\WORK\\"},
      {nullptr, nullptr, "C:\\TARNMAN\\WORK\\"},
  };
  for (const auto &c : cases) {
    SetSetting("QVUtilL", "TarnManDir", c.tarnManDir);
    SetSetting("UlvarL", "CentralDBDirectory", c.centralDb);
    char buf[80];
    ASSERT_GT(ULVGETCENTRALDBDIR(buf), 0);
    EXPECT_STREQ(buf, c.expected);
    std::string dir(buf);
    EXPECT_TRUE(IsHostDir(Host(dir.substr(0, dir.size() - 1)))) << dir;
  }
}

TEST_F(Ulvarl, SettingsFileSpelledInAnyCase) {
  char buf[80];
  ULVGETCENTRALDBDIR(buf);  // the file is missing at first
  WriteHost(Host("C:\\WINDOWS") + "/kolvman.ini",
            "[ulvarl]\r\ncentraldbdirectory=C:\\HAND\r\n");
  ASSERT_GT(ULVGETCENTRALDBDIR(buf), 0);
  EXPECT_STREQ(buf, "C:\\HAND\\");
}

TEST_F(Ulvarl, OverlongDirectoryGivesAnEmptyText) {
  SetSetting("UlvarL", "CentralDBDirectory",
             ("C:\\" + std::string(80, 'D')).c_str());
  char buf[80] = "junk";
  EXPECT_EQ(ULVGETCENTRALDBDIR(buf), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(ULVGETCENTRALDBDIR(nullptr), 0);
}

}  // namespace
