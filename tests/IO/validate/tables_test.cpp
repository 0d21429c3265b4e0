/* Tests of the override table validators over a staged unit. */
#include "validate/tables.h"

#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "IO/validate/validtest.h"
#include "OVRREC.h"
#include "ovr/ovrtables.h"
#include "text/fieldtext.h"

namespace {

using validtest::Set;
using validtest::ValidTest;

/* One table with a port, as the tests drive it through its validator. */
struct PortTable {
  const char *name;
  size_t size;
  // An instance of Drive, which returns 1 for a table that passes and 0 for one that fails, with
  // the message in the last argument.
  int (*run)(uint16_t, const void *, char *);
  void (*fill)(uint8_t *); /* valid values of the other fields */
  // This list and the next are separated by spaces and searched by Listed for whole words in exact
  // case, so they must spell the ports as kProbes does.
  const char *accepted;    /* probe ports the port test accepts */
  const char *dlciTested;  /* probe ports on which a DLCI of 15 fails */
  const char *portMsg;     /* the message for port "7" */
  const char *dlciMsg;     /* the message for DLCI 15 */
};

// Gives validators of different record types one signature, so that they fit PortTable::run. The
// validator is a template argument and not a run-time one, which makes each instance a plain
// function. The cast relies on e pointing to records of type Rec, so Rec has to be the type whose
// size stands in the same table row.
template <class Rec, int (*Fn)(uint16_t, const Rec *, char *)>
int Drive(uint16_t n, const void *e, char *d) {
  return Fn(n, static_cast<const Rec *>(e), d);
}

// For tables whose other fields may all stay zero.
void NoFill(uint8_t *) {}
// A committed burst of 0 is refused, so cbs cannot stay zero. With 1 + 1 the sum also stays far
// below the port's limit.
void FillBurst(uint8_t *r) {
  TExcessBurstControl *e = reinterpret_cast<TExcessBurstControl *>(r);
  e->cbs = 1;
  e->ebs = 1;
}
// Sets neither port nor DLCI, as the other fill functions do not either. Callers add these
// themselves, so one filled record can be tried on several ports.
void FillRoute(uint8_t *r) {
  TIpStaticRoute *e = reinterpret_cast<TIpStaticRoute *>(r);
  Set(e->IpAddr, "10.2.0.0");
  Set(e->NetMask, "255.255.0.0");
  Set(e->NextHop, "10.1.1.2");
}
// Has to be nonzero, since the same value is also tried on the LAN, where zero is refused.
void FillIpxNet(uint8_t *r) {
  Set(reinterpret_cast<TIpxNetworkNumber *>(r)->NwNumber, "1A");
}
void FillIpxRoute(uint8_t *r) {
  TIpxStaticRoutes *e = reinterpret_cast<TIpxStaticRoutes *>(r);
  Set(e->NwNumber, "1A");
  Set(e->FRNwNumber, "2B");
  Set(e->FRNwAddr, "000000000001");
}
// The server name stays empty, and the record is still expected to pass. IpxFieldsInOrder blanks
// the fields set here one at a time to show that each of them is required.
void FillIpxSap(uint8_t *r) {
  TIpxStaticSaps *e = reinterpret_cast<TIpxStaticSaps *>(r);
  Set(e->NwNumber, "1A");
  Set(e->Service, "4");
  Set(e->FRNwNumber, "2B");
  Set(e->FRNwAddr, "000000000001");
  Set(e->Socket, "451");
  Set(e->Hops, "1");
}
// Server and SapControl stay empty, and the validator accepts the record without them.
void FillSapCtl(uint8_t *r) {
  TIpxSapsControl *e = reinterpret_cast<TIpxSapsControl *>(r);
  Set(e->ServerNwNumber, "1A");
  Set(e->ServerNwAddr, "000000000001");
  Set(e->Service, "4");
}
// The DTE address is left empty, as this validator is expected to pass the entry with a port and
// an IP address.
void FillArp(uint8_t *r) {
  Set(reinterpret_cast<TIpX25ARP *>(r)->IpAddr, "10.1.1.9");
}

/* Probe ports over the mixed unit: LAN (two forms), frame relay 1, dial
 * backup 2, X.25 3, COM2 and a port that is not staged. */
const char *const kProbes[] = {"LAN", "lan9", "1", "2", "3", "CM2", "7"};

// Each row pins down which probes a validator lets through, on which of them it looks at the DLCI,
// and its exact messages. IpStaticRoute, for instance, accepts X.25 port 3 but tests the DLCI on
// ports 1 and 2 alone, so port 3 with DLCI 15 must pass. Wording and final full stops differ from
// table to table and are compared as they stand. The IpX25ARP row tests no DLCI, so its null
// message is not read.
const PortTable kPortTables[] = {
    {"ExcessBurstControl", sizeof(TExcessBurstControl),
     Drive<TExcessBurstControl, ValidExcessBurstControl>, FillBurst, "1", "1",
     "Port 7: Illegal port in Excess Burst Overrides - only Frame Relay "
     "allowed",
     "Illegal DLCI in Excess Burst Overrides (must be 16 - 1023)."},
    {"IpRipControl", sizeof(TIpRipControl),
     Drive<TIpRipControl, ValidIpRipControl>, NoFill, "LAN lan9 1 2 CM2", "1 2",
     "Port 7: Illegal port in IP RIP Overrides-only Frame Relay, LAN, Dial "
     "Backup, or COM2 allowed.",
     "Illegal DLCI in IP RIP Overrides (must be 16 - 1023)."},
    {"IpStaticRoute", sizeof(TIpStaticRoute),
     Drive<TIpStaticRoute, ValidIpStaticRoutes>, FillRoute,
     "LAN lan9 1 2 3 CM2", "1 2",
     "Port 7: Illegal port in IP Static Routes - only Frame Relay, LAN, X.25, "
     "or COM2 allowed",
     "Illegal DLCI in IP Static Routes (must be 16 - 1023)"},
    {"IpBridgingControl", sizeof(TIpBridgingControl),
     Drive<TIpBridgingControl, ValidIpBridgingControl>, NoFill, "LAN lan9 1",
     "1",
     "Port 7: Illegal port in Virtual-Port Specific IP Filters - only Frame "
     "Relay or LAN allowed.",
     "Illegal DLCI in Virtual-Port Specific IP Filters (must be 16 - 1023)"},
    {"IpxBridgingControl", sizeof(TIpxBridgingControl),
     Drive<TIpxBridgingControl, ValidIpxBridgingControl>, NoFill, "LAN lan9 1",
     "1",
     "Port 7: Illegal port in IPX Bridging Overrides - only Frame Relay or "
     "LAN allowed",
     "Illegal DLCI in IPX bridging Overrides (must be 16 - 1023)"},
    {"FilterIpxSap", sizeof(TFilterIpxSap),
     Drive<TFilterIpxSap, ValidFilterIpxSap>, NoFill, "LAN lan9 1 2", "1 2",
     "Port 7: Illegal port in IPX SAP Filter Overrides - only Frame Relay or "
     "Dial Backup allowed",
     "Illegal DLCI in IPX SAP Filter Overrides (must be 16 - 1023)"},
    {"FilterIpxRip", sizeof(TFilterIpxRip),
     Drive<TFilterIpxRip, ValidFilterIpxRip>, NoFill, "LAN lan9 1 2", "1 2",
     "Port 7: Illegal port in IPX RIP Filter Overrides - only Frame Relay or "
     "Dial Backup allowed",
     "Illegal DLCI in IPX RIP Filter Overrides (must be 16 - 1023)"},
    {"Llc2Bridging", sizeof(TLlc2Bridging),
     Drive<TLlc2Bridging, ValidLlc2Bridging>, NoFill, "LAN lan9 1 2", "1 2",
     "Port 7: Illegal port in LLC2 Bridging Overrides - only Frame Relay, Dial "
     "Backup, or LAN allowed",
     "Illegal DLCI in LLC2 Bridging Overrides (must be 16 - 1023)"},
    {"Llc2TarnManBridging", sizeof(TLlc2TarnManBridging),
     Drive<TLlc2TarnManBridging, ValidLlc2TarnManBridging>, NoFill,
     "LAN lan9 1 2", "1 2",
     "Port 7: Illegal port in LLC2 Tarn/Manager Bridging Overrides - only "
     "Frame Relay, Dial Backup, or LAN allowed",
     "Illegal DLCI in LLC2 Tarn/Manager Bridging Overrides (must be 16 - "
     "1023)"},
    {"BpduControl", sizeof(TBpduControl), Drive<TBpduControl, ValidBpduControl>,
     NoFill, "LAN lan9 1 2", "1 2",
     "Port 7: Illegal port in BPDU Filter Overrides - only Frame Relay, Dial "
     "Backup, or LAN allowed",
     "Illegal DLCI in BPDU Filter Overrides (must be 16 - 1023)"},
    {"IpxNetworkNumber", sizeof(TIpxNetworkNumber),
     Drive<TIpxNetworkNumber, ValidIpxNetworkNumber>, FillIpxNet,
     "LAN lan9 1 2", "1 2",
     "Port 7: Illegal port in IPX Network Number - only Frame Relay, Dial "
     "Backup, or LAN allowed.",
     "Illegal DLCI in IPX Network Number (must be 16 - 1023)."},
    {"IpxStaticRoutes", sizeof(TIpxStaticRoutes),
     Drive<TIpxStaticRoutes, ValidIpxStaticRoutes>, FillIpxRoute,
     "LAN lan9 1 2", "1 2",
     "Port 7: Illegal port in IPX Static Routes - only Frame Relay, Dial "
     "Backup or LAN allowed.",
     "Illegal DLCI in IPX Static Routes (must be 16 - 1023)."},
    {"IpxStaticSaps", sizeof(TIpxStaticSaps),
     Drive<TIpxStaticSaps, ValidIpxStaticSaps>, FillIpxSap, "LAN lan9 1 2",
     "1 2",
     "Port 7: Illegal port in IPX Static Saps - only Frame Relay, Dial Backup, "
     "or LAN allowed.",
     "Illegal DLCI in IPX Static Saps (must be 16 - 1023)."},
    {"IpxSapsControl", sizeof(TIpxSapsControl),
     Drive<TIpxSapsControl, ValidIpxSapsControl>, FillSapCtl, "LAN lan9 1 2",
     "1 2",
     "Port 7: Illegal port in IPX SAP Control - only Frame Relay, Dial Backup, "
     "or LAN allowed.",
     "Illegal DLCI in IPX SAP Control (must be 16 - 1023)."},
    {"IpX25ARP", sizeof(TIpX25ARP), Drive<TIpX25ARP, ValidIpX25ARP>, FillArp,
     "3", "", "Illegal X25 Port 7 in IpX25ARP", nullptr},
    {"FrPvcInitState", sizeof(TFrPvcInitState),
     Drive<TFrPvcInitState, ValidFrPvcInitState>, NoFill, "1 2", "1 2",
     "Illegal port 7 in FrPvcInitState; must be Frame Relay or Dial Backup",
     "Illegal Dlci 15 in FrPvcInitState"},
};

// The spaces put around both texts make this a search for whole words: "LAN" is not found in "lan9
// 1", and "1" would not be found in "10". An empty list becomes two spaces and matches none of the
// probes.
bool Listed(const char *list, const char *port) {
  std::string l = std::string(" ") + list + " ";
  return l.find(std::string(" ") + port + " ") != std::string::npos;
}

/* One record of the table with that port and DLCI. */
std::vector<uint8_t> Record(const PortTable &t, const char *port,
                            uint16_t dlci) {
  // Built as raw bytes, so one function serves all the record types. The port goes to offset 0 and
  // the DLCI to offset 5, right behind a port field of five bytes. A record type laid out
  // differently needs an exception like the one for IpX25ARP.
  std::vector<uint8_t> rec(t.size, 0);
  t.fill(rec.data());
  // Copies at most four characters, so the fifth byte of the port field stays zero and ends the
  // text.
  memcpy(rec.data(), port, strnlen(port, 4));
  // IpX25ARP has no DLCI behind its port, and writing one would damage the next field.
  if (strcmp(t.name, "IpX25ARP") != 0) memcpy(rec.data() + 5, &dlci, 2);
  return rec;
}

class TableTest : public ValidTest {
 protected:
  // The base class sets up first, then the ports are staged, then the mapping that a static route
  // over X.25 port 3 needs. Without that mapping the IpStaticRoute row could not accept port 3.
  void SetUp() override {
    ValidTest::SetUp();
    StageMixedUnit();
    TIpX25ARP arp = {};
    Set(arp.Port, "3");
    Set(arp.DTEAddr, "31100001");
    Set(arp.IpAddr, "10.1.1.9");
    PUTIPX25ARP(1, &arp);
  }
};

// Runs each table against each probe port with a DLCI of 100, which is in range, so the port alone
// decides the result.
TEST_F(TableTest, PortTestsAcceptTheirPortsOnly) {
  for (const PortTable &t : kPortTables) {
    for (const char *port : kProbes) {
      std::vector<uint8_t> rec = Record(t, port, 100);
      // A marker that must survive a passing call, which shows that a validator writes to the
      // buffer only when it reports a fault.
      strcpy(diag_, "untouched");
      int ok = t.run(1, rec.data(), diag_);
      EXPECT_EQ(ok, Listed(t.accepted, port) ? 1 : 0)
          << t.name << " port " << port << ": " << diag_;
      if (ok) {
        EXPECT_STREQ(diag_, "untouched") << t.name;
      }
    }
    // Port 7 is not staged and stands in none of the accepted lists, so each table has to answer
    // with its port message.
    std::vector<uint8_t> rec = Record(t, "7", 100);
    t.run(1, rec.data(), diag_);
    EXPECT_STREQ(diag_, t.portMsg) << t.name;
  }
}

// Uses 15, one below the lowest legal DLCI, on the ports that a table accepts. A port in
// dlciTested must then fail with the DLCI message, and another accepted port must pass in spite of
// the bad value.
TEST_F(TableTest, DlciTestsSkipTheirPortsOnly) {
  for (const PortTable &t : kPortTables) {
    for (const char *port : kProbes) {
      // A refused port would fail on the port test and say nothing about the DLCI.
      if (!Listed(t.accepted, port)) continue;
      std::vector<uint8_t> rec = Record(t, port, 15);
      int ok = t.run(1, rec.data(), diag_);
      bool tested = Listed(t.dlciTested, port);
      EXPECT_EQ(ok, tested ? 0 : 1) << t.name << " port " << port;
      if (tested) {
        EXPECT_STREQ(diag_, t.dlciMsg) << t.name << " " << port;
      }
    }
    /* DLCIs at both ends of the range pass. */
    for (uint16_t dlci : {16, 1023}) {
      // Port 1 is accepted by each table but IpX25ARP, whose list starts with 3.
      std::vector<uint8_t> rec =
          Record(t, t.accepted[0] == '3' ? "3" : "1", dlci);
      EXPECT_EQ(t.run(1, rec.data(), diag_), 1) << t.name << " " << diag_;
    }
  }
}

// With the first release flag at 0, a record with an empty port name and one for the unstaged port
// 7 both pass, although PortTestsAcceptTheirPortsOnly sees port 7 refused by the same validator.
TEST_F(TableTest, BeforeReleaseFiveEveryPortIsADialBackupPort) {
  validtest::SetReleaseFlags(0, 1);
  TLlc2Bridging e[2] = {};
  Set(e[0].Port, "");
  e[0].Dlci = 100;
  Set(e[1].Port, "7");
  e[1].Dlci = 100;
  EXPECT_EQ(ValidLlc2Bridging(2, e, diag_), 1);
  // The first entry still holds 100, so the failure also shows that the validator goes on to the
  // second entry.
  e[1].Dlci = 15; /* and its DLCI is tested */
  EXPECT_EQ(ValidLlc2Bridging(2, e, diag_), 0);
}

// Faults are placed behind good entries and in two entries at once, so the message tells which of
// them was found first.
TEST_F(TableTest, EmptyTablePassesAndTheFirstFailingEntryIsReported) {
  strcpy(diag_, "untouched");
  // With a count of 0 the pointer must not be followed, which is why null can be given.
  EXPECT_EQ(ValidIpSubnetMask(0, nullptr, diag_), 1);
  EXPECT_STREQ(diag_, "untouched");
  TIpSubnetMask m[4] = {};
  for (TIpSubnetMask &e : m) {
    Set(e.IpAddr1, "10.0.0.1");
    Set(e.IpAddr2, "10.0.0.2");
    Set(e.SubnetMask, "255.0.0.0");
  }
  Set(m[2].IpAddr2, "10.0.0.300");
  Set(m[3].IpAddr1, "bad");
  EXPECT_EQ(ValidIpSubnetMask(4, m, diag_), 0);
  EXPECT_STREQ(diag_, "Illegal IP Address 10.0.0.300 in IP Subnet Masks");
  // The address is mended so that the mask becomes the fault of entry 2. Its last part, 256, is
  // one above the highest value.
  Set(m[2].IpAddr2, "10.0.0.3");
  Set(m[2].SubnetMask, "255.0.0.256");
  m[3] = m[2];
  // Passes a count of 3 for an array of 4, so entry 2 is the last one looked at.
  EXPECT_EQ(ValidIpSubnetMask(3, m, diag_), 0);
  EXPECT_STREQ(diag_, "Illegal Subnet Mask 255.0.0.256 in IP Subnet Masks");
}

// The limit for port 1 works out at 64, both for each size and for their sum.
TEST_F(TableTest, ExcessBurstAgainstThePortSpeed) {
  struct Case {
    uint16_t cbs, ebs;
    const char *msg; /* null: passes */
  };
  // 65 + 0 and 1 + 65 also exceed the limit as sums, yet the messages name a single size, so each
  // size is judged before the sum. 64 + 1 = 65 passes the single tests and fails as a sum, while
  // 32 + 32 = 64 is just allowed. The committed size must be at least 1, but the excess size may
  // be 0.
  const Case cases[] = {
      {0, 0, "Illegal Committed Burst Size in Excess Burst Overrides."},
      {65, 0, "Illegal Committed Burst Size in Excess Burst Overrides."},
      {1, 65, "Illegal Excess Burst Size in Excess Burst Overrides."},
      {64, 1, "Committed plus Excess Burst Sizes exceed max port speed."},
      {32, 32, nullptr},
      {64, 0, nullptr},
  };
  for (const Case &c : cases) {
    TExcessBurstControl e = {};
    Set(e.Port, "1");
    e.Dlci = 100;
    e.cbs = c.cbs;
    e.ebs = c.ebs;
    EXPECT_EQ(ValidExcessBurstControl(1, &e, diag_), c.msg ? 0 : 1)
        << c.cbs << "+" << c.ebs;
    if (c.msg) {
      EXPECT_STREQ(diag_, c.msg);
    }
  }
}

// One route is followed through the conditions for X.25: the code version must support it, and the
// port must have an IP address and a mapping.
TEST_F(TableTest, StaticRoutesThroughX25) {
  TIpStaticRoute r = {};
  FillRoute(reinterpret_cast<uint8_t *>(&r));
  Set(r.Port, "3");
  r.Dlci = 5; /* not tested on X.25 */
  EXPECT_EQ(ValidIpStaticRoutes(1, &r, diag_), 1) << diag_;

  // Only the second flag is cleared. The port and the record are the ones that have just passed,
  // so the refusal comes from the code version.
  validtest::SetReleaseFlags(1, 0);
  EXPECT_EQ(ValidIpStaticRoutes(1, &r, diag_), 0);
  EXPECT_STREQ(diag_,
               "Port 3: X.25 is not suppported in IP Static Routes in this "
               "Code Version");
  /* The code version is judged before the port's own IP address. */
  Set(r.Port, "4");
  EXPECT_EQ(ValidIpStaticRoutes(1, &r, diag_), 0);
  EXPECT_STREQ(diag_,
               "Port 4: X.25 is not suppported in IP Static Routes in this "
               "Code Version");
  // The flag is set again, since the version message would otherwise hide the missing address
  // tested next.
  validtest::SetReleaseFlags(1, 1);

  /* Port 4 is X.25 without an IP address, and has no mapping. */
  Set(r.Port, "4");
  EXPECT_EQ(ValidIpStaticRoutes(1, &r, diag_), 0);
  EXPECT_STREQ(diag_, "Port 4: Used in IP Static Route needs valid IP address");
}

// Uses ValidTest and not TableTest, whose SetUp would already have staged a mapping for port 3.
TEST_F(ValidTest, StaticRouteNeedsTheMappingOfItsPort) {
  StagePorts({{3, "XDTE", "19.2", "10.1.1.1", "255.255.255.0"}});
  // The entry for port 3 comes last, so the count given to PUTIPX25ARP decides whether it is
  // staged. The entries hold nothing but a port, which is all this test of the route needs to
  // find.
  TIpX25ARP arp[3] = {};
  Set(arp[0].Port, "1");
  Set(arp[1].Port, "4");
  Set(arp[2].Port, "3");
  TIpStaticRoute r = {};
  FillRoute(reinterpret_cast<uint8_t *>(&r));
  Set(r.Port, "3");
  // Stages the mappings of ports 1 and 4. The table is not empty, so the route fails because no
  // entry matches its own port.
  PUTIPX25ARP(2, arp);
  EXPECT_EQ(ValidIpStaticRoutes(1, &r, diag_), 0);
  EXPECT_STREQ(diag_,
               "Port 3: IP Static Route thru X.25 needs entry in IP-DTE "
               "Mapping Table");
  PUTIPX25ARP(3, arp);
  EXPECT_EQ(ValidIpStaticRoutes(1, &r, diag_), 1) << diag_;
}

TEST_F(ValidTest, StaticRouteOnAnX25PortWithoutAPortEntry) {
  /* The port table knows X.25 port 3, but no staged entry is named "3". */
  StagePorts({{3, "XDTE", "19.2", "10.1.1.1", "255.255.255.0"}});
  // Changed after StagePorts, so the port's name no longer matches while its id and type stay as
  // staged.
  CopyText(Staging().Unit()->ports[0].portname, "03");
  TIpStaticRoute r = {};
  FillRoute(reinterpret_cast<uint8_t *>(&r));
  Set(r.Port, "3");
  // Confirms the setup: the lookup by name finds nothing. The validator has to treat a missing
  // record like a port without an address instead of reading through the null pointer.
  EXPECT_EQ(GetPortRecord("3"), nullptr);
  EXPECT_EQ(ValidIpStaticRoutes(1, &r, diag_), 0);
  EXPECT_STREQ(diag_, "Port 3: Used in IP Static Route needs valid IP address");
}

// Runs on the LAN, where the DLCI is not tested and may stay 0, so the addresses are the one
// possible cause of a failure.
TEST_F(TableTest, StaticRouteAddresses) {
  struct Case {
    const char *ip, *mask, *hop, *msg;
  };
  // Each case spoils a single field: an address with three parts, an empty mask, and a next hop
  // that is not a number.
  const Case cases[] = {
      {"10.2.0", "255.255.0.0", "10.1.1.2",
       "Illegal IP Address in IP Static Routes"},
      {"10.2.0.0", "", "10.1.1.2", "Illegal Network Mask in IP Static Routes"},
      {"10.2.0.0", "255.255.0.0", "x",
       "Illegal Next Hop IP Address in IP Static Routes"},
  };
  for (const Case &c : cases) {
    TIpStaticRoute r = {};
    Set(r.Port, "LAN");
    Set(r.IpAddr, c.ip);
    Set(r.NetMask, c.mask);
    Set(r.NextHop, c.hop);
    EXPECT_EQ(ValidIpStaticRoutes(1, &r, diag_), 0);
    EXPECT_STREQ(diag_, c.msg);
  }
}

// Starts from a static SAP record that passes on port 2 and changes one field per case, so the
// message must name that field along with the port and DLCI.
TEST_F(TableTest, IpxFieldsInOrder) {
  TIpxStaticSaps s = {};
  FillIpxSap(reinterpret_cast<uint8_t *>(&s));
  Set(s.Port, "2");
  s.Dlci = 100;
  struct Case {
    // Points into the record s. The loop uses it just to work out where the field lies, and leaves
    // s unchanged.
    char *field;
    size_t size;
    const char *value, *msg;
  };
  // Hops are read as hexadecimal: "10" means 16 and is refused, while "F" means 15, the highest
  // value allowed. "0" passes, so a count of zero is not confused with an empty field.
  const Case cases[] = {
      {s.NwNumber, sizeof s.NwNumber, "",
       "Undefined IPX Network Number in IPX Static Saps for port 2 DLCI 100"},
      {s.Service, sizeof s.Service, "",
       "Undefined Service in IPX Static Saps for port 2 DLCI 100"},
      {s.FRNwNumber, sizeof s.FRNwNumber, "",
       "Undefined Forwarding Router Network Number in IPX Static Saps for port "
       "2 DLCI 100"},
      {s.FRNwAddr, sizeof s.FRNwAddr, "",
       "Undefined Forwarding Router Network Address in IPX Static Saps for "
       "port 2 DLCI 100"},
      {s.Socket, sizeof s.Socket, "",
       "Undefined Socket Number in IPX Static Saps for port 2 DLCI 100"},
      {s.Hops, sizeof s.Hops, "",
       "Undefined Number of Hops in IPX Static Saps for port 2 DLCI 100"},
      {s.Hops, sizeof s.Hops, "10",
       "Illegal Number of Hops in IPX Static Saps for port 2 DLCI 100 -- must "
       "be 0-15"},
      {s.Hops, sizeof s.Hops, "-1",
       "Illegal Number of Hops in IPX Static Saps for port 2 DLCI 100 -- must "
       "be 0-15"},
      {s.Hops, sizeof s.Hops, "F", nullptr},
      {s.Hops, sizeof s.Hops, "0", nullptr},
  };
  for (const Case &c : cases) {
    // A fresh copy for each case, so the blank left by one case cannot cause the failure of the
    // next.
    TIpxStaticSaps e = s;
    // The distance of the field from the start of s is applied to e, which gives the same field in
    // the copy.
    char *f =
        reinterpret_cast<char *>(&e) + (c.field - reinterpret_cast<char *>(&s));
    // Cleared over its full width and then filled up to size - 1, so no old characters remain and
    // the text stays terminated. An empty value simply blanks the field.
    memset(f, 0, c.size);
    strncpy(f, c.value, c.size - 1);
    EXPECT_EQ(ValidIpxStaticSaps(1, &e, diag_), c.msg ? 0 : 1) << c.value;
    if (c.msg) {
      EXPECT_STREQ(diag_, c.msg);
    }
  }
}

// Three tables are tried with different spellings of zero: "0000", "0" and "00".
TEST_F(TableTest, ZeroIpxNetworkNumbersFailOnLanPortsOnly) {
  TIpxNetworkNumber n = {};
  Set(n.NwNumber, "0000");
  Set(n.Port, "1");
  n.Dlci = 100;
  EXPECT_EQ(ValidIpxNetworkNumber(1, &n, diag_), 1);
  // Same number, another port: "0000" has just passed on port 1, so the LAN is what makes it a
  // fault.
  Set(n.Port, "LAN");
  EXPECT_EQ(ValidIpxNetworkNumber(1, &n, diag_), 0);
  EXPECT_STREQ(diag_, "IPX Network Number for LAN port must be non-zero");
  Set(n.NwNumber, "xyz"); /* no hexadecimal digit reads as zero */
  EXPECT_EQ(ValidIpxNetworkNumber(1, &n, diag_), 0);

  TIpxStaticRoutes r = {};
  FillIpxRoute(reinterpret_cast<uint8_t *>(&r));
  // In small letters on purpose, as the port must be recognised as the LAN in either case.
  Set(r.Port, "lan");
  Set(r.NwNumber, "0");
  EXPECT_EQ(ValidIpxStaticRoutes(1, &r, diag_), 0);
  EXPECT_STREQ(diag_,
               "IPX Network Number in IPX Static Routes for LAN port must be "
               "non-zero");

  TIpxStaticSaps s = {};
  FillIpxSap(reinterpret_cast<uint8_t *>(&s));
  Set(s.Port, "LAN");
  Set(s.NwNumber, "00");
  EXPECT_EQ(ValidIpxStaticSaps(1, &s, diag_), 0);
  EXPECT_STREQ(diag_,
               "IPX Network Number in IPX Static Saps for LAN port must be "
               "non-zero");
}

// Both records sit on port 1 with DLCI 16, the lowest legal value, so they get past the port and
// DLCI tests and fail on the one field that is emptied.
TEST_F(TableTest, SapControlAndRoutesNameTheirMissingField) {
  TIpxSapsControl c = {};
  FillSapCtl(reinterpret_cast<uint8_t *>(&c));
  Set(c.Port, "1");
  c.Dlci = 16;
  // A zero in the first byte is enough to make the text empty.
  c.ServerNwAddr[0] = '\0';
  EXPECT_EQ(ValidIpxSapsControl(1, &c, diag_), 0);
  EXPECT_STREQ(diag_,
               "Undefined Server Network Address in IPX SAP Control for port 1 "
               "DLCI 16");
  TIpxStaticRoutes r = {};
  FillIpxRoute(reinterpret_cast<uint8_t *>(&r));
  Set(r.Port, "1");
  r.Dlci = 16;
  r.FRNwAddr[0] = '\0';
  EXPECT_EQ(ValidIpxStaticRoutes(1, &r, diag_), 0);
  EXPECT_STREQ(diag_,
               "Undefined Forwarding Router Network Address in IPX Static "
               "Routes for port 1 DLCI 16");
}

// The record called good passes first, with its priority left at 0, so each failure below comes
// from the field that the case spoils.
TEST_F(TableTest, BridgedPriorityMacsAndSaps) {
  TBridgedLlc2Priority good = {};
  Set(good.Mac1, "400000000001");
  good.Sap1 = 4;
  Set(good.Mac2, "400000000002");
  good.Sap2 = 8;
  EXPECT_EQ(ValidBridgedLlc2Priority(1, &good, diag_), 1);
  struct Case {
    void (*spoil)(TBridgedLlc2Priority &);
    const char *msg;
  };
  // Mac1 loses a digit and has eleven, and Mac2 ends in G, which is not hexadecimal. SAP 0xFC is
  // refused although it is a multiple of 4 like the accepted 4 and 8; SAP 2 is not one.
  const Case cases[] = {
      {[](TBridgedLlc2Priority &e) { Set(e.Mac1, "40000000000"); },
       "Illegal MAC Address in Bridged SNA/LLC2 Priority (MAC1)"},
      {[](TBridgedLlc2Priority &e) { e.Sap1 = 0xFC; },
       "Illegal SAP 1 in Bridged SNA/LLC2 Priority"},
      {[](TBridgedLlc2Priority &e) { Set(e.Mac2, "40000000000G"); },
       "Illegal MAC Address in Bridged SNA/LLC2 Priority (MAC2)"},
      {[](TBridgedLlc2Priority &e) { e.Sap2 = 2; },
       "Illegal SAP 2 in Bridged SNA/LLC2 Priority"},
  };
  for (const Case &c : cases) {
    TBridgedLlc2Priority e = good;
    c.spoil(e);
    EXPECT_EQ(ValidBridgedLlc2Priority(1, &e, diag_), 0);
    EXPECT_STREQ(diag_, c.msg);
  }
}

// A plain TEST, because the pattern check depends on its arguments and needs no staged unit.
TEST(WildcardMac, PatternsInBothForms) {
  struct Case {
    uint8_t format;
    const char *text;
    int ok;
  };
  // The format decides which bit of the first byte must be clear. In form 0 it is the highest: 7f
  // passes and 80 fails. In form 1 it is the lowest: 02 and 0E pass, 01 fails. A text needs
  // exactly twelve digits or wildcards, so eleven and thirteen fail. All zeros fail in both forms,
  // though a pattern of twelve wildcards passes. Form 2 is refused even with a text that form 0
  // accepts.
  const Case cases[] = {
      {0, "????????????", 1},  {0, "000000000000", 0}, {0, "400000000001", 1},
      {0, "800000000001", 0},  {0, "7fffffffffff", 1}, {0, "40000000000", 0},
      {0, "4000000000011", 0}, {0, "40000000000G", 0}, {0, "", 0},
      {1, "020000000001", 1},  {1, "010000000001", 0}, {1, "0E0000000001", 1},
      {1, "8?0000000001", 1},  {1, "000000000000", 0}, {2, "400000000001", 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ValidMACAddrWWildCard(c.format, c.text), c.ok)
        << +c.format << " " << c.text;
  EXPECT_EQ(ValidMACAddrWWildCard(0, nullptr), 0);
  EXPECT_EQ(IsHexDigitOrWildCard('?'), 1);
  EXPECT_EQ(IsHexDigitOrWildCard('g'), 0);
  // The end of a text must not count as a digit, or a short pattern could be read past its end.
  EXPECT_EQ(IsHexDigitOrWildCard('\0'), 0);
}

// Both patterns have twelve valid characters and fail by value: a first digit of 8 is refused in
// form 0, and so is an address of all zeros. The two messages differ in the quoted pattern and the
// table name at the end.
TEST_F(TableTest, MacFilterTablesQuoteThePattern) {
  TFilterMacAddress f = {};
  Set(f.SrcMac, "8000000000??");
  EXPECT_EQ(ValidFilterMacAddress(1, &f, diag_), 0);
  EXPECT_STREQ(diag_,
               "Filters: Source MAC Address: Illegal MAC Address 8000000000?? "
               "in FilterMacAddress");
  TForwardMacAddress w = {};
  Set(w.FwdMac, "000000000000");
  EXPECT_EQ(ValidForwardMacAddress(1, &w, diag_), 0);
  EXPECT_STREQ(diag_,
               "Filters: Source MAC Address: Illegal MAC Address 000000000000 "
               "in ForwardMacAddress");
}

TEST_F(TableTest, IpX25ArpGatewayAddress) {
  TIpX25ARP a = {};
  Set(a.Port, "3");
  // Three parts instead of four. The port is a good one, so the address is what fails, and the
  // message quotes both.
  Set(a.IpAddr, "10.1.1");
  EXPECT_EQ(ValidIpX25ARP(1, &a, diag_), 0);
  EXPECT_STREQ(diag_, "Illegal IP Default Gateway Address 10.1.1 for port 3");
}

// Looks up ports by name after restaging a LAN port and a frame relay port with id 10, which is
// found as "wan1".
TEST_F(TableTest, PortHelpersCompareInAnyCase) {
  StagePorts({{0, "TKR"}, {10, "XFR", "64.0"}});
  ASSERT_NE(GetPortRecord("wan1"), nullptr);
  EXPECT_EQ(GetPortRecord("wan1")->PortID, 10);
  EXPECT_NE(GetPortRecord("lan"), nullptr);
  // A name that merely starts with LAN must not match, so the lookup compares whole names.
  EXPECT_EQ(GetPortRecord("LANX"), nullptr);
  EXPECT_EQ(GetPortRecord(nullptr), nullptr);
  // SetUp staged a mapping for port 3 and none for port 4.
  EXPECT_EQ(portHasIpAndEntryInIpX25Arp("3"), 1);
  EXPECT_EQ(portHasIpAndEntryInIpX25Arp("4"), 0);
}

// Tables are put into the staging area one after the other, and each new fault must change the
// message according to the validator's order, not the order of staging.
TEST_F(TableTest, StagedTablesRunInOrderUntilTheFirstFault) {
  // The unit from SetUp passes as it is, so the failures below come from the tables added here.
  EXPECT_EQ(ValidateOverrideTables(diag_), 1);
  /* A faulty BPDU entry and a faulty LLC2 entry: LLC2 is tested first. */
  TBpduControl b = {};
  Set(b.Port, "7");
  PUTBPDUCONTROL(1, &b);
  EXPECT_EQ(ValidateOverrideTables(diag_), 0);
  EXPECT_STREQ(diag_,
               "Port 7: Illegal port in BPDU Filter Overrides - only Frame "
               "Relay, Dial Backup, or LAN allowed");
  // Staged after the BPDU table, which stays faulty. That the message changes to LLC2 shows that
  // this table is tested earlier.
  TLlc2TarnManBridging l = {};
  Set(l.Port, "7");
  PUTLLC2TARNMANBRIDGING(1, &l);
  EXPECT_EQ(ValidateOverrideTables(diag_), 0);
  EXPECT_STREQ(diag_,
               "Port 7: Illegal port in LLC2 Tarn/Manager Bridging Overrides - "
               "only Frame Relay, Dial Backup, or LAN allowed");
}

// The message must hold four X characters, so the validator limits how much of the field it copies
// and does not rely on a terminator.
TEST_F(TableTest, LongPortTextIsQuotedCutToItsWidth) {
  // The whole record is filled, which leaves no zero byte behind the port where a search for the
  // end of the text could stop.
  TBpduControl b;
  memset(&b, 'X', sizeof b); /* an unterminated port field */
  EXPECT_EQ(ValidBpduControl(1, &b, diag_), 0);
  EXPECT_STREQ(diag_,
               "Port XXXX: Illegal port in BPDU Filter Overrides - only Frame "
               "Relay, Dial Backup, or LAN allowed");
}

}  // namespace
