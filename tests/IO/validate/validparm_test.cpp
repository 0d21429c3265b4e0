/* Tests of validparm, the rule book for single keyword values. */
#include "validate/validparm.h"

#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "validate/release.h"

namespace {

// A result of 0 means the value is accepted; other results are the code of the rule that refused
// it, or kNoRule when no rule matches the key.
struct Case {
  const char *key;
  const char *value;
  uint8_t result;
};

/* validparm on a copy of the value; the copy is left as validparm left it. */
uint8_t Judge(const char *key, const char *value,
              std::string *after = nullptr) {
  // validparm writes into its argument, so it needs a writable copy and not the literal. strncpy
  // adds no terminator when the value fills the space, hence the explicit one; a value is cut at
  // 63 characters.
  char buf[64];
  strncpy(buf, value, sizeof buf - 1);
  buf[sizeof buf - 1] = '\0';
  uint8_t r = validparm(key, buf);
  if (after) *after = buf;
  return r;
}

class ValidParm : public ::testing::Test {
 protected:
  // The release flag is a global that outlives the fixture, so it is set before each test and
  // cleared afterwards.
  void SetUp() override { R6plus_or_later = 1; }
  void TearDown() override { R6plus_or_later = 0; }
};

/* Each rule's edges: the values on both sides of what it accepts. */
TEST_F(ValidParm, EveryRuleAtItsEdges) {
  // A blank value is judged by each rule on its own: VMA, LNM and GPA accept it, PID, XID and MAP
  // do not. Codes are not unique to a key, as N2 and RET both give 25. RSA is read as decimal: 248
  // is hexadecimal F8, the upper limit, so 252 is refused although it is a multiple of 4.
  const Case cases[] = {
      {"PID", "UNIT1", 0},
      {"PID", "ABCDEFGH", 0},
      {"PID", "ABCDEFGHI", 1},
      {"PID", "", 1},
      {"PID", "UNIT-1", 1},
      {"NVD", "0", 0},
      {"NVD", "n/a", 0},
      {"NVD", "400000000001", 0},
      {"ND2", "020000000001", 0},
      {"RMA", "4000000001", 5},
      {"RMA", "", 5},
      {"VMA", "400000000001", 0},
      {"VMA", "", 0},
      {"IMA", "", 40},
      {"IMA", "0", 0},
      {"IMA", "000000000001", 40},
      {"XID", "", 2},
      {"XID", "0", 0},
      {"XID", "05D12345", 0},
      {"XID", "05D12", 2},
      {"NVX", "05D1234G", 2},
      {"RSA", "0", 0},
      {"RSA", "248", 0},
      {"RSA", "2", 3},
      {"RSA", "252", 3},
      {"SSA", "4", 0},
      {"SSP", "19200", 0},
      {"SSP", "38400", 4},
      {"CRT", "2", 0},
      {"CRT", "999", 0},
      {"CRT", "1", 6},
      {"CRT", "1000", 6},
      {"IRN", "4095", 0},
      {"VRN", "4096", 7},
      {"RN", "0", 7},
      {"IBN", "15", 0},
      {"VBN", "16", 8},
      {"BN", "8", 0},
      {"BN", "9", 57},
      {"LNM", "", 0},
      {"LNM", "NAU@#$01", 0},
      {"CUN", "NAU!", 13},
      {"CUN", "NAUNAME12", 13},
      {"MAP", "9", 0},
      {"MAP", "10", 38},
      {"MAP", "wan1", 0},
      {"MAP", "LANX", 0},
      {"MAP", "", 38},
      {"TYP", "xfr", 0},
      {"TYP", "TSDLC", 0},
      {"TYP", "TSX", 14},
      {"TYP", "ISDN", 14},
      {"CLO", "internal", 0},
      {"CLO", "", 0},
      {"CLO", "INT", 15},
      {"SPE", "64.0", 0},
      {"SPE", "", 0},
      {"SPE", "64", 16},
      {"LPT", "5", 0},
      {"LPT", "30", 0},
      {"LPT", "12", 18},
      {"LPT", "35", 18},
      {"FSP", "255", 0},
      {"FSP", "0", 19},
      {"T1", "25", 0},
      {"T1", "26", 20},
      {"T2", "0", 0},
      {"T2", "100", 21},
      {"TTI", "1", 22},
      {"RWS", "15", 0},
      {"RWS", "16", 23},
      {"TWS", "0", 24},
      {"N2", "20", 0},
      {"N2", "21", 25},
      {"RET", "0", 25},
      {"CAR", "switched", 0},
      {"CAR", "SW", 26},
      {"NRZ", "yes", 0},
      {"NRZ", "Y", 27},
      {"PRA", "20", 0},
      {"PRA", "21", 30},
      {"ST1", "99", 0},
      {"ST1", "100", 28},
      {"SLO", "99", 0},
      {"SLO", "600", 29},
      {"ADA", "255", 0},
      {"ADA", "256", 31},
      {"CUT", "anything", 0},
      {"GPA", "FE", 0},
      {"GPA", "", 0},
      {"GPA", "FF", 33},
      {"GPA", "0", 33},
      {"PAU", "", 0},
      {"PAU", "25.5", 0},
      {"PAU", "26", 34},
      {"PAU", "25.3", 34},
      {"PAU", "0.05", 0},
      {"PAU", "0.5", 0},
      {"PAU", "7", 0},
      {"PAU", "25.10", 0},
      {"DTI", "9999", 0},
      {"DST", "10000", 42},
      {"DIT", "-1", 42},
      {"RTO", "10", 0},
      {"RTO", "11", 63},
      {"TID", "0", 0},
      {"TID", "10000", 0},
      {"TID", "10001", 65},
      {"T7G", "5001", 66},
      {"TFC", "1024", 0},
      {"TFC", "1025", 67},
      {"TPN", "0", 68},
      {"TPN", "65535", 0},
      {"TPN", "65536", 68},
  };
  // The unary plus promotes uint8_t to int, so a failure prints a number and not a character.
  for (const Case &c : cases)
    EXPECT_EQ(+Judge(c.key, c.value), +c.result) << c.key << " " << c.value;
}

TEST_F(ValidParm, ValueIsUpperCasedInPlaceEvenWithoutARule) {
  std::string after;
  EXPECT_EQ(+Judge("MAP", "wan1", &after), 0);
  EXPECT_EQ(after, "WAN1");
  // The value is changed even though no rule matches the key, so callers cannot count on getting
  // it back as it was.
  EXPECT_EQ(+Judge("ZZZ", "abc", &after), +kNoRule);
  EXPECT_EQ(after, "ABC");
  // A null value is refused with the code of a bad PID, while a null key gives kNoRule. The array
  // v is used because validparm may write to its value.
  EXPECT_EQ(+validparm("PID", nullptr), 1);
  char v[] = "x";
  EXPECT_EQ(+validparm(nullptr, v), +kNoRule);
}

TEST_F(ValidParm, KeywordsMatchAsPrefixesInAnyCase) {
  /* "T1" matches every key that begins with it; "rn" is "RN". */
  EXPECT_EQ(+Judge("T1X", "26"), 20);
  EXPECT_EQ(+Judge("rn", "4096"), 7);
  EXPECT_EQ(+Judge("Xid2", "0"), 0);
  // The match goes one way: a key may be longer than the keyword, as Xid2 is, but a key shorter
  // than it matches nothing.
  EXPECT_EQ(+Judge("X", "0"), +kNoRule);
}

// The byte \xC9 is negative where char is signed, so a lookup by first letter must not use it
// directly as an index. The key " PID" shows that a leading space is not skipped.
TEST_F(ValidParm, KeysOfNoKeywordsLetterMatchNoRule) {
  /* Keys are looked up by their first letter; these have none of a rule. */
  for (const char *key : {"", "1T", "-RN", "\xC9T1", " PID"})
    EXPECT_EQ(+Judge(key, "0"), +kNoRule) << key;
  /* Letters several rules share still give each key its own rule. */
  EXPECT_EQ(+Judge("dit", "10000"), 42);
  EXPECT_EQ(+Judge("Rs2", "5"), 3);
  EXPECT_EQ(+Judge("t7g", "5001"), 66);
  EXPECT_EQ(+Judge("TTIX", "1"), 22);
}

TEST_F(ValidParm, LmpNoneOnlyFromReleaseSixPlus) {
  EXPECT_EQ(+Judge("LMP", "None"), 0);
  EXPECT_EQ(+Judge("LMP", "annexd"), 0);
  // Only "None" depends on the flag; LMI is still accepted after it is cleared.
  R6plus_or_later = 0;
  EXPECT_EQ(+Judge("LMP", "None"), 17);
  EXPECT_EQ(+Judge("LMP", "LMI"), 0);
}

TEST_F(ValidParm, NumbersReadSixteenBitsExceptTidAndTpn) {
  /* 65541 wraps to 5 in 16 bits; TID and TPN keep 32 bits. */
  EXPECT_EQ(+Judge("CRT", "65541"), 0);
  // Cut to 16 bits, 65541 would be 65541 - 65536 = 5, a legal port number; the refusal shows that
  // the whole value was compared.
  EXPECT_EQ(+Judge("TPN", "65541"), 68);
  EXPECT_EQ(+Judge("TID", "4294967297"), 0); /* wraps to 1 in 32 bits */
  EXPECT_EQ(+Judge("CRT", "abc"), 6);        /* no digits: 0 */
  // Leading blanks are skipped, the sign is read, and the number ends at the first character that
  // is no digit.
  EXPECT_EQ(Atoi32(" -12x"), -12);
  EXPECT_EQ(Atoi32(""), 0);
  EXPECT_EQ(Htoi32("FE"), 0xFE);
  EXPECT_EQ(Htoi32("-1"), -1);
  // Nine F digits exceed 32 bits, and the result stops at the largest value, unlike the decimal
  // TID above, which wraps round.
  EXPECT_EQ(Htoi32("FFFFFFFFF"), INT32_MAX);
}

}  // namespace
