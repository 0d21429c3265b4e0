/* Tests of the NetView PU and unit-wide checks of VALIDATEUNIT, each case
 * breaking one rule of the staged unit entry, and the withdrawals that
 * leave their message with the result 1. */
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "IO/validate/walktest.h"

namespace {

using walktest::Case;
using walktest::Set;
using walktest::WalkTest;

/* The unit as a TESK4 of release 6 that validates with 1. */
void Tesk4(WalkTest &t) {
  // The later checks look only at what a case changes, so a case that calls Tesk4 must do so
  // before its own settings, since a second assignment to the same field wins.
  t.unit.producttype = walktest::kTesk4R6;
  Set(t.unit.ima, "0");
  t.unit.irn = 1;
  t.unit.ibn = 1;
  // TSDLC has to be permitted here, or port 1 is refused with "Protocol not supported", as the
  // cases without a usable image.ini show. HSDLC is listed for the port 4 line further down.
  t.Image("[Protocols]\r\nTSDLC=1\r\nHSDLC=1\r\n");
}

/* Both NetView PUs enabled on the LAN with the destination names given. */
void NetViews(WalkTest &t, const char *dest1, const char *dest2) {
  // Both PUs are switched on together, so a case about one PU sets enanv2 back to 0 after this
  // call. Done before it, the setting would be overwritten.
  t.unit.enanv1 = t.unit.enanv2 = 1;
  Set(t.unit.nvmap1, "LAN");
  Set(t.unit.nvmap2, "LAN");
  // "0" is an XID the value rule accepts although it is not 8 characters long, so the XIDs raise
  // no fault until a case replaces one.
  Set(t.unit.nvx, "0");
  Set(t.unit.nx2, "0");
  Set(t.unit.nvdestname1, dest1);
  Set(t.unit.nvdestname2, dest2);
}

/* An internal ring 2 on the given port. */
void Ring2(WalkTest &t, const char *port) {
  Tesk4(t);
  // The index is the ring number that the messages show as "Internal Ring 2". Tesk4 has already
  // run at this point, so ring cases need no call of their own.
  t.unit.imac[2].enair = 1;
  Set(t.unit.imac[2].ima, "0");
  t.unit.imac[2].irn = 5;
  Set(t.unit.imac[2].irport, port);
  // 20 lies within the valid 16 to 1023, which leaves the port as the only thing a ring case
  // varies unless it replaces the DLCI as well.
  Set(t.unit.imac[2].irdlci, "20");
}

// GoogleTest builds a new fixture object for each case, so what one case does to the unit member
// cannot reach the next.
class UnitWide : public WalkTest, public ::testing::WithParamInterface<Case> {};

TEST_P(UnitWide, BreakOneRule) {
  // The case edits the fixture itself, and this must come before Validate, which judges the values
  // as they then stand. Result, message and end of staging are all checked with EXPECT, so one
  // mismatch does not hide the others; the staging has to end on refusal as well as on success.
  GetParam().spoil(*this);
  EXPECT_EQ(Validate(), GetParam().result);
  EXPECT_EQ(Diag(), GetParam().message);
  EXPECT_TRUE(StagingEnded());
}

// Each entry holds a name, the change, the result and the message. Messages are compared whole,
// including double spaces, a trailing space or a closing newline. A result of 1 does not imply an
// empty message: a withdrawn fault leaves its text behind.
const Case kCases[] = {
    {"Tesk4Passes", Tesk4, 1, ""},
    {"NetViewsOnTheLanPass", [](WalkTest &t) { NetViews(t, "HOST1", "None"); },
     1, ""},
    {"SameNetViewDestinations",
     [](WalkTest &t) { NetViews(t, "HOST1", "host1"); }, 0,
     "The Primary and Alternate NetView PU Destination can not be the same."},
    /* Both "none": the fault is withdrawn and its message stays. */
    {"BothNetViewDestinationsNone",
     [](WalkTest &t) { NetViews(t, "None", "none"); }, 1,
     "The Primary and Alternate NetView PU Destination can not be the same."},
    /* The staging stages an empty name as "None". */
    {"BothNetViewDestinationsEmpty", [](WalkTest &t) { NetViews(t, "", ""); },
     1,
     "The Primary and Alternate NetView PU Destination can not be the same."},
    {"TeskNetViewWithoutDestination",
     [](WalkTest &t) {
       // The primary name is empty and the alternate is off, so the fault is the missing name and
       // not two equal ones. On the unit that is not made a TESK4, NetViewsOnTheLanPass accepts an
       // enabled PU whose destination is "None".
       Tesk4(t);
       NetViews(t, "", "None");
       t.unit.enanv2 = 0;
     },
     0, "Destination name does not exist for the Primary NetView PU"},
    {"TeskNetViewDlci",
     [](WalkTest &t) {
       Tesk4(t);
       // HOST2 gives the alternate PU a destination different from the primary's, which keeps the
       // equal-names rule out of the way. The last argument, 4, is a multiple of 4 as the SAP rule
       // demands; the final test passes 6 to break it. Only the DLCI of 9, below 16, is left to
       // fail.
       validtest::AddDest("HOST2", kNetTokenRing, "400000000003", 4);
       NetViews(t, "HOST1", "HOST2");
       Set(t.unit.nvdlci2, "9");
     },
     0, "Alternate NetView PU DLCI must be 16 to 1023."},
    {"NetViewXid",
     [](WalkTest &t) {
       NetViews(t, "HOST1", "None");
       // "12" consists of hexadecimal digits, so it is the length of 2 instead of 8 that is
       // refused.
       Set(t.unit.nvx, "12");
     },
     0,
     "Primary NetView PU XID: XID should be 8 hexadecimal characters long. "},
    {"NetViewDialBackupPort",
     [](WalkTest &t) {
       NetViews(t, "HOST1", "None");
       // With the alternate PU off, only PU #1 is judged. Port 3 does exist, as RingOnFrameRelay
       // accepts it as a frame-relay port, so the refusal is about its kind and not about a
       // missing port.
       t.unit.enanv2 = 0;
       Set(t.unit.nvdbuport1, "3");
     },
     0, "Port <3> is not a Dial Backup port (NetView PU #1)."},
    {"CodeVersionNone", [](WalkTest &t) { Set(t.unit.codeversion, "NONE"); }, 0,
     "Invalid Code Version"},
    /* A code version that leaves its release folder names no image.ini:
     * the permissions are the defaults. */
    {"CodeVersionLeavingItsFolder",
     [](WalkTest &t) { Set(t.unit.codeversion, "x\\..\\V610"); }, 0,
     "Protocol not supported:  TSDLC on Port 1."},
    {"NoImageIni", [](WalkTest &t) { Set(t.unit.codeversion, "V999"); }, 0,
     "Protocol not supported:  TSDLC on Port 1."},
    {"OverrideTable",
     [](WalkTest &) {
       TFrPvcInitState e;
       // The entry is zeroed first so that the fields not set below hold no stray values. Its DLCI
       // of 20 is in the usual 16 to 1023, leaving the port as the fault: port 1 is the TSDLC
       // line.
       memset(&e, 0, sizeof e);
       Set(e.Port, "1");
       e.Dlci = 20;
       PUTFRPVCINITSTATE(1, &e);
     },
     0, "Illegal port 1 in FrPvcInitState; must be Frame Relay or Dial Backup"},
    {"SnmpAddress",
     [](WalkTest &t) {
       t.unit.enasnmp = 1;
       // Three octets instead of four. The community name is blank too, which
       // SnmpAddressWithoutName shows to be a fault, but the form of the address is reported
       // first.
       Set(t.unit.cip, "1.2.3");
     },
     0,
     "SNMP: IP Address must be of the form x.x.x.x, where x is a number "
     "between 0 and 255."},
    {"SnmpTrapsWithoutAddress",
     [](WalkTest &t) {
       t.unit.enasnmp = 1;
       // Traps decide which message appears: the same name without an address gives "Community
       // Address is not allowed to be blank" when ctp is left alone, as in SnmpNameWithoutAddress.
       t.unit.ctp = 1;
       Set(t.unit.cna, "public");
     },
     0,
     "SNMP: If Traps are enabled, Community IP Address is not allowed to be "
     "blank."},
    {"SnmpTrapsWithoutName",
     [](WalkTest &t) {
       t.unit.enasnmp = 1;
       t.unit.ctp = 1;
       Set(t.unit.cip, "1.2.3.4");
     },
     0,
     "SNMP: If Traps are enabled, Community Name is not allowed to be blank."},
    {"SnmpNameWithoutAddress",
     [](WalkTest &t) {
       t.unit.enasnmp = 1;
       Set(t.unit.cna, "public");
     },
     0,
     "SNMP: Community Address is not allowed to be blank once the Community "
     "Name is entered."},
    {"SnmpAddressWithoutName",
     [](WalkTest &t) {
       t.unit.enasnmp = 1;
       Set(t.unit.cip, "1.2.3.4");
     },
     0,
     "SNMP: Community Name is not allowed to be blank once the Community IP "
     "Address is entered. "},
    {"ManagementSpeed", [](WalkTest &t) { Set(t.unit.ssp, "300"); }, 0,
     "SSP: Valid NMS Serial port speed are 1200, 2400, 4800, 9600, 19200."},
    {"CallRetryTimer", [](WalkTest &t) { t.unit.crt = 1; }, 0,
     "CRT: Valid call retry timer range is decimal value 2 to 999."},
    {"SerialLogoffTimer", [](WalkTest &t) { t.unit.spl = 56; }, 0,
     "Invalid Serial Port Logoff Timer"},
    {"T7Address", [](WalkTest &t) { Set(t.unit.tip, "300.1.1.1"); }, 0,
     "T7: IP Address must be of the form x.x.x.x, where x is a number between "
     "0 and 255."},
    {"SlipIdleTimer", [](WalkTest &t) { t.unit.sit = 5001; }, 0,
     "Invalid SLIP Idle Timer"},
    {"SlipWithoutMask", [](WalkTest &t) { Set(t.unit.sip, "10.0.0.1"); }, 0,
     "SLIP: A network mask must be defined."},
    {"SlipAllOnesMask",
     [](WalkTest &t) {
       Set(t.unit.sip, "10.0.0.1");
       Set(t.unit.snk, "255.255.255.255");
     },
     0, "SLIP mask: 255.255.255.255 is not a valid mask."},
    {"SlipBroadcast",
     [](WalkTest &t) {
       Set(t.unit.sip, "10.0.0.255");
       Set(t.unit.snk, "255.255.255.0");
     },
     0, "SLIP: IP address may not be a broadcast address."},
    /* Zero-padded octets are decimal: 010.000.000.255 is a broadcast
     * address of 10.0.0.0/24, not an octal one. */
    {"SlipZeroPaddedBroadcast",
     [](WalkTest &t) {
       Set(t.unit.sip, "010.000.000.255");
       Set(t.unit.snk, "255.255.255.0");
     },
     0, "SLIP: IP address may not be a broadcast address."},
    {"SlipStopBits",
     [](WalkTest &t) {
       // SLIP is enabled without an address here as well, yet the stop bits are reported, so that
       // check comes before the one SlipWithoutAddress meets.
       t.unit.sle = 1;
       Set(t.unit.ssb, "1.5");
     },
     0, "SLIP cannot support 1.5 stop bits\n"},
    {"SlipWithoutAddress", [](WalkTest &t) { t.unit.sle = 1; }, 0,
     "SLIP requires an IP Address and Network Mask\n"},
    {"BootpHelper", [](WalkTest &t) { Set(t.unit.sha, "1.2.3"); }, 0,
     "BOOTP Secondary Helper: IP Address must be of the form x.x.x.x, where x "
     "is a number between 0 and 255."},
    {"BandwidthAtTheLimit",
     [](WalkTest &t) {
       Tesk4(t);
       // 40 + 40 + 20 is exactly 100, the highest sum accepted; the next case adds one to lbw and
       // reaches 101.
       t.unit.hbw = 40;
       t.unit.mbw = 40;
       t.unit.lbw = 20;
     },
     1, ""},
    {"BandwidthOverTheLimit",
     [](WalkTest &t) {
       Tesk4(t);
       t.unit.hbw = 40;
       t.unit.mbw = 40;
       t.unit.lbw = 21;
     },
     0, "Configured Bandwidth exceeds 100%"},
    {"BridgeAgingTimer",
     [](WalkTest &t) {
       Tesk4(t);
       t.unit.enb = 1;
       // 5 is under the lower limit of 10. The bridging cases that follow use 100 so that this
       // timer check lets them through to the target checks.
       t.unit.bat = 5;
     },
     0, "Bridge Aging Timer must be 10 thru 60000."},
    {"BridgingTargetDlci",
     [](WalkTest &t) {
       Tesk4(t);
       // The IPX target DLCI is never set, so it is 0, the number quoted in the message.
       t.unit.enb = 1;
       t.unit.bat = 100;
       t.unit.bdl = t.unit.hlt = 1;
       t.unit.mag = 6;
     },
     0, "Bridging IPX Target DLCI: 0; Valid DLCI is 16 to 1023."},
    /* A target that is no frame-relay port lets the checks go on; without a
     * later fault its message stands with the result 0. */
    {"BridgingTargetOnTokenRing",
     [](WalkTest &t) {
       Tesk4(t);
       t.unit.enb = 1;
       t.unit.bat = 100;
       t.unit.bdl = t.unit.hlt = 1;
       t.unit.mag = 6;
       // A DLCI of 20 passes the range check that stops the case before, so the walk gets as far
       // as the port. The four flags below keep the other targets from adding a later fault.
       t.unit.ixtd = 20;
       Set(t.unit.ixtp, "LAN");
       t.unit.iptgbl = t.unit.nbtgbl = t.unit.sntgbl = t.unit.ottgbl = 1;
     },
     0,
     "Bridging IPX Target Port: LAN; Invalid Map Port Protocol: TKR, only "
     "Frame Relay allowed."},
    {"BridgingTargetNotConfigured",
     [](WalkTest &t) {
       Tesk4(t);
       t.unit.enb = 1;
       t.unit.bat = 100;
       t.unit.bdl = t.unit.hlt = 1;
       t.unit.mag = 6;
       // ixtgbl takes the IPX target out of the checks: its DLCI is still 0, which fails in
       // BridgingTargetDlci, but the first fault reported here is that of the IP target.
       t.unit.ixtgbl = 1;
       t.unit.iptd = 20;
       Set(t.unit.iptp, "6");
       t.unit.nbtgbl = t.unit.sntgbl = t.unit.ottgbl = 1;
     },
     0, "Bridging IP Target Port: 6; Port not configured."},
    {"ManagedViaIpWithEverythingFiltered",
     [](WalkTest &t) {
       Tesk4(t);
       t.unit.fip = 1;
       Set(t.unit.mgrconnection, "IP3");
     },
     0, "It is not permissible to filter out all IP when managing via IP."},
    {"ManagedViaIpWithAnOpenPort",
     [](WalkTest &t) {
       Tesk4(t);
       t.unit.fip = 1;
       Set(t.unit.mgrconnection, "IP3");
       // This one entry, for port 3 and DLCI 20, is the only difference from the case before, and
       // it is enough to turn the refusal into a pass.
       TIpBridgingControl e;
       memset(&e, 0, sizeof e);
       Set(e.Port, "3");
       e.Dlci = 20;
       PUTIPBRIDGINGCONTROL(1, &e);
     },
     1, ""},
    {"IllegalBurnedInIma",
     [](WalkTest &t) {
       Tesk4(t);
       Set(t.unit.bima, "123");
     },
     0,
     "Illegal Burned In IMA: Valid BurnedIn MAC addresses are 12 hex digits "
     "long, ranging from 000000000001 to 7FFFFFFFFFFF."},
    {"RingWithoutPort", [](WalkTest &t) { Ring2(t, ""); }, 0,
     "Internal Ring 2: Port not defined."},
    {"RingOnAMissingPort", [](WalkTest &t) { Ring2(t, "7"); }, 0,
     "Internal Ring 2: Unconfigured port specified."},
    {"RingOnTokenRing", [](WalkTest &t) { Ring2(t, "LAN"); }, 0,
     "Internal Ring 2: Invalid Port Protocol - only Frame Relay allowed."},
    {"RingOnFrameRelay", [](WalkTest &t) { Ring2(t, "3"); }, 1, ""},
    /* A ring without a DLCI is staged with "0", which no frame-relay ring
     * may carry; a ring on all ports needs none. */
    {"RingWithoutDlci",
     [](WalkTest &t) {
       Ring2(t, "3");
       // This has to follow Ring2, which sets the DLCI to "20". The port is the one that passes in
       // RingOnFrameRelay, so the DLCI alone causes the fault.
       Set(t.unit.imac[2].irdlci, "");
     },
     0, "Internal Ring 2: Valid DLCI is 16 to 1023."},
    {"RingOnAllPorts",
     [](WalkTest &t) {
       Ring2(t, "ALL");
       Set(t.unit.imac[2].irdlci, "");
     },
     1, ""},
    {"IpxWithoutNodeId",
     [](WalkTest &t) {
       Tesk4(t);
       t.unit.eix = 1;
     },
     0, "Undefined or invalid IPX Global Node ID"},
    {"IpxNodeIdNotHex",
     [](WalkTest &t) {
       Tesk4(t);
       t.unit.eix = 1;
       // G is not a hexadecimal digit. A node ID that is present but malformed gets a message of
       // its own, different from the "Undefined or invalid" of a blank one.
       Set(t.unit.ign, "12G4");
     },
     0, "Invalid IPX Global Node ID"},
    {"InternalIpBesideALan",
     [](WalkTest &t) {
       Tesk4(t);
       Set(t.unit.iip, "10.2.0.1");
       Set(t.unit.inm, "255.255.0.0");
     },
     0,
     "You should not have both a LAN and an internal IP address or mask "
     "defined."},
    {"AutoLlcWithoutDestination",
     [](WalkTest &t) {
       Tesk4(t);
       t.unit.enaAutoLLC = 1;
       // The name "None" counts as no destination at all, so it does not satisfy the rule.
       Set(t.unit.dhd, "None");
     },
     0, "AutoLLC: Primary Destination must be defined if AutoLLC is enabled."},
    {"IpRedirectionAttempts", [](WalkTest &t) { t.unit.ipRedirect = 1; }, 0,
     "IP Redirection: Number of attempts must be 1..99 when IP Redirection is "
     "enabled."},
    {"T7IdleTimer", [](WalkTest &t) { t.unit.tid = 10001; }, 0,
     "TID: Valid T7 Idle Timer range is 0..10000 milliseconds."},
    {"T7UdpPort", [](WalkTest &t) { t.unit.tpn = 0; }, 0,
     "TPN: Valid T7 UDP Port Number is 1-65535."},
};
// The case name becomes part of the test name, so names in the table must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Walk, UnitWide, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return info.param.name; });

/* A TESK unit's NetView PU on an HSDLC line without a destination: the
 * fault is withdrawn, the checks go on, and with no later fault the
 * result is 1 with its message. */
TEST_F(WalkTest, NetViewOnHsdlcWithdrawsTheMissingDestination) {
  Tesk4(*this);
  tport h = walktest::SdlcPort(4);
  // The type is changed before push_back because the vector stores a copy; a later change to h
  // would not reach the validated port.
  Set(h.porttype, "HSDLC");
  ports.push_back(h);
  pus[4] = {walktest::Pu(0xC2)};
  unit.enanv1 = 1;
  // Mapping the PU to port 4 is what matters: with "LAN" the same missing destination gives the
  // result 0 in TeskNetViewWithoutDestination.
  Set(unit.nvmap1, "4");
  Set(unit.nvx, "0");
  Set(unit.nvdestname1, "None");
  EXPECT_EQ(Validate(), 1);
  EXPECT_EQ(Diag(),
            "Destination name does not exist for the Primary NetView PU");
}

/* The NetView values are replaced by those of the resolved destination
 * before they are tested. */
TEST_F(WalkTest, NetViewDestinationValuesComeFromTheList) {
  validtest::AddDest("HOST2", kNetTokenRing, "400000000003", 6);
  NetViews(*this, "HOST2", "None");
  unit.enanv2 = 0;
  Set(unit.nvd, "400000000009");
  // 4 would pass the SAP rule, while the 6 given to HOST2 is within 04..F8 but not a multiple of
  // 4. The expected SAP fault therefore shows that the list's value was tested and not this one.
  unit.rsa = 4;
  EXPECT_EQ(Validate(), 0);
  EXPECT_EQ(Diag(),
            "Primary NetView PU: SAP address should be hexadecimal 04..F8 and "
            "be a multiple of 4.");
}

}  // namespace
