/*
 * Tests of the X.25 pass-through lines: the remark lines of an entry and
 * its hunt-group members, their CU lines from release 5 with step level 5
 * on with one connection id, the CU addresses they take, and staged
 * entries saved and read back by GETX25PASS.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "IO/write/writetest.h"
#include "MORVELL.h"
#include "PELLAML.h"
#include "names/names.h"

namespace {

using writetest::CrLfLines;
using writetest::kPath;
using writetest::Set;

/* Product types (docs/outside.md). */
constexpr int16_t kTermR1 = 10; /* base terminal unit, release 1 */
constexpr int16_t kBaseR5 = 75; /* base unit, release 5 */
constexpr int16_t kBaseR6 = 76; /* base unit, release 6 */

// The record is zeroed first so that no member goes in with leftover bytes. A failed assertion
// returns from this helper only; the calling SetUp runs on.
void AddDest(const char *name, uint8_t type, const char *addr, uint8_t sap) {
  THostDestRec d;
  memset(&d, 0, sizeof d);
  snprintf(d.DestinationName, sizeof d.DestinationName, "%s", name);
  d.LANType = type;
  snprintf(d.MACAddress, sizeof d.MACAddress, "%s", addr);
  d.SAP = sap;
  ASSERT_NE(DESTADDENTRY(d), 0);
}

// The members are a flat list of pairs, port then DTE name, so their number must be even and the
// pairs must fit in huntGroup. {"2", "None", "3", ""} fills huntGroup[0] with 2/None and
// huntGroup[1] with 3 and an empty name. The other slots and cid stay empty from the memset.
TX25PassEntry Entry(const char *side, std::vector<const char *> members) {
  TX25PassEntry e;
  memset(&e, 0, sizeof e);
  Set(e.FrLanPort, side);
  Set(e.destname, "ETHDEST");
  e.ssap = 0x04;
  e.dsap = 0x08;
  e.dlci = 20;
  Set(e.farDTEName, "X25DEST");
  for (size_t i = 0; i < members.size(); i += 2) {
    Set(e.huntGroup[i / 2].X25Port, members[i]);
    Set(e.huntGroup[i / 2].DTEName, members[i + 1]);
  }
  return e;
}

// Both destinations exist before each test, so ETHDEST and X25DEST in an entry turn into the
// addresses 020000000099 and 31100099 in the expected CU lines.
class X25Lines : public writetest::WriteTest {
 protected:
  void SetUp() override {
    WriteTest::SetUp();
    AddDest("ETHDEST", kNetEthernet, "020000000099", 0x08);
    AddDest("X25DEST", kNetX25, "31100099", 0);
  }

  /* Stages a unit of that type with the entries and saves it; the lines
   * of the file that the entries wrote. */
  std::vector<std::string> Save(int16_t type,
                                std::vector<TX25PassEntry> entries) {
    // Apart from product type and code version the unit is all zero, and no StepLevel is written,
    // so the type alone decides between the tests whether CU lines appear.
    tunit u;
    memset(&u, 0, sizeof u);
    u.producttype = type;
    Set(u.codeversion, "5.0.00");
    // PUTX25PASS takes no path: the entries are staged apart from the unit, and the save of kPath
    // writes them. The count is narrowed to 8 bits, so a test may pass at most 255 entries.
    EXPECT_EQ(PUTX25PASS(static_cast<uint8_t>(entries.size()), entries.data()),
              1);
    EXPECT_EQ(PUTUNIT(kPath, &u), 1);
    EXPECT_EQ(SAVEUNIT(kPath), 1);
    std::vector<std::string> out;
    // The prefix catches both X25PMAP and X25PHUNT remarks. File order is kept, so the tests also
    // check that each CU line directly follows its remark.
    for (const std::string &l : CrLfLines(Bytes(kPath)))
      if (l.rfind("REM X25P", 0) == 0 || l.find(" XCU ") != std::string::npos ||
          l.find(" FCU ") != std::string::npos ||
          l.find(" LCU ") != std::string::npos)
        out.push_back(l);
    return out;
  }
};

// CU numbers count per port: port 2 gets 01 and 02, port 3 starts at 01 again, while the
// connection id 0201 is the same on all four lines. "None" and an empty DTE name both give 0 in
// the remark and RMA 0; SRA stays the far DTE's address.
TEST_F(X25Lines, EntryWithThreeHuntMembersOfARelease6Unit) {
  std::vector<std::string> want = {
      "REM X25PMAP: 1 ETHDEST 04 20 X25DEST 08",
      "CFG POR 1 FCU 01 CID 0201 RMA 020000000099 SSA 04 RSA 08 PSD 20",
      "REM X25PHUNT: 2 0",
      "CFG POR 2 XCU 01 CID 0201 RMA 0 SRA 31100099",
      "REM X25PHUNT: 2 X25DEST",
      "CFG POR 2 XCU 02 CID 0201 RMA 31100099 SRA 31100099",
      "REM X25PHUNT: 3 0",
      "CFG POR 3 XCU 01 CID 0201 RMA 0 SRA 31100099",
  };
  EXPECT_EQ(Save(kBaseR6, {Entry("1", {"2", "None", "2", "X25DEST", "3", ""})}),
            want);
}

// With no destination on the LAN side RMA is 0, and the connection id differs from the one of port
// 1. The numbers follow the order of the members, so here X25DEST has 01 and the member without a
// name 02.
TEST_F(X25Lines, LanSideAndHuntPortsByName) {
  TX25PassEntry e = Entry("lan", {"WAN1", "X25DEST", "WAN1", "None"});
  Set(e.destname, "None");
  std::vector<std::string> want = {
      "REM X25PMAP: lan 0 04 20 X25DEST 08",
      /* The LAN side: LCU, without a DLCI. */
      "CFG POR lan LCU 01 CID 0A01 RMA 0 SSA 04 RSA 08",
      "REM X25PHUNT: WAN1 X25DEST",
      "CFG POR WAN1 XCU 01 CID 0A01 RMA 31100099 SRA 31100099",
      "REM X25PHUNT: WAN1 0",
      "CFG POR WAN1 XCU 02 CID 0A01 RMA 0 SRA 31100099",
  };
  EXPECT_EQ(Save(kBaseR6, {e}), want);
}

TEST_F(X25Lines, CommandLinesOnlyFromRelease5Step5) {
  std::vector<std::string> want = {
      "REM X25PMAP: 1 ETHDEST 04 20 X25DEST 08",
      "REM X25PHUNT: 2 0",
  };
  EXPECT_EQ(Save(kBaseR5, {Entry("1", {"2", ""})}), want);
  EXPECT_EQ(Save(kTermR1, {Entry("1", {"2", ""})}), want);
}

// "none" in lower case counts as no name too. Only the first line matters here: side, destination
// and far DTE become 0, while 04, 20 and 08 keep their places, so the reader still finds each
// field by position.
TEST_F(X25Lines, EmptyFieldsAreWrittenAsZero) {
  TX25PassEntry e = Entry("", {"2", ""});
  Set(e.destname, "");
  Set(e.farDTEName, "none");
  std::vector<std::string> lines = Save(kBaseR5, {e});
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "REM X25PMAP: 0 0 04 20 0 08");
}

// Written as it is, the text after the break would begin a line of its own in the configuration,
// here one starting with CFG or REM. The fields after the cut one must still follow on the same
// line.
TEST_F(X25Lines, ALineBreakInARemarkTextEndsThatFieldOnly) {
  TX25PassEntry e = Entry("1", {"2", "X25\nREM"});
  Set(e.destname, "ETH\r\nCFG");
  std::vector<std::string> lines = Save(kBaseR6, {e});
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "REM X25PMAP: 1 ETH 04 20 X25DEST 08");
  // Without this flag the test would pass when no hunt remark was written at all.
  bool hunt = false;
  for (const std::string &l : lines)
    if (l.rfind("REM X25PHUNT:", 0) == 0) {
      EXPECT_EQ(l, "REM X25PHUNT: 2 X25");
      hunt = true;
    }
  EXPECT_TRUE(hunt);
}

// Comparing text instead of raw structs ignores bytes behind the string ends and makes a failure
// readable. All hunt slots are included, so a stray extra member shows too. The first entry below
// begins "1|ETHDEST|4|8|20|X25DEST||2,None".
std::string Describe(const TX25PassEntry &e) {
  std::string s = std::string(e.FrLanPort) + "|" + e.destname + "|" +
                  std::to_string(e.ssap) + "|" + std::to_string(e.dsap) + "|" +
                  std::to_string(e.dlci) + "|" + e.farDTEName + "|" + e.cid;
  for (const THuntGroupMember &m : e.huntGroup)
    s += std::string("|") + m.X25Port + "," + m.DTEName;
  return s;
}

// A missing DTE name is stored as 0 and must come back as "None", which is why these entries spell
// it so and do not leave it empty. cid is expected empty although the CU lines carry a connection
// id.
TEST_F(X25Lines, SavedEntriesReadBackAsTheyWere) {
  std::vector<TX25PassEntry> put = {
      Entry("1", {"2", "None", "2", "X25DEST", "3", "None"}),
      Entry("LAN", {"WAN1", "X25DEST"}),
  };
  std::vector<TX25PassEntry> want = put;
  /* Nine members, and a port name that the reader keeps as written. */
  TX25PassEntry full = Entry("WAN2", {});
  // The ports alternate 4, 3, 4 and so on, so a reader that grouped members by port or lost their
  // order would be noticed.
  for (int i = 0; i < PELLAM_MAX_HUNT; ++i) {
    Set(full.huntGroup[i].X25Port, i % 2 ? "3" : "4");
    Set(full.huntGroup[i].DTEName, "X25DEST");
  }
  put.push_back(full);
  want.push_back(full);
  Save(kBaseR6, put);

  tunit u;
  ASSERT_EQ(GETUNIT(kPath, &u), 1);
  // The count is asserted before the call below, which gets a bare pointer to room for exactly
  // three entries.
  ASSERT_EQ(GETX25PASSCOUNT(kPath), 3);
  std::vector<TX25PassEntry> got(3);
  memset(got.data(), 0, got.size() * sizeof got[0]);
  ASSERT_EQ(GETX25PASS(kPath, got.data()), 1);
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_EQ(Describe(got[i]), Describe(want[i])) << i;
}

}  // namespace
