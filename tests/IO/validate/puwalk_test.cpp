/* Tests of the PU walk, the end checks and the exit of VALIDATEUNIT: each
 * case breaking one rule, and the corners of the result rule (a PU fault
 * lets the port walk go on, the X.25 pass-through check writes last). */
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "IO/validate/walktest.h"

namespace {

using walktest::Case;
using walktest::Pu;
using walktest::Set;
using walktest::WalkTest;

/* The unit as a TESK4 of release 6. */
void Tesk4(WalkTest &t) {
  t.unit.producttype = walktest::kTesk4R6;
  Set(t.unit.ima, "0");
  t.unit.irn = 1;
  t.unit.ibn = 1;
  t.Image("[Protocols]\r\nTSDLC=1\r\nHSDLC=1\r\nX25=1\r\n");
}

/* A bisync line 4 with one PU of n devices, mapped by the staging to the
 * first frame-relay port. */
void Bisync(WalkTest &t, int devices, const char *image) {
  t.Image(image);
  tport p = walktest::SdlcPort(4);
  Set(p.porttype, "TBSC");
  Set(p.spe, "9.6");
  t.ports.push_back(p);
  tpu u = Pu(0xC1);
  Set(u.mapport, "");
  for (int i = 0; i < devices; ++i) Set(u.devices[i], "CRT");
  t.pus[4] = {u};
}

/* A release-1 unit, whose map table is not checked: the PU's own
 * destination tests are reached. */
void ReleaseOne(WalkTest &t) {
  t.unit.producttype = walktest::kBaseR1;
  t.Image("[Protocols]\r\nTSDLC=1\r\n");
}

class PuWalk : public WalkTest, public ::testing::WithParamInterface<Case> {};

TEST_P(PuWalk, BreakOneRule) {
  GetParam().spoil(*this);
  EXPECT_EQ(Validate(), GetParam().result);
  EXPECT_EQ(Diag(), GetParam().message);
  EXPECT_TRUE(StagingEnded());
}

const Case kCases[] = {
    {"PuLimit",
     [](WalkTest &t) {
       t.Image("[Protocols]\r\nTSDLC=1\r\nMAXPU=1\r\n");
       t.pus[1].push_back(Pu(0xC2));
     },
     0, "Maximum of 1 PUs per unit"},
    {"ReleaseOnePasses", ReleaseOne, 1, ""},
    {"DestinationOrXid",
     [](WalkTest &t) {
       ReleaseOne(t);
       Set(t.pus[1][0].destname, "NOSUCH");
       Set(t.pus[1][0].xid, "");
     },
     0, "Destination or XID required on Port 1 CU C1"},
    {"DestinationOrXidWithXid",
     [](WalkTest &t) {
       ReleaseOne(t);
       Set(t.pus[1][0].destname, "NOSUCH");
       Set(t.pus[1][0].xid, "05D00001");
     },
     0,
     "Port 1, CU ID C1: NOSUCH: There is no address for this destination "
     "name."},
    {"OriginateWithoutDestination",
     [](WalkTest &t) {
       ReleaseOne(t);
       Set(t.pus[1][0].destname, "NOSUCH");
       Set(t.pus[1][0].contype, "Originate");
     },
     0, "Destination name does not exist on Port 1 CU C1"},
    {"DialBackupOnAFrameRelayPort",
     [](WalkTest &t) { Set(t.pus[1][0].dbuport, "3"); }, 0,
     "Port <3> is not a Dial Backup port (CU C1 on port 1)."},
    {"DialBackupWithoutDestination",
     [](WalkTest &t) { Set(t.pus[1][0].dbuport, "2"); }, 0,
     "Dial Backup Destination name does not exist (CU C1 on port 1)."},
    {"GroupPollAddress", [](WalkTest &t) { Set(t.pus[1][0].gpa, "FF"); }, 0,
     "GPA: Port 1 CU C1: Valid Group poll address is: 1..FE."},
    {"OneT4PuPerLine",
     [](WalkTest &t) {
       Set(t.pus[1][0].cut, "T4");
       t.pus[1].push_back(Pu(0xC2));
     },
     0, "Port 1: A line with one T4 PU can have no other PUs."},
    {"IcaOutOfRange", [](WalkTest &t) { Set(t.pus[1][0].ica, "IM1"); }, 0,
     "Port 1: CU C1: Valid values for ICA are IM2-IM9"},
    /* "0" is no internal-ring address, as "None" is not. */
    {"IcaZeroIsNone", [](WalkTest &t) { Set(t.pus[1][0].ica, "0"); }, 1, ""},
    {"IcaOfADisabledRing", [](WalkTest &t) { Set(t.pus[1][0].ica, "IM3"); }, 0,
     "Port 1: CU C1: Internal ring 3 is not enabled"},
    {"NauOfTheLine",
     [](WalkTest &t) {
       Set(t.ports[1].linenau, "NAU1");
       Set(t.pus[1][0].cun, "NAU1");
     },
     0,
     "NAU: Port 1 CU C1, Duplicate NAU found, NAU name should be unique "
     "within the box.."},
    {"PuXid", [](WalkTest &t) { Set(t.pus[1][0].xid, "12"); }, 0,
     "XID: Port 1 CU C1: XID should be 8 hexadecimal characters long. "},
    {"SameXidOnTwoPus",
     [](WalkTest &t) {
       Set(t.pus[1][0].xid, "05D00001");
       t.pus[1].push_back(t.pus[1][0]);
       t.pus[1][1].puid = 0xC2;
     },
     0, "Duplicated XID 05D00001"},
    /* The first of the two reports the duplicate. */
    {"SameCuTwice", [](WalkTest &t) { t.pus[1].push_back(Pu(0xC1)); }, 0,
     "Port 1: CU ID C1 is duplicated."},
    {"AlternateDestinationWithoutAddress",
     [](WalkTest &t) {
       ReleaseOne(t);
       Set(t.pus[1][0].altdestname, "NOSUCH");
     },
     0,
     "Port 1, CU ID C1: NOSUCH: There is no address for this destination "
     "name."},
    {"BisyncWithoutDevices",
     [](WalkTest &t) { Bisync(t, 0, "[Protocols]\r\nTSDLC=1\r\nTBSC=1\r\n"); },
     0, "There should be at least 1 Device for TBSC and HBSC CU."},
    {"BisyncWithADevice",
     [](WalkTest &t) { Bisync(t, 1, "[Protocols]\r\nTSDLC=1\r\nTBSC=1\r\n"); },
     1, ""},
    /* The device limit lets the PU's tests go on; without a later fault its
     * message stands. */
    {"DeviceLimit",
     [](WalkTest &t) {
       Bisync(t, 3, "[Protocols]\r\nTSDLC=1\r\nTBSC=1\r\nMAXDV=2\r\n");
     },
     0, "Maximum of 2 devices allowed per unit - currently more defined."},
    {"MissingPuOnLine", [](WalkTest &t) { t.pus.clear(); }, 0,
     "Missing PU on line 1."},
    {"HsdlcNetViewXidMismatch",
     [](WalkTest &t) {
       Tesk4(t);
       tport h = walktest::SdlcPort(4);
       Set(h.porttype, "HSDLC");
       t.ports.push_back(h);
       t.pus[4] = {Pu(0xC2)};
       Set(t.pus[4][0].xid, "05D00002");
       t.unit.enanv1 = 1;
       Set(t.unit.nvmap1, "4");
       Set(t.unit.nvx, "05D00001");
     },
     0, "Primary NetView PU: HSDLC XID Mapping does not exist on Port: 4."},
    /* The port of this text is shown by its number in hexadecimal. */
    {"AlternateRouteDlci",
     [](WalkTest &t) {
       Tesk4(t);
       t.ports[1].portid = 10;
       t.pus.clear();
       t.pus[10] = {Pu(0xC1)};
       Set(t.pus[10][0].asd, "5");
     },
     0, "PU DLCI: Port A CU C1; Valid Alternate Route DLCI is 16 to 1023."},
    {"ParallelWithoutPrimaryDlci",
     [](WalkTest &t) {
       Tesk4(t);
       Set(t.pus[1][0].prd, "20");
     },
     0,
     "PU DLCI: Port 1 CU C1: A parallel DLCI is defined without a primary "
     "DLCI."},
    /* End checks. */
    {"NoAccessPort",
     [](WalkTest &t) {
       t.ports = {walktest::LanPort(), walktest::FrameRelayPort(3)};
       t.pus.clear();
     },
     0, "No Access ports defined."},
    {"TeskWithoutAWanPort",
     [](WalkTest &t) {
       Tesk4(t);
       t.ports.pop_back();
       t.maps.clear();
     },
     0, "Must have at least 1 Frame Relay or X.25 port configured."},
    {"TeskReleaseFourWithoutFrameRelay",
     [](WalkTest &t) {
       Tesk4(t);
       t.unit.producttype = walktest::kTeskR4;
       t.Image("[Protocols]\r\nTSDLC=1\r\n");
       t.ports.pop_back();
       t.maps.clear();
     },
     0, "Must have at least 1 Frame Relay port configured."},
    {"TeskStepFiveWithoutAnyWanPort",
     [](WalkTest &t) {
       Tesk4(t);
       t.Image("[Release]\r\nStepLevel=5\r\n[Protocols]\r\nTSDLC=1\r\n");
       t.ports.resize(2);
       t.maps.clear();
     },
     0,
     "Must have at least 1 Frame Relay or X.25 or Dial Backup port "
     "configured."},
    {"TeskReleaseSevenNeedsNoWanPort",
     [](WalkTest &t) {
       Tesk4(t);
       t.unit.producttype = walktest::kTesk4R7;
       t.Image("[Protocols]\r\nTSDLC=1\r\n");
       t.ports.resize(2);
       t.maps.clear();
     },
     1, ""},
    {"TeskStepFiveWithADialBackupPort",
     [](WalkTest &t) {
       Tesk4(t);
       t.Image("[Release]\r\nStepLevel=5\r\n[Protocols]\r\nTSDLC=1\r\n");
       t.ports.pop_back();
       t.maps.clear();
     },
     1, ""},
    {"RedirectionWithoutGateway",
     [](WalkTest &t) {
       t.unit.ipRedirect = 1;
       t.unit.irr = 1;
       t.unit.irt = 1;
     },
     0, "IP Redirection w/o RIP: A primary default gateway is required."},
    /* Exit: the X.25 pass-through check replaces an earlier message. */
    {"PassThroughAfterAPortFault",
     [](WalkTest &t) {
       Set(t.ports[1].slo, "600");
       TX25PassEntry e;
       memset(&e, 0, sizeof e);
       Set(e.FrLanPort, "LAN");
       Set(e.destname, "None");
       PUTX25PASS(1, &e);
     },
     0, "X.25 Passthrough 1: Destination undefined"},
    {"PassThroughAloneFails",
     [](WalkTest &) {
       TX25PassEntry e;
       memset(&e, 0, sizeof e);
       Set(e.FrLanPort, "LAN");
       Set(e.destname, "None");
       PUTX25PASS(1, &e);
     },
     0, "X.25 Passthrough 1: Destination undefined"},
};
INSTANTIATE_TEST_SUITE_P(Walk, PuWalk, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return info.param.name; });

/* A PU fault ends only that port's PU walk: a later port's fault replaces
 * its message. */
TEST_F(WalkTest, PuFaultLetsThePortWalkGoOn) {
  pus[1].push_back(Pu(0xC1));
  ports[3].sst = 16;
  EXPECT_EQ(Validate(), 0);
  EXPECT_EQ(Diag(), "Port 3, Illegal Session Switch Threshold");
}

/* A PU fault leaves othererror: the end checks still run and replace its
 * message. */
TEST_F(WalkTest, EndChecksRunAfterAPuFault) {
  ports = {walktest::LanPort(), walktest::SdlcPort(1)};
  pus[1].push_back(Pu(0xC1));
  maps.clear();
  Image("[Protocols]\r\nTSDLC=1\r\n");
  EXPECT_EQ(Validate(), 0);
  EXPECT_EQ(Diag(), "Port 1: CU ID C1 is duplicated.");
  /* The SDLC line is an access port; without it the end check speaks. */
  ports = {walktest::LanPort(), walktest::FrameRelayPort(3)};
  pus.clear();
  pus[3] = {Pu(0xC1), Pu(0xC1)};
  EXPECT_EQ(Validate(), 0);
  EXPECT_EQ(Diag(), "No Access ports defined.");
}

/* The device limit's message is written once: a later PU fault replaces
 * it, and the devices of a later line do not write it again. */
TEST_F(WalkTest, DeviceLimitIsWrittenOnce) {
  Bisync(*this, 3, "[Protocols]\r\nTSDLC=1\r\nTBSC=1\r\nMAXDV=2\r\n");
  ports.push_back(walktest::SdlcPort(5));
  pus[5] = {Pu(0xC1)};
  Set(pus[5][0].gpa, "FF");
  tport b = ports[4];
  b.portid = 6;
  ports.push_back(b);
  pus[6] = pus[4];
  EXPECT_EQ(Validate(), 0);
  EXPECT_EQ(Diag(), "GPA: Port 5 CU C1: Valid Group poll address is: 1..FE.");
}

/* A passing X.25 pass-through check keeps the earlier message. */
TEST_F(WalkTest, PassingPassThroughKeepsTheMessage) {
  Set(ports[1].slo, "600");
  TX25PassEntry e;
  memset(&e, 0, sizeof e);
  Set(e.FrLanPort, "LAN");
  Set(e.destname, "HOST1");
  e.ssap = 4;
  e.dsap = 8;
  Set(e.farDTEName, "None");
  PUTX25PASS(1, &e);
  EXPECT_EQ(Validate(), 0);
  EXPECT_EQ(Diag(), "SLO: Port 1: Valid slowpoll timer is: 1..99 seconds.");
}

/* The PU walk writes the resolved destination into the staged PU: a
 * destination with a SAP out of range fails the RSA test. */
TEST_F(WalkTest, ResolvedDestinationIsTested) {
  validtest::AddDest("HOST2", kNetTokenRing, "400000000003", 6);
  Set(pus[1][0].destname, "HOST2");
  EXPECT_EQ(Validate(), 0);
  EXPECT_EQ(Diag(),
            "RSA: 6; SAP address should be hexadecimal 04..F8 and be a "
            "multiple of 4.  Port 1 CU C1");
}

}  // namespace
