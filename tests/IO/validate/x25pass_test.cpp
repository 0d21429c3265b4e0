/* Tests of the X.25 pass-through check and the CU budget. */
#include "validate/x25pass.h"

#include <gtest/gtest.h>
#include <string.h>

#include <vector>

#include "IO/validate/validtest.h"
#include "names/names.h"

namespace {

using validtest::Set;

/* A unit with a LAN, frame relay on 1 and X.25 on 3, and destinations of
 * each kind. */
class X25PassTest : public validtest::ValidTest {
 protected:
  // The base SetUp comes first: it calls DELBUFS, which would end the staging that StagePorts
  // begins.
  void SetUp() override {
    ValidTest::SetUp();
    StagePorts({{0, "TKR"}, {1, "XFR", "64.0"}, {3, "XDTE", "19.2"}});
    // The two kinds of destination matter: a DTE name has to be an X.25 destination, so HOST1 in
    // such a field counts as having no address.
    validtest::AddDest("HOST1", kNetTokenRing, "400000000001", 4);
    validtest::AddDest("DTE1", kNetX25, "31100001", 0);
  }

  /* An entry that passes: LAN, HOST1, SAPs 4 and 8, one member. */
  static TX25PassEntry Good() {
    TX25PassEntry e;
    // Zero filling leaves dlci at 0 and the port of member 1 empty, which ends the hunt group
    // after member 0.
    memset(&e, 0, sizeof e);
    Set(e.FrLanPort, "LAN");
    Set(e.destname, "HOST1");
    e.ssap = 4;
    e.dsap = 8;
    Set(e.farDTEName, "None");
    Set(e.huntGroup[0].X25Port, "3");
    Set(e.huntGroup[0].DTEName, "DTE1");
    return e;
  }

  // Each call replaces the entries staged by the one before, so messages count from 1 again. The
  // message buffer is not emptied here.
  int Check(std::vector<TX25PassEntry> entries) {
    PUTX25PASS(static_cast<uint8_t>(entries.size()), entries.data());
    return ValidX25Pass(diag_);
  }
};

TEST_F(X25PassTest, EachFieldFaultInOrder) {
  struct Case {
    void (*spoil)(TX25PassEntry &);
    const char *msg;
  };
  // Each case breaks one field of a passing entry. FC (252) is a multiple of 4 but above F8, 02 is
  // below the range, and EC (236 = 4 * 59) lies inside it, so the reserved test is the one that
  // stops it.
  const Case cases[] = {
      {[](TX25PassEntry &e) { Set(e.destname, "none"); },
       "X.25 Passthrough 1: Destination undefined"},
      {[](TX25PassEntry &e) { Set(e.destname, ""); },
       "X.25 Passthrough 1: Destination undefined"},
      {[](TX25PassEntry &e) { Set(e.destname, "NOSUCH"); },
       "X25 Pass-through 1: NOSUCH: There is no address for this destination "
       "name."},
      {[](TX25PassEntry &e) { Set(e.FrLanPort, "3"); },
       "X.25 Passthrough 1: 3 is not LAN or F/R port"},
      {[](TX25PassEntry &e) {
         Set(e.FrLanPort, "1");
         e.dlci = 1024;
       },
       "X.25 Passthrough 1: 1024 is invalid DLCI (must be 16 - 1023)."},
      {[](TX25PassEntry &e) { Set(e.farDTEName, "HOST1"); },
       "X25 Pass-through 1: HOST1: There is no address for this destination "
       "name."},
      {[](TX25PassEntry &e) { e.ssap = 0xFC; },
       "X.25 Passthrough 1: FC : SAP address should be hexadecimal 04..F8 and "
       "be a multiple of 4."},
      {[](TX25PassEntry &e) { e.dsap = 2; },
       "X.25 Passthrough 1: 02 : SAP address should be hexadecimal 04..F8 and "
       "be a multiple of 4."},
      /* 0xAA is no multiple of 4: the range test takes it first. */
      {[](TX25PassEntry &e) { e.ssap = 0xAA; },
       "X.25 Passthrough 1: AA : SAP address should be hexadecimal 04..F8 and "
       "be a multiple of 4."},
      {[](TX25PassEntry &e) { e.ssap = 0xEC; },
       "X.25 Passthrough 1: EC is a reserved SAP."},
      {[](TX25PassEntry &e) { e.dsap = 0xEC; },
       "X.25 Passthrough 1: EC is a reserved SAP."},
      {[](TX25PassEntry &e) { Set(e.huntGroup[0].X25Port, "1"); },
       "X.25 Passthrough 1: 1 is not a X.25 port."},
      {[](TX25PassEntry &e) { Set(e.huntGroup[0].DTEName, "HOST1"); },
       "X25 Pass-through 1: HOST1: There is no address for this destination "
       "name."},
  };
  EXPECT_EQ(Check({Good()}), 1) << diag_;
  for (const Case &c : cases) {
    TX25PassEntry e = Good();
    c.spoil(e);
    // A passing check leaves the buffer as it was, so a message from the case before could hide a
    // missing one; the first two cases expect the same text.
    memset(diag_, 0, sizeof diag_);
    EXPECT_EQ(Check({e}), 0) << c.msg;
    EXPECT_STREQ(diag_, c.msg);
  }
}

TEST_F(X25PassTest, FrameRelayDlciZeroMeansNone) {
  TX25PassEntry e = Good();
  Set(e.FrLanPort, "1");
  e.dlci = 0;
  EXPECT_EQ(Check({e}), 1) << diag_;
  // The LAN is recognised in lower case too. A DLCI of 5 would be out of range on a frame relay
  // port.
  Set(e.FrLanPort, "lan");
  e.dlci = 5; /* not tested on the LAN */
  EXPECT_EQ(Check({e}), 1) << diag_;
}

TEST_F(X25PassTest, MemberFaultLetsTheWalkGoOn) {
  TX25PassEntry bad = Good();
  Set(bad.huntGroup[0].X25Port, "1");
  TX25PassEntry later = Good();
  Set(later.destname, "None");
  /* The later entry's fault replaces the member's message. */
  EXPECT_EQ(Check({bad, later}), 0);
  EXPECT_STREQ(diag_, "X.25 Passthrough 2: Destination undefined");
  /* A member fault followed by good entries keeps its message and 0. */
  EXPECT_EQ(Check({bad, Good()}), 0);
  EXPECT_STREQ(diag_, "X.25 Passthrough 1: 1 is not a X.25 port.");
}

TEST_F(X25PassTest, MembersEndAtTheFirstEmptyPort) {
  TX25PassEntry e = Good();
  // Port 1 is no X.25 port, so a result of 1 shows that member 2 was not tested.
  Set(e.huntGroup[2].X25Port, "1"); /* after the empty member 1 */
  EXPECT_EQ(Check({e}), 1) << diag_;
}

TEST_F(X25PassTest, CuBudget) {
  StagingState &st = Staging();
  // The budget is 240 and each global index costs two CUs, so 100 gives 200. The value is set
  // directly in the staging state that the check reads.
  st.maxglobalidx = 100;
  EXPECT_EQ(Check({}), 1);
  st.maxglobalidx = 120;
  EXPECT_EQ(Check({}), 1);  /* 240 */
  TX25PassEntry e = Good(); /* one entry, one member: 242 */
  EXPECT_EQ(Check({e}), 0);
  EXPECT_STREQ(diag_, "Maximum number of CUs per unit exceeded.");
  /* The budget message replaces an entry's fault; stopped entries are not
   * counted. */
  st.maxglobalidx = 119;
  TX25PassEntry stop = Good();
  Set(stop.destname, "");
  // The walk ends at the first entry, leaving 119 * 2 = 238 CUs. Counting the two good entries
  // would give 242 and the budget message.
  EXPECT_EQ(Check({stop, e, e}), 0);
  EXPECT_STREQ(diag_, "X.25 Passthrough 1: Destination undefined");
  EXPECT_EQ(Check({e, stop, e}), 0); /* 238 + 2 */
  EXPECT_STREQ(diag_, "X.25 Passthrough 2: Destination undefined");
  EXPECT_EQ(Check({e, e, stop}), 0); /* 238 + 4 */
  EXPECT_STREQ(diag_, "Maximum number of CUs per unit exceeded.");
}

TEST_F(X25PassTest, NothingStagedPasses) {
  // The marker text would be lost if the check emptied or wrote the buffer when it has no entries
  // to walk.
  strcpy(diag_, "untouched");
  PUTX25PASS(0, nullptr);
  EXPECT_EQ(ValidX25Pass(diag_), 1);
  EXPECT_STREQ(diag_, "untouched");
}

}  // namespace
