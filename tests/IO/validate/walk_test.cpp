/* Tests of the frame of VALIDATEUNIT: the result, the message buffer, the
 * release flags, the unit name, and the end of the staging on every way
 * out. */
#include "validate/walk.h"

#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "IO/validate/walktest.h"
#include "validate/dupsets.h"
#include "validate/release.h"
#include "ovr/ovrtables.h"

namespace {

using walktest::Set;
using walktest::WalkTest;

using Frame = WalkTest;

TEST_F(Frame, ValidUnitGivesOneWithAnEmptyMessageAndEndsTheStaging) {
  EXPECT_EQ(Validate(), 1);
  EXPECT_EQ(Diag(), "");
  EXPECT_TRUE(StagingEnded());
}

TEST_F(Frame, NothingStagedGivesZeroAndAnEmptyMessageEveryTime) {
  strcpy(DiagBuf(), "left over");
  EXPECT_EQ(VALIDATEUNIT(validtest::kPath, DiagBuf()), 0);
  EXPECT_EQ(Diag(), "");
  EXPECT_EQ(VALIDATEUNIT(validtest::kPath, DiagBuf()), 0);
  EXPECT_EQ(Diag(), "");
}

TEST_F(Frame, NothingStagedKeepsTablesStagedBeforeTheUnit) {
  /* An X.25 pass-through entry staged ahead of PUTUNIT stays staged: the
   * call does nothing without a unit. */
  TX25PassEntry e;
  memset(&e, 0, sizeof e);
  Set(e.FrLanPort, "LAN");
  Set(e.destname, "None");
  PUTX25PASS(1, &e);
  EXPECT_EQ(VALIDATEUNIT(validtest::kPath, DiagBuf()), 0);
  EXPECT_EQ(Validate(), 0);
  EXPECT_EQ(Diag(), "X.25 Passthrough 1: Destination undefined");
}

TEST_F(Frame, ValidationEmptiesTheCallersBuffer) {
  strcpy(DiagBuf(), "left over");
  EXPECT_EQ(Validate(), 1);
  EXPECT_EQ(Diag(), "");
}

TEST_F(Frame, NullBufferDropsTheMessage) {
  Set(ports[1].slo, "600");
  Stage();
  EXPECT_EQ(VALIDATEUNIT(validtest::kPath, nullptr), 0);
  EXPECT_TRUE(StagingEnded());
}

TEST_F(Frame, OtherUnitNameSkipsThePortWalkWithItsResult) {
  /* Port and PU faults are not looked for; the result stands as the
   * earlier stages leave it. */
  ports[1].portid = 1;
  Set(ports[1].slo, "600");
  EXPECT_EQ(Validate(walktest::kOtherPath), 1);
  EXPECT_EQ(Diag(), "");
  EXPECT_TRUE(StagingEnded());
}

TEST_F(Frame, OtherUnitNameStillRunsTheMapTableAndNetViewChecks) {
  Set(unit.codeversion, "none");
  EXPECT_EQ(Validate(walktest::kOtherPath), 0);
  EXPECT_EQ(Diag(), "Invalid Code Version");
}

TEST_F(Frame, UnitNameIsComparedInAnyCase) {
  Set(ports[1].slo, "600");
  char lower[] = "c:\\tarnman\\work\\unit1.cfg";
  EXPECT_EQ(Validate(lower), 0);
  EXPECT_EQ(Diag(), "SLO: Port 1: Valid slowpoll timer is: 1..99 seconds.");
}

/* One way out of the validation. */
struct Way {
  const char *name;
  void (*spoil)(WalkTest &);
  char *unitname;
  int result;
};

class WaysOut : public WalkTest, public ::testing::WithParamInterface<Way> {};

TEST_P(WaysOut, EndTheStaging) {
  GetParam().spoil(*this);
  TFrPvcInitState e;
  memset(&e, 0, sizeof e);
  Set(e.Port, "3");
  e.Dlci = 20;
  PUTFRPVCINITSTATE(1, &e);
  EXPECT_EQ(Validate(GetParam().unitname), GetParam().result);
  EXPECT_TRUE(StagingEnded());
  /* The override tables are empty again. */
  EXPECT_EQ(OvrStagedCount(OvrTable::FrPvcInitState), 0);
}

const Way kWays[] = {
    {"Valid", [](WalkTest &) {}, validtest::kPath, 1},
    {"MapTable", [](WalkTest &t) { Set(t.pus[1][0].ssapstr, "AA"); },
     validtest::kPath, 0},
    {"UnitWide", [](WalkTest &t) { t.unit.crt = 1; }, validtest::kPath, 0},
    {"OtherUnit", [](WalkTest &) {}, walktest::kOtherPath, 1},
    {"PortWalk", [](WalkTest &t) { Set(t.ports[1].slo, "600"); },
     validtest::kPath, 0},
    {"PuWalk", [](WalkTest &t) { Set(t.pus[1][0].gpa, "FF"); },
     validtest::kPath, 0},
    {"EndCheck",
     [](WalkTest &t) {
       t.ports.resize(1);
       t.pus.clear();
     },
     validtest::kPath, 0},
};
INSTANTIATE_TEST_SUITE_P(Frame, WaysOut, ::testing::ValuesIn(kWays),
                         [](const auto &info) { return info.param.name; });

TEST_F(Frame, ReleaseFlagsFollowTheStagedProduct) {
  struct Flags {
    int16_t type;
    int r5, r6, r7;
  };
  const Flags cases[] = {{walktest::kTeskR4, 0, 0, 0},
                         {walktest::kBaseR5, 1, 0, 0},
                         {walktest::kBaseR6, 1, 1, 0},
                         {walktest::kTesk4R7, 1, 1, 1}};
  for (const Flags &f : cases) {
    SCOPED_TRACE(f.type);
    unit.producttype = f.type;
    Validate();
    EXPECT_EQ(R5_or_later, f.r5);
    EXPECT_EQ(R6_or_later, f.r6);
    EXPECT_EQ(R7_or_later, f.r7);
  }
}

TEST_F(Frame, R6PlusNeedsStepLevelFiveOnReleaseSix) {
  Validate();
  EXPECT_EQ(R6plus_or_later, 0);
  Image("[Release]\r\nStepLevel=5\r\n[Protocols]\r\nTSDLC=1\r\n");
  Validate();
  EXPECT_EQ(R6plus_or_later, 1);
}

TEST_F(Frame, XidListIsEmptiedAtTheEnd) {
  Set(pus[1][0].xid, "05D00001");
  EXPECT_EQ(Validate(), 1);
  EXPECT_EQ(xidlisthead, nullptr);
  /* The same XID under the same connection id is no duplicate the next
   * time. */
  EXPECT_EQ(Validate(), 1);
}

TEST_F(Frame, DialBackupCusOfTheWriterAreNotCounted) {
  Stage();
  /* With them the budget of 240 CUs would be passed. */
  Staging().dbucucount = 239;
  EXPECT_EQ(VALIDATEUNIT(validtest::kPath, DiagBuf()), 1);
  EXPECT_EQ(Diag(), "");
}

TEST_F(Frame, MessagesStayInsideTheBuffer) {
  memset(DiagBuf(), 'G', sizeof diag_);
  Set(ports[1].linenau, "BAD%NAU");
  EXPECT_EQ(Validate(), 0);
  EXPECT_EQ(Diag(),
            "LNM: Port 1: NAU name may be 8 characters long.\n\nThe valid "
            "input characters are:\ndigits 0..9, characters a..z and A..Z and "
            "@, #, $.");
  for (size_t i = kDiagStrSize; i < sizeof diag_; ++i)
    EXPECT_EQ(diag_[i], 'G') << i;
}

}  // namespace
