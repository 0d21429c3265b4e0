/* Tests of the text helpers of the unit configuration readers. */
#include "text/fieldtext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the helpers that turn pieces of a configuration line into numbers, fixed-size fields, flags
// and remark parts, mostly through tables of text and expected result. The helpers share no state
// here, so the cases may stand in any order.
struct NumberCase {
  const char *text;
  int16_t dec;
  int16_t hex;
};

TEST(FieldText, NumbersTakeDigitsUpToTheFirstOther) {
  // Results keep the low 16 bits as a signed number: 61440 - 65536 = -4096, and hexadecimal 65536
  // leaves 0x5536. "0x10" gives 0 in both bases because reading stops at the x.
  const NumberCase cases[] = {
      {"150", 150, 0x150},  {"  42", 42, 0x42},
      {"-7", -7, -7},       {"+12x", 12, 0x12},
      {"", 0, 0},           {"abc", 0, 0xabc},
      {"1F", 1, 0x1F},      {"61440", -4096, 0x1440},
      {"65536", 0, 0x5536}, {"xyz", 0, 0},
      {"EC", 0, 0xEC},      {"0x10", 0, 0},
  };
  for (const NumberCase &c : cases) {
    EXPECT_EQ(Atoi16(c.text), c.dec) << c.text;
    EXPECT_EQ(Htoi16(c.text), c.hex) << c.text;
  }
}

TEST(FieldText, CopyTextCutsToTheFieldAndTerminates) {
  char field[5];
  // Filled with non-zero bytes so that a missing terminator would show.
  memset(field, 'x', sizeof field);
  CopyText(field, "ABCDEFGH");
  EXPECT_STREQ(field, "ABCD");
  CopyText(field, "");
  EXPECT_STREQ(field, "");
}

TEST(FieldText, ValueRules) {
  EXPECT_TRUE(IsZeroValue("0"));
  EXPECT_TRUE(IsZeroValue("0.0.0.0"));
  EXPECT_FALSE(IsZeroValue("00"));
  EXPECT_EQ(NoLeadingZeros("0016"), "16");
  // Every zero goes, even the only one, so zero becomes an empty text.
  EXPECT_EQ(NoLeadingZeros("0"), "");
  EXPECT_EQ(YesFlag("yes"), 1);
  // YES counts as a beginning, in any case; a lone Y is too short.
  EXPECT_EQ(YesFlag("YESTERDAY"), 1);
  EXPECT_EQ(YesFlag("Y"), 0);
  EXPECT_EQ(OneFlag("10"), 1);
  EXPECT_EQ(OneFlag("01"), 0);
  EXPECT_EQ(StripLF("ab\n"), "ab");
  EXPECT_EQ(StripLF("ab"), "ab");
}

struct RemarkCase {
  const char *line;
  bool hasKey, hasValue;
  const char *key, *value;
};

TEST(FieldText, RemarkLinesSplitAtBlanksAndColons) {
  // The value ends at the next blank, colon or line end, so "4000:01" gives 4000.
  const RemarkCase cases[] = {
      {"REM ProductType: 44\n", true, true, "ProductType", "44"},
      {"REM ProductType 44\n", true, true, "ProductType", "44"},
      {"rem IPI\n", true, false, "IPI", ""},
      {"REM\n", false, false, "", ""},
      {"REM SLO: two words\n", true, true, "SLO", "two"},
      {"REM NVD: 4000:01\r\n", true, true, "NVD", "4000"},
  };
  for (const RemarkCase &c : cases) {
    RemarkParts p = SplitRemark(c.line);
    EXPECT_EQ(p.hasKey, c.hasKey) << c.line;
    EXPECT_EQ(p.hasValue, c.hasValue) << c.line;
    EXPECT_EQ(std::string(p.key), c.key) << c.line;
    EXPECT_EQ(std::string(p.value), c.value) << c.line;
  }
}

}  // namespace
