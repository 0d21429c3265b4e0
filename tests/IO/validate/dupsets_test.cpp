/* Tests of the validation's duplicate sets. */
#include "validate/dupsets.h"

#include <gtest/gtest.h>

namespace {

// Exercises duplicate detection for NAU names, ring numbers and XIDs. The name and ring lists are
// locals that each test fills and searches, while DuplicateXid records its nodes in a list headed
// by the global xidlisthead. That list outlives a test, so TearDown empties it with InitXidlist;
// otherwise an XID left by one test could be reported as a duplicate in the next.
class DupSets : public ::testing::Test {
 protected:
  void TearDown() override { InitXidlist(); }
};

TEST_F(DupSets, NauNamesAreFoundInAnyCase) {
  TNauNameList names;
  EXPECT_EQ(names.LocateByName("NAU1"), nullptr);
  names.AddNau("Nau1");
  names.AddNau("NAU2");
  ASSERT_NE(names.LocateByName("nau1"), nullptr);
  EXPECT_STREQ(names.LocateByName("NAU1")->NauName, "Nau1");
  EXPECT_EQ(names.LocateByName("NAU3"), nullptr);
  /* Entries hold at most eight characters. */
  names.AddNau("LONGNAME9");
  EXPECT_STREQ(names.LocateByName("LONGNAME")->NauName, "LONGNAME");
}

TEST_F(DupSets, RingNumbersAreFoundByValue) {
  TWORDList rings;
  for (unsigned short r = 1; r <= 25; ++r) rings.Add(r);
  ASSERT_NE(rings.LocateByNum(25), nullptr);
  EXPECT_EQ(*rings.LocateByNum(25), 25);
  EXPECT_EQ(rings.LocateByNum(26), nullptr);
}

TEST_F(DupSets, AnXidUnderAnotherConnectionIsADuplicate) {
  EXPECT_EQ(DuplicateXid("0101", "05D00001"), 0);
  EXPECT_EQ(DuplicateXid("0102", "05D00001"), 1);
  // Connection 0101 recorded this XID itself, so asking again is no conflict; a duplicate needs a
  // different connection.
  EXPECT_EQ(DuplicateXid("0101", "05D00001"), 0);
  /* Only the first call recorded a node. */
  ASSERT_NE(xidlisthead, nullptr);
  // A null link proves a single node: neither the duplicate nor the repeat was added.
  EXPECT_EQ(xidlisthead->link, nullptr);
  EXPECT_STREQ(xidlisthead->connectid, "0101");
  /* XIDs compare exactly. */
  EXPECT_EQ(DuplicateXid("0102", "05d00001"), 0);
}

TEST_F(DupSets, EmptyAndWildXidsAreNeverRecorded) {
  struct Case {
    const char *cid, *xid;
  };
  const Case cases[] = {{"", "05D00001"},    {nullptr, "05D00001"},
                        {"0101", ""},        {"0101", nullptr},
                        {"0101", "0"},       {"0101", "FFFFFFFF"},
                        {"0101", "ffffffff"}};
  for (const Case &c : cases) EXPECT_EQ(DuplicateXid(c.cid, c.xid), 0);
  EXPECT_EQ(xidlisthead, nullptr);
}

TEST_F(DupSets, InitXidlistEmptiesTheList) {
  DuplicateXid("0101", "05D00001");
  DuplicateXid("0102", "05D00002");
  InitXidlist();
  EXPECT_EQ(xidlisthead, nullptr);
  // Had the node of 0101 survived, this call from 0103 would return 1.
  EXPECT_EQ(DuplicateXid("0103", "05D00001"), 0);
}

}  // namespace
