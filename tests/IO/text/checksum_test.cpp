/* Tests of the unit file checksum: the sum of a line and the file test. */
#include "text/checksum.h"

#include <gtest/gtest.h>

#include <string>

#include "IO/iotest.h"
#include "lib/state.h"

namespace {

int32_t sumOf(const std::string &line) {
  sumsval = 0;
  chksum(line.c_str());
  return sumsval;
}

TEST(ChkSum, LineSums) {
  EXPECT_EQ(sumOf("abc\n"), 97 + 98 + 99 + 13);
  EXPECT_EQ(sumOf("\n"), 13);
  EXPECT_EQ(sumOf("abc"), 97 + 98 + 99);  // no LF, no 13
  EXPECT_EQ(sumOf("\xE9\n"), -23 + 13);   // characters count as signed bytes
  EXPECT_EQ(sumOf("ab\ncd\n"), 97 + 98 + 13);
}

TEST(ChkSum, LongLinesCountTheirFirst501Characters) {
  EXPECT_EQ(sumOf(std::string(501, 'a') + "\n"), 501 * 97 + 13);
  EXPECT_EQ(sumOf(std::string(502, 'a') + "\n"), 501 * 97);
  EXPECT_EQ(sumOf(std::string(600, 'a')), 501 * 97);
}

TEST(ChkSum, SumWrapsAsUnsigned32Bits) {
  sumsval = -1;
  char line[64];
  FormatChkSumLine(line, sizeof line);
  EXPECT_STREQ(line, "REM CheckSum: ffffffff\n");
  sumsval = 0x116dc;
  FormatChkSumLine(line, sizeof line);
  EXPECT_STREQ(line, "REM CheckSum: 116dc\n");
}

class GetChkSumTest : public iotest::ProductHomeTest {};

TEST_F(GetChkSumTest, StoredFiles) {
  struct {
    const char *fixture;
    int result;
  } cases[] = {
      {"unit_current.cfg", 1},     // sum as written
      {"unit_badsum.cfg", 0},      // one character changed
      {"unit_upperhex.cfg", 0},    // the sum is compared in lower case
      {"unit_v1001.cfg", 1},       // another version is not tested
      {"unit_nochecksum.cfg", 1},  // nothing to test
      {"unit_older.cfg", 1},      {"no_such_file.cfg", 0},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(GetChkSum(iotest::Fixture(c.fixture).c_str()), c.result)
        << c.fixture;
  }
}

TEST_F(GetChkSumTest, NegativeSumIsWrittenAsEightDigits) {
  std::vector<std::string> lines = {"REM ConfigVer: 1.002",
                                    std::string(300, '\xF0')};
  std::string path = WriteLines("neg.cfg", lines);
  GetChkSum(path.c_str());
  ASSERT_LT(sumsval, 0);
  char line[64];
  FormatChkSumLine(line, sizeof line);
  lines.push_back(std::string(line, strlen(line) - 1));
  path = WriteLines("neg.cfg", lines);
  EXPECT_EQ(GetChkSum(path.c_str()), 1);
  EXPECT_EQ(strlen(line), strlen("REM CheckSum: ") + 8 + 1);
}

TEST_F(GetChkSumTest, VersionLineInAnyCaseAndLaterChecksumLineWins) {
  std::string path =
      WriteLines("u.cfg", {"rem configver: 1.002", "REM CheckSum: 0", "x"});
  // "x" CR LF: 120 + 13 = 133 = 0x85; plus the version line.
  EXPECT_EQ(GetChkSum(path.c_str()), 0);
  int32_t sum = sumsval;
  char hex[16];
  snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(sum));
  path = WriteLines("u.cfg", {"rem configver: 1.002", "REM CheckSum: 0", "x",
                              std::string("REM CheckSum: ") + hex});
  EXPECT_EQ(GetChkSum(path.c_str()), 1);
  // "REM CHECKSUM:" is not the checksum line; it is counted.
  path = WriteLines("u.cfg", {"REM ConfigVer: 1.002", "REM CHECKSUM: 0"});
  EXPECT_EQ(GetChkSum(path.c_str()), 1);
}

}  // namespace
