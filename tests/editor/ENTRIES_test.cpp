// Tests of the sorted destination list: the bisection insert and the
// lookup by name.
#include "ENTRIES.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DESTTYPES.h"

namespace {

/* Copies text into a fixed field, cut to fit, always terminated. */
void copyText(char *dst, size_t size, const char *src) {
  size_t n = strnlen(src, size - 1);
  memcpy(dst, src, n);
  dst[n] = '\0';
}

// The SAP serves as a tag that tells records with equal names apart.
THostDestRec Named(const char *name, int sap = 0) {
  THostDestRec r{};
  copyText(r.DestinationName, sizeof r.DestinationName, name);
  r.SAP = static_cast<uint8_t>(sap);
  return r;
}

std::vector<std::string> Names(const TEntries &e) {
  std::vector<std::string> out;
  for (int i = 0; i < e.Count(); ++i) out.push_back(e[i].DestinationName);
  return out;
}

TEST(Entries, AnyOrderGivesNameOrderIgnoringCase) {
  TEntries e;
  for (const char *n :
       {"mike", "Alpha", "zulu", "BRAVO", "charlie", "Yankee", "delta"})
    e.Add(Named(n));
  // A plain byte comparison would fail here: it puts capitals first, so Yankee would come before
  // charlie.
  EXPECT_EQ(Names(e),
            (std::vector<std::string>{"Alpha", "BRAVO", "charlie", "delta",
                                      "mike", "Yankee", "zulu"}));
}

TEST(Entries, AddReturnsTheIndexUsed) {
  TEntries e;
  EXPECT_EQ(e.Add(Named("M")), 0);
  EXPECT_EQ(e.Add(Named("Z")), 1);
  // A goes in front and moves M and Z to 1 and 2, so N then lands between them at 2.
  EXPECT_EQ(e.Add(Named("A")), 0);
  EXPECT_EQ(e.Add(Named("N")), 2);
}

TEST(Entries, EqualNameGoesBeforeTheExistingOne) {
  TEntries e;
  e.Add(Named("A"));
  e.Add(Named("HOST", 1));
  e.Add(Named("Z"));
  // The list is A, HOST, Z; the new host takes index 1 and pushes the older record, SAP 1, to 2.
  EXPECT_EQ(e.Add(Named("host", 2)), 1);
  EXPECT_EQ(e[1].SAP, 2);
  EXPECT_EQ(e[2].SAP, 1);
}

TEST(Entries, LocateByNameIgnoresCase) {
  TEntries e;
  e.Add(Named("Alpha"));
  e.Add(Named("Bravo", 7));
  // This must stop the test on null, since the next line dereferences the result of the same
  // lookup.
  ASSERT_NE(e.LocateByName("BRAVO"), nullptr);
  EXPECT_EQ(e.LocateByName("bravo")->SAP, 7);
  EXPECT_EQ(e.LocateByName("Brav"), nullptr);
  EXPECT_EQ(e.LocateByName("Charlie"), nullptr);
  EXPECT_EQ(e.LocateByName(nullptr), nullptr);
}

TEST(Entries, GrowsPastItsInitialSize) {
  TEntries e;
  // Names run from H140 down to H101, so each one belongs at the front; three digits throughout
  // make text order match number order.
  for (int i = 40; i > 0; --i)
    e.Add(Named(("H" + std::to_string(100 + i)).c_str()));
  ASSERT_EQ(e.Count(), 40);
  for (int i = 1; i < e.Count(); ++i) EXPECT_TRUE(e[i - 1] < e[i]);
}

}  // namespace
