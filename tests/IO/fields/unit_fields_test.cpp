/* Tests of the field catalogue: its rules, the keyword index and the unit
 * family's rows. */
#include "fields/unit_fields.h"

#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "fields/keywords.h"
#include "fields/rules.h"
#include "lib/state.h"

namespace {

using namespace fields;

TEST(FieldRules, NumberStoreKeepsSixteenBitsInTheFieldsWidth) {
  struct {
    size_t width;
    int32_t value;
    unsigned char want[4];
  } cases[] = {
      {1, 0x1FF, {0xFF, 0xAB, 0xAB, 0xAB}},
      {2, -2, {0xFE, 0xFF, 0xAB, 0xAB}},
      {2, 61440, {0x00, 0xF0, 0xAB, 0xAB}},
      {4, -1, {0xFF, 0xFF, 0x00, 0x00}},  // 16 bits, zero-extended
      {4, 300, {0x2C, 0x01, 0x00, 0x00}},
  };
  for (const auto &c : cases) {
    char field[4];
    // The fill shows which bytes the store leaves alone. A width of 1 turns 0x1FF into 0xFF and
    // keeps the other three at 0xAB.
    memset(field, 0xAB, sizeof field);
    StoreNumber(field, c.width, c.value);
    // All four bytes are compared, not just those within the width, so a store that runs over its
    // field fails.
    EXPECT_EQ(memcmp(field, c.want, 4), 0) << c.width << " " << c.value;
  }
}

TEST(FieldRules, ValueRules) {
  // The null entry ends the table. A value matches an entry by its beginning, in either case, so
  // "mo" gives "Modem"; "x" matches nothing and is stored as it came.
  static const char *const table[] = {"Modem", "Routing", nullptr};
  struct {
    Rule rule;
    const char *value;
    size_t width;
    const char *want;
  } cases[] = {
      {Rule::Copy, "abcdef", 4, "abc"},
      {Rule::CopyZero, "0.0.0.0", 8, ""},
      {Rule::CopyZero, "00", 8, "00"},
      {Rule::Table, "mo", 8, "Modem"},
      {Rule::Table, "x", 8, "x"},
      {Rule::TableZero, "0.0.0.0X", 8, ""},  // the text stored reads "0.0.0.0"
      {Rule::TableZeroOfText, "0.0.0.0X", 8, "0.0.0.0"},
      {Rule::TableZeroOfText, "0", 8, ""},
      {Rule::NoLeadingZeros, "0070", 8, "70"},
  };
  for (const auto &c : cases) {
    char field[16];
    // The field is filled with letters, so a rule that forgot the terminator would leave a longer
    // text than expected.
    memset(field, 'Z', sizeof field);
    ApplyValue(ValueRule{c.rule, table, nullptr}, field, c.width, c.value);
    EXPECT_STREQ(field, c.want) << c.value;
  }
}

TEST(FieldRules, WrittenForms) {
  struct {
    Value value;
    unsigned char field[4];
    size_t width;
    const char *want;
  } cases[] = {
      {Value::Dec, {0xFE, 0xFF}, 2, "-2"},
      {Value::Dec, {0xEC}, 1, "236"},
      {Value::Unsigned, {0x00, 0xF0}, 2, "61440"},
      {Value::Long, {0x2C, 0x01, 0x00, 0x00}, 4, "300"},
      {Value::Hex, {0xEC}, 1, "EC"},
      {Value::Hex, {0x0A, 0x00}, 2, "A"},
      {Value::Flag, {0x02, 0x00}, 2, "YES"},
      {Value::Flag, {0x00, 0x00}, 2, "NO"},
      {Value::Text, {'a', 'b', 'c', 'd'}, 4, "abcd"},  // unterminated field
  };
  // The width decides how a number is read: two bytes FE FF are -2 in the decimal form, but a
  // single byte EC is 236. Text is bounded by the width too, so a full field without a terminator
  // gives all its characters.
  for (const auto &c : cases) {
    char out[16];
    ASSERT_TRUE(FormatValue(Written{c.value, kCfgPair},
                            reinterpret_cast<const char *>(c.field), c.width,
                            out, sizeof out));
    EXPECT_STREQ(out, c.want);
  }
  char out[4];
  // A form of None is refused, and the output is still made an empty string, so a caller that
  // ignores the result does not print stale bytes.
  EXPECT_FALSE(FormatValue(Written{}, "x", 1, out, sizeof out));
  EXPECT_STREQ(out, "");
}

// The smallest row the index can work with. It keeps the matching tests independent of the
// catalogue's own tables.
struct TestRow {
  std::string_view keyword;
  Match match;
};

// The index asks this for each row to decide whether to include it; here no row is left out.
bool takesAll(const TestRow &) {
  return true;
}
Match matchOf(const TestRow &r) {
  return r.match;
}

TEST(KeywordIndex, MatchesAndOrder) {
  const TestRow rows[] = {{"IM", Match::DigitAfter},
                          {"IMA", Match::Whole},
                          {"IMAISTRFMT", Match::Prefix},
                          {"IRPORT", Match::Numbered}};
  // The index hands out pointers into this array, as the comparisons with the rows' addresses
  // below show, so the rows have to outlive it.
  KeywordIndex<TestRow> index(rows, 4, takesAll, matchOf, false);
  struct {
    const char *token;
    const TestRow *want;
    int slot;
  } cases[] = {
      {"im2", &rows[0], 2},          {"IM1", nullptr, -1},
      {"ima", &rows[1], -1},         {"IMAX", nullptr, -1},
      {"IMAISTRFMTx", &rows[2], -1}, {"IRPORT7", &rows[3], 7},
      {"irport", &rows[3], -1},      {"", nullptr, -1},
  };
  for (const auto &c : cases) {
    // The odd start value proves that Find sets the slot even when it finds nothing or the match
    // has no number: both give -1, while "IRPORT7" gives 7.
    int slot = 99;
    EXPECT_EQ(index.Find(c.token, slot), c.want) << c.token;
    EXPECT_EQ(slot, c.slot) << c.token;
  }
  EXPECT_TRUE(index.OrderFree());

  // A token such as "IPA" begins with both keywords, so the row found would depend on which one
  // comes first.
  const TestRow overlapping[] = {{"IP", Match::Prefix}, {"IPA", Match::Prefix}};
  EXPECT_FALSE(KeywordIndex<TestRow>(overlapping, 2, takesAll, matchOf, false)
                   .OrderFree());
  // The same two rows clash or not depending on the index's last argument: with true they are
  // order-free, with false they are not.
  const TestRow numbered[] = {{"IR", Match::Numbered}, {"IRN", Match::Prefix}};
  EXPECT_TRUE(
      KeywordIndex<TestRow>(numbered, 2, takesAll, matchOf, true).OrderFree());
  EXPECT_FALSE(
      KeywordIndex<TestRow>(numbered, 2, takesAll, matchOf, false).OrderFree());
}

TEST(UnitFields, EveryIndexIsOrderFree) {
  EXPECT_TRUE(CurrentRemarkIndex().OrderFree());
  EXPECT_TRUE(CurrentPidIndex().OrderFree());
  EXPECT_TRUE(CurrentOwnLineIndex().OrderFree());
  EXPECT_TRUE(OlderIndex().OrderFree());
}

TEST(UnitFields, RowsAreWhole) {
  size_t n = 0;
  const UnitRow *rows = UnitRows(n);
  ASSERT_GT(n, 100u);
  for (size_t i = 0; i < n; ++i) {
    const UnitRow &r = rows[i];
    SCOPED_TRACE(std::string(r.keyword));
    EXPECT_FALSE(r.keyword.empty());
    // Special reads are exempt from needing a field width, since they bring their own function.
    // The other rules store through the row's field and have to have one.
    for (const KindRead *k : {&r.current, &r.own, &r.older}) {
      if (k->rule == Rule::Special) {
        EXPECT_NE(k->special, nullptr);
      } else if (k->rule != Rule::None) {
        EXPECT_GT(r.field.width, 0) << "a rule without a field reads nothing";
      }
      if (k->rule == Rule::Table || k->rule == Rule::TableZero ||
          k->rule == Rule::TableZeroOfText) {
        EXPECT_NE(k->table, nullptr);
      }
    }
    // Each unit row has to be read by at least one kind of line; having a written form is not
    // enough.
    EXPECT_TRUE(r.current.rule != Rule::None || r.own.rule != Rule::None ||
                r.older.rule != Rule::None);
    if (r.written.value != Value::None) {
      EXPECT_GT(r.field.width, 0);
    }
    if (r.init.kind != Default::Kind::None) {
      EXPECT_GT(r.field.width, 0);
    }
  }
}

TEST(UnitFields, DefaultsReadBackInTheirWrittenForm) {
  tunit u;
  InitUnit(&u);
  size_t n = 0;
  const UnitRow *rows = UnitRows(n);
  int checked = 0;
  for (size_t i = 0; i < n; ++i) {
    const UnitRow &r = rows[i];
    // Rows without a written form have no text to compare and are not counted below.
    if (r.written.value == Value::None) continue;
    const char *field = UnitField(r, &u);
    char out[64];
    ASSERT_TRUE(FormatValue(r.written, field, r.field.width, out, sizeof out));
    std::string want;
    if (r.init.kind == Default::Kind::Text) want = r.init.text;
    // Without a default the field is expected to be cleared, and what a cleared field looks like
    // depends on its form: an empty text, NO or 0.
    if (r.init.kind == Default::Kind::None)
      want = r.written.value == Value::Text   ? ""
             : r.written.value == Value::Flag ? "NO"
                                              : "0";
    // The expected text is built apart from FormatValue. Hexadecimal is upper case without
    // padding, so 10 is expected as "A", and a flag turns any non-zero default into YES.
    if (r.init.kind == Default::Kind::Number) {
      // This name hides the row count only inside the block, so the loop's bound is unaffected.
      char n[16];
      snprintf(n, sizeof n, r.written.value == Value::Hex ? "%X" : "%d",
               unsigned(r.init.number));
      want =
          r.written.value == Value::Flag ? (r.init.number ? "YES" : "NO") : n;
    }
    EXPECT_EQ(out, want) << r.keyword;
    ++checked;
  }
  // Guards against a table change that leaves most rows skipped and lets the loop pass with little
  // checked.
  EXPECT_GT(checked, 80);
  // These two are not members of the unit record but are still expected to hold their defaults
  // after InitUnit.
  EXPECT_EQ(tslt, 1);
  EXPECT_STREQ(tbct, "A");
  EXPECT_STREQ(u.ixtp, "1");  // bridging targets: port and DLCI
  EXPECT_EQ(+u.ottd, 16);
  EXPECT_EQ(+u.ottgbl, 0);
}

}  // namespace
