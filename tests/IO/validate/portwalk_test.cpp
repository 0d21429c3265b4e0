/* Tests of the port walk of VALIDATEUNIT: tests 1 to 28, each case
 * breaking one rule of one staged port, and how each kind of fault ends
 * the walk. */
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "IO/validate/walktest.h"

namespace {

using walktest::Case;
using walktest::FrameRelayPort;
using walktest::Set;
using walktest::WalkTest;

/* The unit as a TESK4 of release 6; X.25 allowed. */
void Tesk4(WalkTest &t) {
  // Cases call this before their own changes, since it overwrites the product type, the internal
  // MAC and ring numbers and the image.
  t.unit.producttype = walktest::kTesk4R6;
  Set(t.unit.ima, "0");
  t.unit.irn = 1;
  t.unit.ibn = 1;
  // The image is written after the product type is set, because image.ini is looked up by product
  // type. Cases that change the type later write it again.
  t.Image("[Protocols]\r\nTSDLC=1\r\nHSDLC=1\r\nX25=1\r\n");
}

/* An X.25 DTE port 4 with an address on 10.5.0.0/16. */
tport X25Port() {
  tport p;
  // Zeroing leaves the fields not set below empty, such as the gateways, so a case adds just what
  // it tests.
  memset(&p, 0, sizeof p);
  p.portid = 4;
  Set(p.porttype, "XDTE");
  Set(p.pss, "Enabled");
  Set(p.spe, "9.6");
  Set(p.DTEAddr, "31100004");
  p.t1 = 3;
  Set(p.n2, "3");
  p.rws = 7;
  p.tws = 7;
  Set(p.ipa, "10.5.0.1");
  Set(p.nmk, "255.255.0.0");
  return p;
}

// Ties an IP address to a DTE address on one port. The port is given as text, so port 4 is "4".
TIpX25ARP Arp(const char *port, const char *ip) {
  TIpX25ARP e;
  memset(&e, 0, sizeof e);
  Set(e.Port, port);
  Set(e.DTEAddr, "31100009");
  Set(e.IpAddr, ip);
  return e;
}

/* A port of a type that image.ini must permit, as port 4. */
tport Typed(const char *type) {
  tport p = walktest::SdlcPort(4);
  Set(p.porttype, type);
  // Forwarding count and reply timeout must not be zero for the types that use them. Starting at 1
  // keeps a case from failing on them before it reaches its own rule.
  p.rfc = 1;
  p.RTO = 1;
  return p;
}

// Each case changes the fixture's unit, ports, PUs, maps or image through its spoil function.
// Validate then runs on the result, so a fresh fixture keeps one case from affecting another.
class PortWalk : public WalkTest, public ::testing::WithParamInterface<Case> {};

TEST_P(PortWalk, BreakOneRule) {
  GetParam().spoil(*this);
  EXPECT_EQ(Validate(), GetParam().result);
  // The whole text is compared, so a case that fails on an earlier rule than the one it means to
  // break is noticed. Passing cases expect an empty message.
  EXPECT_EQ(Diag(), GetParam().message);
  // Holds for passing and failing cases alike: no exit of the validation may leave the staging
  // open.
  EXPECT_TRUE(StagingEnded());
}

// In the staged unit ports[0] is the LAN port and ports[1] to ports[3] are ports 1 to 3, so
// outside the cases that remove ports the index matches the number in the message. A port pushed
// on top is port 4 unless it is given another number.
const Case kCases[] = {
    {"LinesLimit",
     [](WalkTest &t) { t.Image("[Protocols]\r\nTSDLC=1\r\nMAXLINE=3\r\n"); }, 0,
     "Maximum of 3 lines per unit"},
    /* The protocol fault stops the end checks at once: the AutoLLC check
     * of a LAN-less unit does not replace it. */
    {"BisyncNotPermitted",
     [](WalkTest &t) {
       t.ports = {Typed("TBSC")};
       t.pus.clear();
       t.maps.clear();
       t.unit.enaAutoLLC = 1;
     },
     0, "Protocol not supported:  TBSC on Port 4."},
    {"HostSdlcNotPermitted",
     [](WalkTest &t) { t.ports.push_back(Typed("HSDLC")); }, 0,
     "Protocol not supported:  HSDLC on Port 4."},
    /* After a port fault the AutoLLC end check still runs. */
    {"AutoLlcAfterAPortFault",
     [](WalkTest &t) {
       // Removing the LAN port shifts the others down, so ports[0] below is port 1.
       t.ports.erase(t.ports.begin());
       t.maps.clear();
       t.pus[1][0] = walktest::Pu(0xC1);
       // The map table is cleared above, so the PU names its port 3 itself.
       Set(t.pus[1][0].mapport, "3");
       Set(t.ports[0].slo, "600");
       t.unit.enaAutoLLC = 1;
     },
     0, "AutoLLC is not supported for LAN-less units."},
    {"X25BeforeItsRelease",
     [](WalkTest &t) {
       // The image permits X.25 here, so it is the product type and not the permission that
       // rejects the port.
       t.unit.producttype = 74;
       t.Image("[Protocols]\r\nTSDLC=1\r\nX25=1\r\n");
       t.ports.push_back(X25Port());
     },
     0, "X.25 port is not supported for product code version V610"},
    {"SameLineNau",
     [](WalkTest &t) {
       // The two names differ in case alone and still collide, as NAU names are compared without
       // regard to case.
       Set(t.ports[1].linenau, "LINE1");
       Set(t.ports[2].linenau, "line1");
     },
     0,
     "NAU: Port 2, Duplicate NAU found, NAU name should be unique within the "
     "box.."},
    {"ReceiveWindow", [](WalkTest &t) { t.ports[3].rws = 8; }, 0,
     "RWS: Port 3, Valid receive window size is: 1..7."},
    {"ReceiveWindowOnTesk4",
     [](WalkTest &t) {
       Tesk4(t);
       // The same window of 8 fails on the default unit in the case above, so the limit depends on
       // the product.
       t.ports[3].rws = 8;
     },
     1, ""},
    {"TransmitWindow", [](WalkTest &t) { t.ports[3].tws = 8; }, 0,
     "TWS: Port 3, Valid transmit window size is: 1..7."},
    {"VirtualRingOfAnInternalRing",
     [](WalkTest &t) {
       Tesk4(t);
       // Tesk4 sets the internal ring to 1. Moving it to 2 makes it equal to the virtual ring of
       // port 2.
       t.unit.irn = 2;
     },
     0,
     "Port 2: Virtual ring number must not duplicate any other non-virtual "
     "ring number."},
    {"SessionSwitchThreshold", [](WalkTest &t) { t.ports[3].sst = 16; }, 0,
     "Port 3, Illegal Session Switch Threshold"},
    {"DedicatedLineWait",
     [](WalkTest &t) {
       Set(t.ports[3].sbp, "GANTU");
       t.ports[3].dlw = 5;
     },
     0, "Port 3, Illegal Dedicated Line Wait Timer"},
    {"CommittedBurst",
     [](WalkTest &t) {
       t.unit.ebg = 1;
       // ebg switches the burst tests on for each frame-relay port. Port 2 gets a size of 1 to
       // pass, so the walk goes on to port 3, whose size is left as staged.
       t.ports[2].cbs = 1;
     },
     0, "Port 3, Illegal Committed Burst Size"},
    {"ExcessBurst",
     [](WalkTest &t) {
       t.unit.ebg = 1;
       t.ports[2].cbs = 1;
       // 64 plus 1 gives 65, which is not less than the port's speed.
       t.ports[3].cbs = 64;
       t.ports[3].ebs = 1;
     },
     0,
     "Port 3,Illegal Excess Burst Size-Committed plus Excess must be less "
     "than port speed"},
    /* The sum is taken in 32 bits: two large sizes do not wrap. */
    {"ExcessBurstDoesNotWrap",
     [](WalkTest &t) {
       t.unit.ebg = 1;
       t.ports[2].cbs = 1;
       t.ports[3].cbs = 2048;
       // 2048 plus 63500 is 65548. In 16 bits that would wrap to 12 and pass as a small burst.
       t.ports[3].ebs = 63500;
     },
     0,
     "Port 3,Illegal Excess Burst Size-Committed plus Excess must be less "
     "than port speed"},
    {"AlternateAddressWithoutMask",
     [](WalkTest &t) { Set(t.ports[3].ip2, "10.0.0.1"); }, 0,
     "Port 3 Alternate IP Address: A network mask must be defined."},
    {"AsyncIdleTimer",
     [](WalkTest &t) {
       // Without TASC=1 the port would end the walk as an unsupported protocol before its timer is
       // looked at. The other typed ports need their key for the same reason.
       t.Image("[Protocols]\r\nTSDLC=1\r\nTASC=1\r\n");
       t.ports.push_back(Typed("TASC"));
       t.ports.back().idl = 5001;
     },
     0, "Port 4, Illegal Port Idle Timer"},
    {"AsyncForwardingCount",
     [](WalkTest &t) {
       t.Image("[Protocols]\r\nTSDLC=1\r\nTASC=1\r\n");
       t.ports.push_back(Typed("TASC"));
       t.ports.back().rfc = 0;
     },
     0, "Port 4, Illegal Forwarding Count"},
    {"Clocking", [](WalkTest &t) { Set(t.ports[1].clo, "Sometimes"); }, 0,
     "CLO: Port 1: Valid clocking options is: External, Internal, XE(X.21 "
     "External), XI(X.21 Internal)."},
    {"BisyncSpeed",
     [](WalkTest &t) {
       t.Image("[Protocols]\r\nTSDLC=1\r\nTBSC=1\r\n");
       t.ports.push_back(Typed("TBSC"));
       // 28.8 is above the bisync limit of 19.2, though far below the limits for other lines.
       Set(t.ports.back().spe, "28.8");
     },
     0, "SPE: Port 4, Speeds higher than 19.2 kbps not supported on Bisync."},
    /* Product 21: processor class 286 on the WAN chassis platform. */
    {"SpeedOn286",
     [](WalkTest &t) {
       t.unit.producttype = 21;
       t.Image("[Protocols]\r\nTSDLC=1\r\n");
       Set(t.ports[3].spe, "256");
     },
     0, "Speeds higher than 128KBS not supported on 286"},
    {"ChassisFirstPortsSpeed",
     [](WalkTest &t) {
       t.unit.producttype = 21;
       t.Image("[Protocols]\r\nTSDLC=1\r\n");
       // 100 stays under the 128 allowed on a 286, so the lower limit of 64 for the first ports is
       // the one that speaks.
       Set(t.ports[1].spe, "100.0");
     },
     0, "SPE: Port 1: Speed cannot exceed 64 kbps."},
    /* Product 45: the chassis platform on a faster processor. */
    {"ChassisThirdPortSpeed",
     [](WalkTest &t) {
       Tesk4(t);
       // Replaces the type set by Tesk4 but keeps its ring values; the image has to follow for the
       // new type.
       t.unit.producttype = 45;
       t.Image("[Protocols]\r\nTSDLC=1\r\n");
       Set(t.ports[3].spe, "256");
     },
     0, "SPE: Port 3: Speed cannot exceed 128 kbps."},
    {"ChassisThirdPortAtItsSpeed",
     [](WalkTest &t) {
       Tesk4(t);
       t.unit.producttype = 45;
       t.Image("[Protocols]\r\nTSDLC=1\r\n");
       // Exactly 128 passes, so the limit is inclusive.
       Set(t.ports[3].spe, "128");
     },
     1, ""},
    {"Carrier", [](WalkTest &t) { Set(t.ports[1].car, "Sometimes"); }, 0,
     "CAR: Port 1: Valid carrier values are: Constant or Switched."},
    /* The staging's own default slowpoll timer is out of range. */
    {"SlowpollDefault", [](WalkTest &t) { Set(t.ports[1].slo, ""); }, 0,
     "SLO: Port 1: Valid slowpoll timer is: 1..99 seconds."},
    {"Pause", [](WalkTest &t) { Set(t.ports[1].pau, "25.3"); }, 0,
     "PAU: Port 1: Valid pause value is: 0..25.5 in 0.05 increment"},
    {"Nrzi", [](WalkTest &t) { Set(t.ports[1].nrz, "Maybe"); }, 0,
     "NRZ: Port 1: Answer Yes or No on NRZI."},
    {"SdlcSpeed", [](WalkTest &t) { Set(t.ports[1].spe, "512.0"); }, 0,
     "SPE: Port 1, Speeds higher than 256 kbps not supported on SDLC."},
    {"LocalMacOfTheInternalMac",
     [](WalkTest &t) {
       Tesk4(t);
       // Set after Tesk4, which resets this address to "0". The value lies in the local range, so
       // the duplicate is the only rule broken.
       Set(t.unit.ima, "400000000001");
       Set(t.ports[0].localmac, "400000000001");
     },
     0, "LAN MAC must not duplicate primary internal MAC (400000000001)."},
    {"LocalMacOfAnEnabledRing",
     [](WalkTest &t) {
       Tesk4(t);
       // The index 3 is the ring number shown in the message. The next case leaves this flag off,
       // and the same address then passes.
       t.unit.imac[3].enair = 1;
       Set(t.unit.imac[3].ima, "400000000005");
       t.unit.imac[3].irn = 5;
       Set(t.unit.imac[3].irport, "ALL");
       Set(t.ports[0].localmac, "400000000005");
     },
     0, "LAN MAC must not match MAC for internal ring 3 (400000000005)."},
    {"LocalMacOfADisabledRing",
     [](WalkTest &t) {
       Tesk4(t);
       Set(t.unit.imac[3].ima, "400000000005");
       Set(t.ports[0].localmac, "400000000005");
     },
     1, ""},
    {"LocalMacNotLocal",
     [](WalkTest &t) {
       Tesk4(t);
       // Twelve digits, but below 400000000000, so the length is right and the range is not.
       Set(t.ports[0].localmac, "000000000005");
     },
     0,
     "LAN: Local MAC: Valid Local TokenRing MAC addresses are 12 hex digits "
     "long, ranging from 400000000000 to 7FFFFFFFFFFF."},
    {"TwoPrimaryGateways",
     [](WalkTest &t) {
       Tesk4(t);
       // Ports 2 and 3 each get a gateway on their own subnet, so both are valid alone and only
       // their number is wrong.
       Set(t.ports[2].ipa, "10.2.0.1");
       Set(t.ports[2].nmk, "255.255.0.0");
       Set(t.ports[2].dfg, "10.2.0.254");
       Set(t.ports[3].ipa, "10.3.0.1");
       Set(t.ports[3].nmk, "255.255.0.0");
       Set(t.ports[3].dfg, "10.3.0.254");
     },
     0, "Do not define more than one primary default gateway."},
    {"GatewayOffTheSubnet",
     [](WalkTest &t) {
       Tesk4(t);
       Set(t.ports[3].ipa, "10.3.0.1");
       Set(t.ports[3].nmk, "255.255.0.0");
       Set(t.ports[3].df2, "10.4.0.254");
     },
     0,
     "Port 3 Secondary Default Gateway: Gateway and IP Address must be on the "
     "same subnet."},
    {"GatewayWithoutAddress",
     [](WalkTest &t) {
       Tesk4(t);
       Set(t.ports[3].dfg, "10.3.0.254");
     },
     0, "Port 3 Primary Default Gateway: An IP address must be defined."},
    {"PortAddressWithoutMask",
     [](WalkTest &t) {
       Tesk4(t);
       Set(t.ports[0].ipa, "10.1.0.1");
     },
     0, "LAN: A network mask must be defined."},
    {"IpxAgingTimer",
     [](WalkTest &t) {
       Tesk4(t);
       // eix switches the IPX tests on. The timers stay as staged and fail; the next case raises
       // both to 40, the lowest value allowed, to get past this rule.
       t.unit.eix = 1;
       Set(t.unit.ign, "1234");
     },
     0, "The IPX RIP Aging Timer must be in the range 40-540"},
    /* The frame format is named as staged. */
    {"IpxEthernetFormatOnTokenRing",
     [](WalkTest &t) {
       Tesk4(t);
       t.unit.eix = 1;
       Set(t.unit.ign, "1234");
       for (tport &p : t.ports) p.rat = p.sat = 40;
       Set(t.ports[0].ixf, "ieee");
     },
     0, "ieee is not a valid frame format for Token Ring"},
    {"BackedUpPvcOnAnSdlcLine",
     [](WalkTest &t) {
       Tesk4(t);
       // Port 1 exists but is an SDLC line, so the backed-up port fails by its type.
       Set(t.ports[2].pv[1].pvport, "1");
     },
     0,
     "PV1: Port 1 is not a Frame Relay port -- dial backup is not "
     "applicable"},
    {"BackedUpPvcDlci",
     [](WalkTest &t) {
       Tesk4(t);
       Set(t.ports[2].pv[2].pvport, "3");
       // Port 3 is a frame-relay port, so the port test passes and the DLCI of 5, below 16, is
       // what fails.
       t.ports[2].pv[2].pvdlci = 5;
     },
     0,
     "PV2: 5 is invalid DLCI for backed-up frame relay; must be 16 to 1023."},
    {"DialBackupOfAnSdlcLine",
     [](WalkTest &t) {
       Tesk4(t);
       Set(t.ports[2].dpt, "1");
     },
     0, "Port 1 is not a Frame Relay port -- dial backup is not applicable"},
    {"UseCallingAddressWithoutDte",
     [](WalkTest &t) {
       Tesk4(t);
       t.ports.push_back(X25Port());
       t.ports.back().UCA = 1;
       // Changed through back() because push_back stored a copy of the port.
       Set(t.ports.back().DTEAddr, "");
     },
     0, "X.25: Port 4: Use Calling Address requires DTE address"},
    /* The gateway's entry is the second of the port's two: it passes. */
    {"X25GatewayMapped",
     [](WalkTest &t) {
       Tesk4(t);
       t.ports.push_back(X25Port());
       Set(t.ports.back().dfg, "10.5.0.254");
       t.arp = {Arp("4", "10.5.0.9"), Arp("4", "10.5.0.254")};
     },
     1, ""},
    {"X25GatewayUnmapped",
     [](WalkTest &t) {
       Tesk4(t);
       t.ports.push_back(X25Port());
       Set(t.ports.back().dfg, "10.5.0.254");
       t.arp = {Arp("4", "10.5.0.9")};
     },
     0,
     "Port 4: Primary Default Gateway 10.5.0.254 must have a matching entry "
     "in IpX25Arp."},
    /* A gateway-mapping fault leaves othererror: the end checks run in full
     * and a later one replaces its message. */
    {"EndChecksAfterAGatewayFault",
     [](WalkTest &t) {
       Tesk4(t);
       t.ports.push_back(X25Port());
       Set(t.ports.back().dfg, "10.5.0.254");
       t.unit.ipRedirect = 1;
       t.unit.irr = 1;
       t.unit.irt = 1;
     },
     0, "IP Redirection w/o RIP: A primary default gateway is required."},
    {"IsdnCalledNumber",
     [](WalkTest &t) {
       Tesk4(t);
       tport p = FrameRelayPort(11, "DBU");
       Set(p.dev, "ISDN");
       Set(p.dcontype, "Originate");
       // A number in mhs does not count as the called number, which an originating port still
       // lacks.
       Set(p.mhs, "5551234");
       t.ports.push_back(p);
     },
     0, "Called Party Number is undefined for ISDN port"},
    {"IsdnNumberType",
     [](WalkTest &t) {
       Tesk4(t);
       tport p = FrameRelayPort(11, "DBU");
       Set(p.dev, "ISDN");
       // One above the highest number type, 7.
       p.ift = 8;
       t.ports.push_back(p);
     },
     0, "Far End Number Type: Valid ISDN number type must be in range 0..7."},
    {"VeltLanWithoutMac",
     [](WalkTest &t) {
       t.unit.producttype = walktest::kVeltR6;
       t.Image("[Protocols]\r\nTSDLC=1\r\n");
     },
     0,
     "LAN: Either Locally Administered or Burned-in MAC address must be "
     "defined."},
    {"TokenRingWithoutBroadcasts",
     [](WalkTest &t) {
       Set(t.ports[0].bct, "N");
       // Both fields are needed for the fault: type N is allowed as long as the local test is
       // sent.
       t.ports[0].slt = 0;
     },
     0,
     "Token Ring: If Broadcast Type is None, then Send Local Test must be "
     "enabled."},
    {"RjeReplyTimeout",
     [](WalkTest &t) {
       t.Image("[Protocols]\r\nTSDLC=1\r\nPRJE=1\r\n");
       t.ports.push_back(Typed("PRJE"));
       t.ports.back().RTO = 0;
     },
     0, "RTO: Port 4: Valid Reply Timeout range is: 1..10 seconds."},
};
// The case names become test names, so they must be unique and hold letters and digits only.
INSTANTIATE_TEST_SUITE_P(Walk, PortWalk, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return info.param.name; });

}  // namespace
