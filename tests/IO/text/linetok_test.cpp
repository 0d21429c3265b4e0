/* Tests of the token cursor and its delimiter sets. */
#include "text/linetok.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr DelimSet kBlankLf{" \n"};

TEST(LineTokens, FixedSetSkipsEmptyTokens) {
  LineTokens cur("CFG  PID\tX  A\n", kBlankLf);
  std::string_view t;
  ASSERT_TRUE(cur.Next(t));
  EXPECT_EQ(t, "CFG");
  ASSERT_TRUE(cur.Next(t));
  EXPECT_EQ(t, "PID\tX");
  ASSERT_TRUE(cur.Next(t));
  EXPECT_EQ(t, "A");
  EXPECT_FALSE(cur.Next(t));
}

/* The tokens of a line taken with one call's set each. */
std::vector<std::string> take(std::string_view line,
                              std::vector<const DelimSet *> sets) {
  LineTokens cur(line);
  std::vector<std::string> out;
  std::string_view t;
  for (const DelimSet *set : sets) {
    if (!cur.Next(*set, t)) break;
    out.emplace_back(t);
  }
  return out;
}

TEST(LineTokens, EachCallNamesItsDelimiters) {
  const DelimSet *key = &LineTokens::kKeySet;
  const DelimSet *value = &LineTokens::kValueSet;
  struct Case {
    const char *line;
    std::vector<const DelimSet *> sets;
    std::vector<std::string> want;
  } cases[] = {
      // a keyword keeps its colon, a value ends at one
      {"REM ConfigVer: 1.002\r\n",
       {key, key, value},
       {"REM", "ConfigVer:", "1.002"}},
      {"REM ConfigVer: 1.002\r\n",
       {key, value, value},
       {"REM", "ConfigVer", "1.002"}},
      // the delimiter that ended a token is consumed: after a value that
      // ended at a colon, the next keyword does not begin with it
      {"CFG A:B C", {key, value, key}, {"CFG", "A", "B"}},
      {"  \r\n", {key}, {}},
      {"", {value}, {}},
      {"CFG\tX", {key, key}, {"CFG\tX"}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(take(c.line, c.sets), c.want) << c.line;
  }
}

TEST(LineTokens, RestFollowsTheLastTokenAndItsDelimiter) {
  LineTokens cur("CFG Cfg_Descrip: two  words\r\n");
  std::string_view t;
  ASSERT_TRUE(cur.NextKey(t));
  ASSERT_TRUE(cur.NextValue(t));
  EXPECT_EQ(t, "Cfg_Descrip");
  EXPECT_EQ(cur.Rest(), " two  words\r\n");
  ASSERT_TRUE(cur.NextKey(t));
  EXPECT_EQ(cur.Rest(), " words\r\n");
  LineTokens copy = cur;  // a copy goes on from where the cursor stands
  ASSERT_TRUE(copy.Next(t));
  EXPECT_EQ(t, "words");
  EXPECT_EQ(copy.Rest(), "\n");
  EXPECT_FALSE(copy.Next(t));
  EXPECT_EQ(copy.Rest(), "");
  ASSERT_TRUE(cur.Next(t));  // the original is where it was
  EXPECT_EQ(t, "words");
}

TEST(LineTokens, SplitAtComma) {
  struct Case {
    const char *value;
    const char *first;
    int16_t number;
    bool hasComma;
  } cases[] = {
      {"3,20", "3", 20, true},  {"3", "3", 0, false},    {",7", "", 7, true},
      {"LAN,", "LAN", 0, true}, {"1,2,3", "1", 2, true},
  };
  for (const Case &c : cases) {
    CommaPair p = SplitAtComma(c.value);
    EXPECT_EQ(p.first, c.first) << c.value;
    EXPECT_EQ(p.number, c.number) << c.value;
    EXPECT_EQ(p.hasComma, c.hasComma) << c.value;
  }
}

}  // namespace
