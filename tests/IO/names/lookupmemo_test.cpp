/* Tests of the store lookups kept during a save: the same answers as the
 * stores, kept only while the save is under way. */
#include "names/lookupmemo.h"

#include <gtest/gtest.h>
#include <string.h>

#include <stdexcept>
#include <string>

#include "IO/iotest.h"
#include "MORVELL.h"
#include "NOSTRAL.h"
#include "names/names.h"
#include "text/fieldtext.h"

namespace {

constexpr int16_t kTeskType = 44;

// Adds the unit or replaces the one stored under the same name; the tests call it twice to change
// an address in the store. The cleared records and the size minus one keep every copied text
// terminated.
void putUnit(const char *name, uint8_t lantype, const char *lan) {
  TNostraKey key;
  memset(&key, 0, sizeof key);
  strncpy(key.u.Name, name, sizeof key.u.Name - 1);
  TCfgEntry e;
  memset(&e, 0, sizeof e);
  e.ProductType = kTeskType;
  strncpy(e.Name, name, sizeof e.Name - 1);
  e.LANType = lantype;
  strncpy(e.LANAddr, lan, sizeof e.LANAddr - 1);
  ASSERT_NE(MODIFYENTRY(&key, &e), 0);
}

void addDest(const char *name, const char *addr) {
  THostDestRec d;
  memset(&d, 0, sizeof d);
  strncpy(d.DestinationName, name, sizeof d.DestinationName - 1);
  d.LANType = kNetX25;
  strncpy(d.MACAddress, addr, sizeof d.MACAddress - 1);
  ASSERT_NE(DESTADDENTRY(d), 0);
}

std::string unitMac(const char *name) {
  char mac[32];
  getUnitMACAddr(name, mac);
  return mac;
}

// getDteAddr writes an empty string when nothing matches, so the buffer needs no starting value.
std::string dteOf(const char *name) {
  char addr[32];
  getDteAddr(name, addr);
  return addr;
}

class LookupMemoTest : public iotest::ProductHomeTest {};

TEST_F(LookupMemoTest, OutsideASaveEveryLookupAsksTheStores) {
  putUnit("TESK1", kNetEthernet, "020000000001");
  addDest("X25A", "31100001");
  EXPECT_EQ(unitMac("TESK1-LAN"), "020000000001");
  EXPECT_EQ(dteOf("X25A"), "31100001");
  // Both stores change between lookups, and the next answers must already show it because no
  // SaveLookups exists.
  putUnit("TESK1", kNetEthernet, "020000000002");
  addDest("X25B", "31100002");
  EXPECT_EQ(unitMac("TESK1-LAN"), "020000000002");
  EXPECT_EQ(dteOf("X25B"), "31100002");
}

TEST_F(LookupMemoTest, ASaveKeepsEachAnswerUntilItEndsOnEveryWayOut) {
  putUnit("TESK1", kNetEthernet, "020000000001");
  try {
    SaveLookups lookups;
    EXPECT_EQ(unitMac("TESK1-LAN"), "020000000001");
    // X25A is not in the list yet. The miss is kept like any other answer, so adding X25A below
    // does not change it within this save.
    EXPECT_EQ(dteOf("X25A"), "");
    /* Asked once a save: later store changes are not seen in it. */
    putUnit("TESK1", kNetEthernet, "020000000002");
    addDest("X25A", "31100001");
    EXPECT_EQ(unitMac("TESK1-LAN"), "020000000001");
    EXPECT_EQ(dteOf("X25A"), "");
    // Leaves the block by an exception, so that only the destructor of lookups can end the save.
    throw std::runtime_error("save failed");
  } catch (const std::runtime_error &) {
  }
  EXPECT_EQ(unitMac("TESK1-LAN"), "020000000002");
  EXPECT_EQ(dteOf("X25A"), "31100001");
  {
    // A second save must start with nothing kept: it sees the address ending in 2, not the one the
    // first save held.
    SaveLookups lookups;
    EXPECT_EQ(unitMac("TESK1-LAN"), "020000000002");
    EXPECT_EQ(dteOf("X25A"), "31100001");
  }
}

TEST_F(LookupMemoTest, KeptAnswersMakeTheStoresWrites) {
  putUnit("TESK1", kNetEthernet, "020000000001");
  SaveLookups lookups;
  // Round 0 has to ask the stores and round 1 can use what was kept. Both must return the same
  // results and leave the same bytes in the records.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    TNostraKey key;
    memset(&key, 0, sizeof key);
    strncpy(key.u.Name, "NONODE", sizeof key.u.Name - 1);
    TCfgEntry e;
    // The fill pattern shows whether a failed lookup wrote to the record.
    memset(&e, 0x5A, sizeof e);
    EXPECT_EQ(MemoGetEntry(&key, &e), 0);
    EXPECT_EQ(+e.LANType, 0x5A); /* no match leaves the record */
    strncpy(key.u.Name, "TESK1", sizeof key.u.Name - 1);
    memset(&e, 0, sizeof e);
    EXPECT_EQ(MemoGetEntry(&key, &e), 1);
    EXPECT_STREQ(e.LANAddr, "020000000001");
    THostDestRec d;
    memset(&d, 0x5A, sizeof d);
    EXPECT_EQ(MemoDestGetEntry("NODEST", &d), 0);
    EXPECT_EQ(+d.SAP, 0x5A);
  }
}

TEST_F(LookupMemoTest, TheLanPortProtocolIsReadAtEachLookup) {
  putUnit("TESK1", kNetEthernet, "020000000001");
  SaveLookups lookups;
  char mac[32];
  // The unit is on ethernet, so under ENC its address is plain and under TKR it gets an R. What is
  // kept must therefore be the entry and not the finished address text.
  CopyText(lantype, "ENC");
  getUnitAddr("TESK1-LAN", 9, 0, 0, mac);
  EXPECT_STREQ(mac, "020000000001");
  CopyText(lantype, "TKR");
  getUnitAddr("TESK1-LAN", 9, 0, 0, mac);
  EXPECT_STREQ(mac, "020000000001R");
  // lantype is a global that outlives the test, so it is set to a value that is neither of the two
  // protocols.
  CopyText(lantype, "none");
}

TEST_F(LookupMemoTest, AGeneratedDestinationIsFoundInTheSameSave) {
  SaveLookups lookups;
  char first[kDestNameSize], again[kDestNameSize];
  AddrToName("31100077", "XDTE", first);
  // The first call finds no match and creates a destination. If that miss were still kept, this
  // call would create a second one under another name.
  AddrToName("31100077", "XDTE", again);
  EXPECT_STREQ(first, again);
  EXPECT_EQ(dteOf(first), "31100077");
}

}  // namespace
