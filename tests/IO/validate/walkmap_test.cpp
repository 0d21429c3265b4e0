/* Tests of the map-table checks of VALIDATEUNIT: the sessions limit and
 * the row checks, each case breaking one rule of the staged map table. */
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "IO/validate/walktest.h"
#include "validate/walk.h"

namespace {

using walktest::Case;
using walktest::Map;
using walktest::Set;
using walktest::WalkTest;

// A new fixture is set up for each case, so a case spoils a fresh valid unit and cannot pass its
// change on to the next one.
class MapRows : public WalkTest, public ::testing::WithParamInterface<Case> {};

TEST_P(MapRows, BreakOneRule) {
  // The records must be spoiled before Validate, which stages them and then validates; a later
  // change would stay in the test's own vectors.
  GetParam().spoil(*this);
  EXPECT_EQ(Validate(), GetParam().result);
  EXPECT_EQ(Diag(), GetParam().message);
  EXPECT_TRUE(StagingEnded());
}

// Messages are compared whole, so spacing counts: the primary NetView text has two blanks before
// Port 5, the alternate one has a single blank, and the text for a short XID ends in a blank.
const Case kCases[] = {
    /* 122 sessions pass the limit and their rows pass; only the CU budget
     * of the X.25 check then fails. */
    {"SessionsAtTheLimit", [](WalkTest &t) { t.maps.assign(121, Map()); }, 0,
     "Maximum number of CUs per unit exceeded."},
    {"PuMappedToAMissingLan",
     [](WalkTest &t) {
       // The LAN is the first port SetUp lists. The map row names it as its source too, so the
       // rows go as well and the PU's mapport is the mapping left to fail.
       t.ports.erase(t.ports.begin());
       t.maps.clear();
     },
     0, "Mapping: Port: 1, CU: C1; Mapped Port: LAN does not exist."},
    {"PuMappedToAMissingPort",
     [](WalkTest &t) { Set(t.pus[1][0].mapport, "7"); }, 0,
     "Mapping: Port: 1, CU: C1; Mapped Port: 7 does not exist."},
    {"PrimaryNetViewOnAMissingPort",
     [](WalkTest &t) {
       t.unit.enanv1 = 1;
       Set(t.unit.nvmap1, "5");
     },
     0, "Mapping: Primary NetView PU;  Port 5 does not exist."},
    {"AlternateNetViewOnAMissingPort",
     [](WalkTest &t) {
       t.unit.enanv2 = 1;
       Set(t.unit.nvmap2, "5");
     },
     0, "Mapping: Alternate NetView PU; Port 5 does not exist."},
    {"AlternateNetViewOnADialBackupPort",
     [](WalkTest &t) {
       // Port 2 is staged, but as dial backup, so the answer is an invalid type and not a missing
       // port.
       t.unit.enanv2 = 1;
       Set(t.unit.nvmap2, "2");
     },
     0, "Mapping: Alternate NetView PU; Port 2 is invalid type."},
    {"DestinationOnADialBackupPort",
     [](WalkTest &t) { Set(t.maps[0].destport, "2"); }, 0,
     "Mapping: Destination Mappings LAN PU ID: 01; Mapped Port: 2 is an "
     "access or dial backup port."},
    {"SourceOnAMissingPort", [](WalkTest &t) { Set(t.maps[0].srcport, "6"); },
     0, "Mapping: Source Mappings LAN PU ID: 01; Port 6 does not exist."},
    {"LanToLan", [](WalkTest &t) { Set(t.maps[0].destport, "LAN"); }, 0,
     "Mapping: Source Mappings LAN PU ID: 01; Mapped Port: LAN is mapped to "
     "another LAN port."},
    {"WanToWan", [](WalkTest &t) { Set(t.maps[0].srcport, "3"); }, 0,
     "Mapping: Source Mappings LAN PU ID: 01; Mapped WAN Port: 3 is mapped "
     "to another WAN port."},
    {"SourceWithoutXidOrMac", [](WalkTest &t) { Set(t.maps[0].srcmac, ""); }, 0,
     "Mapping: LAN PU ID: 01; Either a valid XID or MAC address or SrcSAP or "
     "DestSAP is missing."},
    {"BadXid", [](WalkTest &t) { Set(t.maps[0].srcxid, "12"); }, 0,
     "LAN PU ID: 01; XID should be 8 hexadecimal characters long. "},
    {"BadMac", [](WalkTest &t) { Set(t.maps[0].srcmac, "XYZ"); }, 0,
     "MAC: on Source Mappings LAN PU ID: 01; Valid TokenRing MAC address are "
     "12 hex digits long, ranging from 000000000001 to 7FFFFFFFFFFF."},
    {"NoDestinationName", [](WalkTest &t) { Set(t.maps[0].destname, "none"); },
     0, "Mapping: Destination Name does not exist."},
    {"DialBackupOnAFrameRelayPort",
     [](WalkTest &t) { Set(t.maps[0].dbuport, "3"); }, 0,
     "Port <3> is not a Dial Backup port (LAN PU ID: 01)."},
    {"DialBackupWithoutDestination",
     [](WalkTest &t) { Set(t.maps[0].dbuport, "2"); }, 0,
     "Dial Backup Destination name does not exist (LAN PU ID: 01)."},
    {"IncomingCallMacTwice",
     [](WalkTest &t) {
       // The field is set before the row is copied, so both rows carry IM2; set afterwards, the
       // copy would still say None.
       Set(t.maps[0].ica, "IM2");
       t.maps.push_back(t.maps[0]);
     },
     0, "LAN or SDLC PU: IM2 is used more than once for incoming calls."},
    {"SameXidUnderTwoConnections",
     [](WalkTest &t) {
       Set(t.maps[0].srcxid, "05D00001");
       t.maps.push_back(t.maps[0]);
     },
     0, "Duplicated XID 05D00001"},
    {"SameNauTwice",
     [](WalkTest &t) {
       // The message names ID 02: the first row with this NAU is accepted and the second, which
       // repeats it, is reported.
       Set(t.maps[0].nau, "NAU1");
       t.maps.push_back(t.maps[0]);
     },
     0,
     "Mappings LAN PU ID: 02, Duplicate NAU found, NAU name should be unique "
     "within the box.."},
    {"DestinationWithoutAddress",
     [](WalkTest &t) { Set(t.maps[0].destname, "NOSUCH"); }, 0,
     "Mapping: NOSUCH: There is no address for this destination name."},
    {"AlternateDestinationWithoutAddress",
     [](WalkTest &t) { Set(t.maps[0].altdestname, "NOSUCH"); }, 0,
     "Mapping: NOSUCH: There is no address for this destination name."},
    {"PuSourceSapOutOfRange",
     [](WalkTest &t) { Set(t.pus[1][0].ssapstr, "06"); }, 0,
     "Mapping: Port: 1, CU: C1; 06: SAP address should be hexadecimal 04..F8 "
     "and be a multiple of 4."},
    {"DestinationSapOutOfRange", [](WalkTest &t) { t.maps[0].destssap = 2; }, 0,
     "Mapping: LAN PU ID: 01; 02: SAP address should be hexadecimal 04..F8 "
     "and be a multiple of 4."},
    {"RemoteSapOutOfRange", [](WalkTest &t) { t.maps[0].srcdsap = 6; }, 0,
     "Mapping: LAN PU ID: 01; 06: SAP address should be hexadecimal 04..F8 "
     "and be a multiple of 4."},
    /* The source row names no destination: its SAP range is not tested,
     * the reserved value is. */
    {"ReservedSourceSap", [](WalkTest &t) { t.maps[0].srcssap = 0xAA; }, 0,
     "Mapping: LAN PU ID: 01; AA is a reserved SAP value."},
    {"ReservedRemoteSap", [](WalkTest &t) { t.maps[0].srcdsap = 0xEC; }, 0,
     "Mapping: LAN PU ID: 01; EC is a reserved SAP value."},
    {"RemoteSapAboveTheRange", [](WalkTest &t) { t.maps[0].srcdsap = 0xFC; }, 0,
     "Mapping: LAN PU ID: 01; FC: SAP address should be hexadecimal 04..F8 "
     "and be a multiple of 4."},
    {"ReservedPuSap", [](WalkTest &t) { Set(t.pus[1][0].ssapstr, "EC"); }, 0,
     "Mapping: Port: 1, CU: C1; EC is a reserved SAP value."},
    /* A release-1 product other than type 26 skips the map table. */
    {"ReleaseOneSkipsTheTable",
     [](WalkTest &t) {
       // The type is set first because Image derives the directory of image.ini from it; in the
       // other order the path would be that of the release 6 product.
       t.unit.producttype = walktest::kBaseR1;
       t.Image("[Protocols]\r\nTSDLC=1\r\n");
       // AA is a reserved SAP in both fields, so a result of 1 shows that the rows were not
       // tested.
       t.maps[0].srcssap = 0xAA;
       t.maps[0].srcdsap = 0xAA;
     },
     1, ""},
    {"TypeTwentySixTestsTheTable",
     [](WalkTest &t) {
       t.unit.producttype = walktest::kTeskR1;
       t.maps[0].srcssap = 0xAA;
     },
     0, "Mapping: LAN PU ID: 01; AA is a reserved SAP value."},
};
INSTANTIATE_TEST_SUITE_P(Walk, MapRows, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return info.param.name; });

/* The sessions limit comes before the rows; at the exit the CU budget,
 * two CUs a session, then replaces its message. */
TEST_F(WalkTest, SessionsLimitComesBeforeTheRows) {
  // 122 rows and the one PU of port 1 make 123 sessions, one above the limit of 120 + 2.
  maps.assign(122, Map());
  // A reserved SAP in the first row would give its own message if the rows were tested before the
  // count.
  maps[0].srcssap = 0xAA;
  Stage();
  ValidationRun run;
  run.DiagStr = DiagBuf();
  run.unit = Staging().Unit();
  run.gates = Staging().Gates();
  EXPECT_EQ(CheckMapTable(run), Flow::kEnd);
  EXPECT_EQ(Diag(),
            "Sessions: 123; Exceeded 120 sessions plus 2 NetView sessions.");
  // The failure shows as errstate 0, against 1 in the passing test below.
  EXPECT_EQ(run.errstate, 0);
  EXPECT_EQ(run.othererror, 0);
  // CheckMapTable does not end the staging, so the same unit can be validated in full without
  // staging it again. 123 sessions at two CUs each are 246, above the budget of 240.
  EXPECT_EQ(VALIDATEUNIT(validtest::kPath, DiagBuf()), 0);
  EXPECT_EQ(Diag(), "Maximum number of CUs per unit exceeded.");
}

TEST_F(WalkTest, SessionsAtTheLimitPass) {
  // 121 rows and one PU are exactly 122 sessions. The full validation would still fail, as 244 CUs
  // exceed the budget of 240, so the test calls CheckMapTable alone.
  maps.assign(121, Map());
  Stage();
  ValidationRun run;
  run.DiagStr = DiagBuf();
  run.unit = Staging().Unit();
  run.gates = Staging().Gates();
  EXPECT_EQ(CheckMapTable(run), Flow::kGoOn);
  EXPECT_EQ(Diag(), "");
  EXPECT_EQ(run.errstate, 1);
}

/* A NetView PU on an HSDLC line passes the port search, and then needs
 * None as its destination. */
TEST_F(WalkTest, NetViewOnAnHsdlcLineNeedsDestinationNone) {
  // This replaces the image.ini written by SetUp, which lists TSDLC only, so that the code version
  // lists HSDLC as well.
  Image("[Protocols]\r\nTSDLC=1\r\nHSDLC=1\r\n");
  tport h = walktest::SdlcPort(4);
  Set(h.porttype, "HSDLC");
  ports.push_back(h);
  unit.enanv1 = 1;
  Set(unit.nvmap1, "4");
  // HOST1 is in the destination list, so the name itself has an address and the rule left to break
  // is the one that wants None on an HSDLC line.
  Set(unit.nvdestname1, "HOST1");
  EXPECT_EQ(Validate(), 0);
  EXPECT_EQ(Diag(),
            "The Primary NetView PU is mapped to an HSDLC line, hence "
            "Destination needs to be None.");
}

}  // namespace
