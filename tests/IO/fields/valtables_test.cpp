/* Tests of the value and pair tables and their lookups. */
#include "fields/valtables.h"

#include <gtest/gtest.h>

namespace {

struct TranslateCase {
  const char *in;
  const char *const *table;
  const char *out;
};

// The beginning of an entry is enough, in either case: "med" gives "Medium" and "192" gives
// "19200". An empty text gives "Default" in the priority table, and a text that matches nothing is
// passed through.
TEST(ValTables, TranslatedStringGivesTheCanonicalForm) {
  const TranslateCase cases[] = {
      {"med", priorityTable, "Medium"},  {"Lowest", priorityTable, "Lowest"},
      {"", priorityTable, "Default"},    {"HIGH", priorityTable, "High"},
      {"odd", parityTable, "Odd"},       {"rout", susTable, "Routing"},
      {"192", modemSpeedTable, "19200"}, {"y", yesnoTable, "Yes"},
      {"802.3", arpFmtTable, "802.3"},   {"x", bothTable, "x"},
  };
  for (const TranslateCase &c : cases) {
    char out[16];
    getTranslatedString(c.in, c.table, out);
    EXPECT_STREQ(out, c.out) << c.in;
  }
}

// "64K" and "64.0" are the two sides of one pair, and both give "64.0". An unknown "99K" comes
// back unchanged.
TEST(ValTables, LookupMatchesEitherSideOfAPair) {
  struct {
    const char *in;
    const translate *table;
    const char *out;
  } cases[] = {
      {"64K", portSpeedTable, "64.0"},     {"64.0", portSpeedTable, "64.0"},
      {"1544", portSpeedTable, "1544.0"},  {"v25", modemTypeTable, "V25"},
      {"Undefined", UndNoneTable, "None"}, {"Single", BCTTable, "S"},
      {"99K", portSpeedTable, "99K"},
  };
  for (const auto &c : cases) {
    char out[16];
    getLookupString(c.in, c.table, out);
    EXPECT_STREQ(out, c.out) << c.in;
  }
}

TEST(ValTables, OutputIsCutToItsField) {
  // The size is not passed, so the lookups take it from the array itself. Four bytes leave three
  // characters and the terminator, for a translated text and an unmatched one alike.
  char out[4];
  getTranslatedString("Orig", contypeTable, out);
  EXPECT_STREQ(out, "Ori");
  getLookupString("too long a value", portSpeedTable, out);
  EXPECT_STREQ(out, "too");
}

}  // namespace
