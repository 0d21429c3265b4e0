// Tests of the installer's path helpers and the date of the log's head.
#include "INSTPATH.h"

#include <gtest/gtest.h>

#include "INSTLOG.h"

namespace {

using namespace ostrel;

// Checks helpers that edit a path string in place, a name test and the log's date text, mostly
// through tables of input and expected result. An added separator follows the path's style:
// "/srv/dist" gets a slash, "A:" a backslash, and an empty path stays empty. A trailing separator
// is no component of its own, so "A:\DIST\" strips to "A:".
TEST(InstPath, BackslashesAndParents) {
  struct Case {
    void (*fn)(std::string &);
    const char *in, *out;
  } cases[] = {
      {AddBackslash, "", ""},
      {AddBackslash, "A:", "A:\\"},
      {AddBackslash, "C:\\TARN\\", "C:\\TARN\\"},
      {AddBackslash, "C:\\TARN/", "C:\\TARN/"},
      {AddBackslash, "/srv/dist", "/srv/dist/"},
      {StripLastDir, "/srv/dist/disk1/", "/srv/dist"},
      {NormaliseDir, "c:\\tarn", "C:\\TARN\\"},
      {NormaliseDir, "c:\\Tarn\\", "C:\\TARN\\"},
      {NormaliseDir, "", ""},
      {StripLastDir, "A:\\DIST\\", "A:"},
      {StripLastDir, "N:\\TARN\\DISK1", "N:\\TARN"},
      {StripLastDir, "DIST", "DIST"},
      {StripLastDir, "DIST\\", "DIST"},
  };
  for (const Case &c : cases) {
    std::string p = c.in;
    c.fn(p);
    EXPECT_EQ(p, c.out) << c.in;
  }
}

TEST(InstPath, PlainNames) {
  for (const char *ok : {"OSTREL.EX_", "A", "FENNORL.DAT", "NO-EXT"})
    EXPECT_TRUE(IsPlainName(ok)) << ok;
  // Separators, a colon or two dots in a row, even inside "X..Y", make a name unfit.
  for (const char *bad :
       {"", ".", "..", "..\\X", "SUB\\X", "A/B", "C:X", "X..Y"})
    EXPECT_FALSE(IsPlainName(bad)) << bad;
}

TEST(InstLog, DateInEnglishWithTwelveHourClock) {
  struct Case {
    int year, mon, day, hour, min;
    const char *text;
  } cases[] = {
      {2024, 0, 5, 0, 7, "January 05, 2024  12:07AM"},
      {1996, 8, 30, 12, 0, "September 30, 1996  12:00PM"},
      {2001, 11, 31, 23, 59, "December 31, 2001  11:59PM"},
      {2010, 4, 1, 9, 30, "May 01, 2010  09:30AM"},
  };
  for (const Case &c : cases) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 1996 with month 8 is stored as 96 and
    // means September.
    t.tm_year = c.year - 1900;
    t.tm_mon = c.mon;
    t.tm_mday = c.day;
    t.tm_hour = c.hour;
    t.tm_min = c.min;
    EXPECT_EQ(FormatLogDate(t), c.text);
  }
}

}  // namespace
