/* Tests of the validation's predicates over values and the staged unit. */
#include "validate/predicates.h"

#include <gtest/gtest.h>
#include <string.h>

#include "IO/validate/validtest.h"
#include "names/names.h"

namespace {

using validtest::ValidTest;

/* A destination address the validation resolves into a staged PU (a DTE
 * address of 15 digits) fits the PU's DLCI member whole. */
static_assert(sizeof(TCUField::dlci) >= 16, "15-character address");

TEST(Predicates, SapsAndDlcis) {
  struct Case {
    // One value is put to three independent rules. 0xEC is 236, a multiple of 4 and between 16 and
    // 1023, so it is both a SAP and a DLCI, and reserved as well. 0xFC is also a multiple of 4 but
    // lies above 0xF8, so it is no valid SAP.
    uint16_t val;
    int sap, reserved, dlci;
  };
  const Case cases[] = {
      {0, 0, 0, 0},    {4, 1, 0, 0},    {6, 0, 0, 0},    {15, 0, 0, 0},
      {16, 1, 0, 1},   {0xAA, 0, 1, 1}, {0xEC, 1, 1, 1}, {248, 1, 0, 1},
      {0xFC, 0, 1, 1}, {1023, 0, 0, 1}, {1024, 0, 0, 0}, {65535, 0, 0, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(validSAP(c.val), c.sap) << c.val;
    EXPECT_EQ(isReservedSap(c.val), c.reserved) << c.val;
    EXPECT_EQ(ivalidDLCI(c.val), c.dlci) << c.val;
  }
  // An empty or null text means that no DLCI is given and passes, while "0" is a given value out
  // of range.
  EXPECT_EQ(validDLCI(""), 1);
  EXPECT_EQ(validDLCI(nullptr), 1);
  EXPECT_EQ(validDLCI("16"), 1);
  EXPECT_EQ(validDLCI("1024"), 0);
  EXPECT_EQ(validDLCI("-1"), 0);
  EXPECT_EQ(validDLCI("0"), 0);
}

TEST(Predicates, IpAddressesReadAsDecimal) {
  EXPECT_EQ(cvtIpAddrToLong("10.1.2.3"), 0x0A010203u);
  // Leading zeros do not make a part octal: 010 is ten, hence 0x0A.
  EXPECT_EQ(cvtIpAddrToLong("010.001.002.255"), 0x0A0102FFu);
  EXPECT_EQ(cvtIpAddrToLong("255.255.255.255"), 0xFFFFFFFFu);
  // Too few parts or a part above 255 give 0, the same value as for 0.0.0.0.
  EXPECT_EQ(cvtIpAddrToLong("1.2.3"), 0u);
  EXPECT_EQ(cvtIpAddrToLong("1.2.3.256"), 0u);
  EXPECT_EQ(cvtIpAddrToLong(""), 0u);
  EXPECT_EQ(cvtIpAddrToLong(nullptr), 0u);
}

TEST(Predicates, SubnetsAndBroadcasts) {
  // The mask leaves the last two parts to the host, and a broadcast has all of those bits set;
  // 255.254 in the next line misses one.
  EXPECT_EQ(isBroadcastAddr("10.1.255.255", "255.255.0.0"), 1);
  EXPECT_EQ(isBroadcastAddr("10.1.255.254", "255.255.0.0"), 0);
  EXPECT_EQ(isBroadcastAddr("010.001.255.255", "255.255.000.000"), 1);
  EXPECT_EQ(isSameSubnet("10.1.2.3", "10.1.200.9", "255.255.0.0"), 1);
  EXPECT_EQ(isSameSubnet("10.1.2.3", "10.2.2.3", "255.255.0.0"), 0);
  /* An invalid address counts as 0.0.0.0. */
  EXPECT_EQ(isSameSubnet("bad", "0.0.1.1", "255.255.0.0"), 1);
  EXPECT_EQ(isBroadcastAddr("bad", "255.255.255.255"), 1);
  EXPECT_EQ(isBroadcastAddr("bad", "255.255.0.0"), 0);
}

TEST_F(ValidTest, PortPredicatesLookAtTheStagedPortTable) {
  // Stages port 1 as frame relay, port 2 as dial backup and ports 3 and 4 as X.25. Port text is
  // read as a number, so "01" finds port 1, and "None" is accepted for dial backup alone.
  StageMixedUnit();
  struct Case {
    const char *port;
    int fr, dbu, x25;
  };
  const Case cases[] = {
      {"1", 1, 0, 0},    {"2", 0, 1, 0},  {"3", 0, 0, 1}, {"4", 0, 0, 1},
      {"LAN", 0, 0, 0},  {"5", 0, 0, 0},  {"", 0, 0, 0},  {"None", 0, 1, 0},
      {"WAN1", 0, 0, 0}, {"01", 1, 0, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(validFrameRelayPort(c.port), c.fr) << c.port;
    EXPECT_EQ(validDialBackupPort(c.port), c.dbu) << c.port;
    EXPECT_EQ(validX25Port(c.port), c.x25) << c.port;
  }
  EXPECT_EQ(ivalidX25Port(3), 1);
  EXPECT_EQ(ivalidX25Port(0), 0);
  EXPECT_EQ(validFrameRelayPort(nullptr), 0);
}

TEST_F(ValidTest, DialBackupBeforeReleaseFiveTakesAnyText) {
  StageMixedUnit();
  // With the first flag off the port table is not consulted at all; turning it on below brings the
  // test back.
  validtest::SetReleaseFlags(0, 0);
  for (const char *v : {"", "1", "LAN", "junk"})
    EXPECT_EQ(validDialBackupPort(v), 1) << v;
  validtest::SetReleaseFlags(1, 0);
  EXPECT_EQ(validDialBackupPort(""), 0);
  EXPECT_EQ(validDialBackupPort("NONE"), 0); /* "None" exactly */
}

TEST_F(ValidTest, NothingStagedHasNoPortSpeed) {
  EXPECT_EQ(GetPortSpeed("1"), 0u);
}

TEST_F(ValidTest, PortSpeedIsTheWholeKbps) {
  // The fraction is dropped. A negative speed and a port that is not staged both read as 0.
  StagePorts({{1, "XFR", "1544.0"}, {2, "XFR", "64.0"}, {3, "XFR", "-5"}});
  EXPECT_EQ(GetPortSpeed("1"), 1544u);
  EXPECT_EQ(GetPortSpeed("2"), 64u);
  EXPECT_EQ(GetPortSpeed("3"), 0u);
  EXPECT_EQ(GetPortSpeed("4"), 0u);
}

TEST_F(ValidTest, DestinationNamesNeedAnAddressOfTheKind) {
  validtest::AddDest("TRDEST", kNetTokenRing, "400000000001", 4);
  validtest::AddDest("X25DEST", kNetX25, "31100099", 0);
  // The name is listed, but an address of "0" is treated as none, so it fails like NOSUCH.
  validtest::AddDest("ZERODEST", kNetTokenRing, "0", 4);
  struct Case {
    const char *name;
    uint8_t nt;
    int ok;
  };
  const Case cases[] = {
      {"", kNetNone, 1},         {"none", kNetNone, 1},
      {"NONE", kNetX25, 1},      {"TRDEST", kNetNone, 1},
      {"X25DEST", kNetX25, 1},   {"TRDEST", kNetX25, 0},
      {"ZERODEST", kNetNone, 0}, {"NOSUCH", kNetNone, 0},
  };
  for (const Case &c : cases) {
    // A known text shows that a passing name leaves the caller's message alone, so an earlier
    // fault would stay readable.
    strcpy(diag_, "untouched");
    // kNetNone accepts an address of either kind, while kNetX25 rejects TRDEST for having a
    // token-ring one.
    EXPECT_EQ(ValidDestname(c.name, c.nt, "Mapping", diag_), c.ok) << c.name;
    if (c.ok) {
      EXPECT_STREQ(diag_, "untouched") << c.name;
    }
  }
  ValidDestname("NOSUCH", kNetNone, "Mapping", diag_);
  EXPECT_STREQ(diag_,
               "Mapping: NOSUCH: There is no address for this destination "
               "name.");
  /* A name longer than a destination name's width is quoted cut. */
  ValidDestname("ABCDEFGHIJKLMNOPQRSTUVWXYZ", kNetNone, "Mapping", diag_);
  EXPECT_STREQ(diag_,
               "Mapping: ABCDEFGHIJKLM: There is no address for this "
               "destination name.");
}

}  // namespace
