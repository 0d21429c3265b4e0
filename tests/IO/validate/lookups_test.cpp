/* Tests of the store lookups of one validation: the same answers as the
 * stores give, kept only while the validation lasts. */
#include "validate/lookups.h"

#include <gtest/gtest.h>
#include <string.h>

#include "IO/validate/validtest.h"
#include "NOSTRAL.h"
#include "names/names.h"
#include "validate/walk.h"

namespace {

using validtest::AddDest;
using validtest::ValidTest;

/* A node of the configuration database with its LAN MAC. */
void AddUnit(const char *name, const char *lan) {
  TNostraKey key;
  // The strncpy calls below stop one short of each field, so the zeroed last byte is what
  // terminates a long name.
  memset(&key, 0, sizeof key);
  strncpy(key.u.Name, name, sizeof key.u.Name - 1);
  TCfgEntry e;
  memset(&e, 0, sizeof e);
  e.ProductType = 76;
  strncpy(e.Name, name, sizeof e.Name - 1);
  e.LANType = kNetEthernet;
  strncpy(e.LANAddr, lan, sizeof e.LANAddr - 1);
  // An existing name is replaced: a later test calls this twice for NODE1 and expects the second
  // address.
  ASSERT_NE(MODIFYENTRY(&key, &e), 0);
}

/* A list where order, case and width decide which destination a name
 * finds. */
void AddTrickyDests() {
  // These two differ in case alone, so the record returned shows whether an exact match wins over
  // list order. "Host" and "hosT" equal neither spelling.
  AddDest("host", kNetTokenRing, "400000000001", 4);
  AddDest("HOST", kNetEthernet, "020000000002", 8);
  AddDest("Other", kNetX25, "31100099", 0);
  // An address of "0" counts as no address, so it matters which of "Other" and "OTHER" a lookup
  // settles on.
  AddDest("OTHER", kNetTokenRing, "0", 4);
  // Thirteen characters fill a destination name; the longer ABCDEFGHIJKLMNOP in kNames is the same
  // name once cut.
  AddDest("ABCDEFGHIJKLM", kNetTokenRing, "400000000003", 4);
}

const char *const kNames[] = {"host",
                              "HOST",
                              "Host",
                              "hosT",
                              "other",
                              "OTHER",
                              "ABCDEFGHIJKLM",
                              "abcdefghijklm",
                              "ABCDEFGHIJKLMNOP",
                              "NODE1",
                              "node1-LAN",
                              "NODE1-X01",
                              "NOSUCH",
                              "",
                              "HOS"};
const uint8_t kTypes[] = {kNetTokenRing, kNetEthernet, kNetX25, kNetNone};

TEST_F(ValidTest, SnapshotFindsWhatTheDestinationListFinds) {
  AddTrickyDests();
  std::vector<THostDestRec> dests;
  int16_t cursor = 0;
  THostDestRec rec;
  while (DESTENUMENTRIES(&cursor, &rec)) dests.push_back(rec);
  for (const char *name : kNames) {
    THostDestRec stored;
    memset(&stored, 0, sizeof stored);
    char cut[kDestNameSize] = "";
    strncpy(cut, name, sizeof cut - 1);
    // The store gets the name already cut to width, while FindHostDest below gets it whole and has
    // to reach the same answer.
    bool listed = DESTGETENTRY(cut, &stored) != 0;
    const THostDestRec *found = FindHostDest(dests, name);
    ASSERT_EQ(found != nullptr, listed) << name;
    if (found) {
      // Compares whole records, so finding the right name with another entry's address would fail.
      EXPECT_EQ(memcmp(found, &stored, sizeof stored), 0) << name;
    }
  }
  EXPECT_EQ(FindHostDest(dests, nullptr), nullptr);
}

TEST_F(ValidTest, LookupsOfAValidationAnswerAsTheStores) {
  AddTrickyDests();
  AddUnit("NODE1", "020000000009");
  int expected[std::size(kNames)][std::size(kTypes)];
  std::string mac[std::size(kNames)];
  // The expected answers are taken before a ValidationLookups exists, so they come straight from
  // the stores and not from kept answers.
  for (size_t i = 0; i < std::size(kNames); ++i) {
    for (size_t t = 0; t < std::size(kTypes); ++t)
      expected[i][t] = DestHasAddr(kNames[i], kTypes[t]);
    char m[16];
    getUnitMACAddr(kNames[i], m);
    mac[i] = m;
  }
  ValidationRun run;
  {
    ValidationLookups lookups(run);
    // Five destinations come from AddTrickyDests; the unit NODE1 belongs to the configuration
    // database and adds none.
    EXPECT_EQ(run.HostDests.size(), 5u);
    for (int round = 0; round < 2; ++round)  // asked again: kept answers
      for (size_t i = 0; i < std::size(kNames); ++i) {
        for (size_t t = 0; t < std::size(kTypes); ++t)
          EXPECT_EQ(ValidationDestHasAddr(kNames[i], kTypes[t]), expected[i][t])
              << kNames[i] << " " << +kTypes[t];
        char m[16];
        ValidationUnitMACAddr(kNames[i], m);
        EXPECT_EQ(m, mac[i]) << kNames[i];
      }
  }
  // Leaving the scope ends the validation and drops the snapshot from run.
  EXPECT_TRUE(run.HostDests.empty());
}

TEST_F(ValidTest, AnswersAreKeptOnlyWhileTheValidationLasts) {
  AddUnit("NODE1", "020000000009");
  ValidationRun run;
  char m[16];
  {
    ValidationLookups lookups(run);
    ValidationUnitMACAddr("NODE1", m);
    EXPECT_STREQ(m, "020000000009");
    // NODE2 does not exist yet, so the answer kept for it is a negative one.
    EXPECT_EQ(ValidationDestHasAddr("NODE2-LAN", kNetNone), 0);
  }
  AddUnit("NODE1", "02000000000A");
  AddUnit("NODE2", "02000000000B");
  /* Outside a validation and in the next one the stores answer anew. */
  ValidationUnitMACAddr("NODE1", m);
  EXPECT_STREQ(m, "02000000000A");
  {
    ValidationLookups lookups(run);
    // The same run object is used again; an old 0 carried over from the first validation would
    // show here.
    EXPECT_EQ(ValidationDestHasAddr("NODE2-LAN", kNetNone), 1);
    AddDest("LATER", kNetTokenRing, "400000000004", 4);
    /* The snapshot stands for the list the validation began with. */
    EXPECT_EQ(ValidationDestHasAddr("LATER", kNetNone), 0);
  }
  // With the lookups gone, the question goes to the store, which knows LATER.
  EXPECT_EQ(ValidationDestHasAddr("LATER", kNetNone), 1);
}

}  // namespace
