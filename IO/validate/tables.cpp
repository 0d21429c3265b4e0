/*
 * This file contains the validators of the twenty override tables (see
 * tables.h).
 *
 * Each table is one row of kTableRules: the ports it accepts, the ports
 * on which its DLCI is not tested, its two messages, the tests of its
 * other fields (rows of FieldTest) and, for the two tables that need more,
 * a function of its own. One walk (RunTable) applies a row to a staged
 * array, read record by record from its bytes:
 *   1. the port test (records with a port hold it at offset 0),
 *   2. the table's own tests that come before the DLCI (IP static routes),
 *   3. the DLCI test (records with a DLCI hold it at offset 5),
 *   4. the field tests, then the table's own tests after them.
 * Layout of the divisions: port words; field tests; the two tables' own
 * tests; the table rows; the walk; the validators; the four helpers.
 */
#include "validate/tables.h"

#include <stddef.h>
#include <string.h>
#include <strings.h>

#include <string>
#include <string_view>

#include "QVUTILL.h"
#include "lib/state.h"
#include "ovr/ovrtables.h"
#include "text/fieldtext.h"
#include "validate/errmsgs.h"
#include "validate/predicates.h"
#include "validate/release.h"
#include "validate/validparm.h"

namespace {

/* ---- Port words ---- */

/* What a port text of a record is; a text may be several at once. */
enum PortKind : uint8_t {
  // Each kind has its own bit, so one byte can hold a set of them, and a single & tells whether a
  // port's kinds and a rule's kinds meet.
  kLan = 1,
  kFrameRelay = 2,
  kDialBackup = 4,
  kX25 = 8,
  kCom2 = 16,
};

/* Where the port and DLCI of a record with them lie. */
constexpr size_t kPortOffset = 0;
// Five bytes hold four characters and a terminator, and the DLCI follows directly at offset 5.
constexpr size_t kPortWidth = 5;
constexpr size_t kDlciOffset = 5;

/* The port text of a record, terminated. */
struct PortText {
  char text[kPortWidth];
};

// Copies at most four characters and adds the terminator itself, so the result is a proper string
// even when the record's five bytes contain no zero. A fifth character is dropped.
PortText PortOf(const uint8_t *rec) {
  PortText p;
  size_t n = strnlen(reinterpret_cast<const char *>(rec + kPortOffset),
                     kPortWidth - 1);
  memcpy(p.text, rec + kPortOffset, n);
  p.text[n] = '\0';
  return p;
}

uint16_t DlciOf(const uint8_t *rec) {
  uint16_t dlci;
  // The offset is odd, so the two bytes are copied out instead of being read through a uint16_t
  // pointer, which could be misaligned. They are taken in the byte order of the host.
  memcpy(&dlci, rec + kDlciOffset, sizeof dlci);
  return dlci;
}

bool IsLanPort(const char *port) {
  return StartsWithNoCase(port, "LAN");
}

// Collects every kind that fits the text, combining tests on the text itself with lookups in the
// staged port table. The result therefore depends on the staged unit and on the release flags,
// which must be set before a table is walked. A text that fits nothing gives 0 and fails every
// port test.
uint8_t KindsOf(const char *port) {
  uint8_t k = 0;
  if (IsLanPort(port)) k |= kLan;
  if (StartsWithNoCase(port, "CM2")) k |= kCom2;
  if (validFrameRelayPort(port)) k |= kFrameRelay;
  // While R5_or_later is 0 this holds for every text, so each port then carries kDialBackup and
  // passes the port test of any table that accepts that kind. From release 5 on, a text beginning
  // "None" carries it too.
  if (validDialBackupPort(port)) k |= kDialBackup;
  if (validX25Port(port)) k |= kX25;
  return k;
}

/* ---- Field tests ---- */

enum class FieldCheck : uint8_t {
  Defined,      /* the text is not empty */
  NonZeroOnLan, /* on a LAN port, the text read as hexadecimal is not 0 */
  Hops,         /* read as hexadecimal (32-bit), 0 to 15 */
  IpAddr,       /* VALIDIPADDR */
  TokenRingMac, /* VALIDMACADDR in format 0 */
  WildcardMac,  /* ValidMACAddrWWildCard in format 0 */
  Sap,          /* validSAP of a byte */
};

/* What the message's placeholders take. */
enum class Args : uint8_t {
  None,      /* no placeholder */
  PortDlci,  /* %s the Port, %d the Dlci */
  Field,     /* %s the field */
  FieldPort, /* %s the field, %s the Port */
};

// One test of one field. The rows of an array run from first to last and the first failure ends
// the entry, so the row order decides which message the user sees.
struct FieldTest {
  uint16_t offset, width; /* the field in the record */
  FieldCheck check;
  // Must agree with the placeholders in msg, in number, type and order, because msg itself is used
  // as the format string for every value but None.
  Args args;
  const char *msg;
};

// Expands to two initializers, the offset and the width, which fill the first two members of a
// FieldTest. The null pointer is never followed, since sizeof does not evaluate its operand.
#define FIELD_OF(Rec, f) \
  static_cast<uint16_t>(offsetof(Rec, f)), sizeof(((Rec *)nullptr)->f)

/* Largest hop count of a static SAP. */
constexpr int32_t kMaxHops = 15;

/* The field's text, terminated within its width. */
std::string FieldString(const uint8_t *rec, const FieldTest &t) {
  const char *f = reinterpret_cast<const char *>(rec + t.offset);
  // The search for the end stops at the field's width, so a field filled to its last byte does not
  // run into the next one.
  return std::string(f, strnlen(f, t.width));
}

// Runs one check and returns true when the field is acceptable. It writes no message; EntryPasses
// calls FieldFault for that. The port matters to NonZeroOnLan alone.
bool FieldPasses(const uint8_t *rec, const FieldTest &t, const char *port) {
  // A SAP is a raw byte in the record and not text, so no string is made of it.
  std::string v =
      t.check == FieldCheck::Sap ? std::string() : FieldString(rec, t);
  switch (t.check) {
    case FieldCheck::Defined:
      return !v.empty();
    case FieldCheck::NonZeroOnLan:
      // Off the LAN the test passes whatever the field holds, zero included.
      return !IsLanPort(port) || Htoi32(v.c_str()) != 0;
    case FieldCheck::Hops: {
      int32_t hops = Htoi32(v.c_str());
      // The text is hexadecimal, so "F" is 15 and passes, while "10" is 16 and fails. The lower
      // bound rejects a text that reads as a negative number.
      return hops >= 0 && hops <= kMaxHops;
    }
    case FieldCheck::IpAddr:
      return VALIDIPADDR(v.c_str()) != 0;
    case FieldCheck::TokenRingMac:
      return VALIDMACADDR(0, v.c_str()) != 0;
    case FieldCheck::WildcardMac:
      return ValidMACAddrWWildCard(0, v.c_str()) != 0;
    case FieldCheck::Sap:
      return validSAP(rec[t.offset]) != 0;
  }
  // Reached only by a check value without a case above; such a row fails instead of passing
  // unnoticed.
  return false;
}

void FieldFault(const uint8_t *rec, const FieldTest &t, const char *port,
                uint16_t dlci, char *DiagStr) {
  // Picks the arguments in the order in which the message's placeholders take them. The field text
  // is read from the record again, so the message shows what was tested.
  switch (t.args) {
    case Args::None:
      // A text without placeholders goes through "%s", so that a percent sign in it would be
      // printed as it stands.
      DiagFormat(DiagStr, "%s", t.msg);
      break;
    case Args::PortDlci:
      DiagFormat(DiagStr, t.msg, port, static_cast<int>(dlci));
      break;
    case Args::Field:
      DiagFormat(DiagStr, t.msg, FieldString(rec, t).c_str());
      break;
    case Args::FieldPort:
      DiagFormat(DiagStr, t.msg, FieldString(rec, t).c_str(), port);
      break;
  }
}

/* ---- The tables' own tests ---- */

/* Burst sizes against the speed of the port. */
int ExcessBurstTests(const uint8_t *rec, char *DiagStr) {
  TExcessBurstControl e;
  memcpy(&e, rec, sizeof e);
  // The speed is 0 when the staged unit has no port of that number or its speed text is not
  // positive. Any committed size of 1 or more then exceeds it, and the entry fails with the first
  // message.
  unsigned speed = GetPortSpeed(PortOf(rec).text);
  const char *fault = nullptr;
  // Each size is compared alone before the sum, so the sum's message appears only when both fit by
  // themselves. With a speed of 64, sizes 48 and 16 pass, 48 and 17 make 65 and fail on the sum,
  // and a committed size of 65 fails here. The sum is formed in 32 bits.
  if (e.cbs < 1 || e.cbs > speed)
    fault = "Illegal Committed Burst Size in Excess Burst Overrides.";
  else if (e.ebs > speed)
    fault = "Illegal Excess Burst Size in Excess Burst Overrides.";
  else if (uint32_t(e.cbs) + uint32_t(e.ebs) > speed)
    fault = "Committed plus Excess Burst Sizes exceed max port speed.";
  if (!fault) return 1;
  DiagFormat(DiagStr, "%s", fault);
  return 0;
}

/* A static route through an X.25 port: the code version, the port's own
 * IP address and its IP-to-X.25 mapping. */
int IpStaticRouteX25Tests(const uint8_t *rec, char *DiagStr) {
  PortText port = PortOf(rec);
  // Routes through other ports have nothing to prove here and go on to the DLCI and field tests.
  if (!validX25Port(port.text)) return 1;
  const char *fault = nullptr;
  // The code version is asked first, because on a version without this feature the address and
  // mapping lookups would not matter.
  if (!R6plus_or_later) {
    fault =
        "Port %s: X.25 is not suppported in IP Static Routes in this Code "
        "Version";
  } else {
    /* A port the staged entries do not name has no IP address either. */
    const TPortField *p = GetPortRecord(port.text);
    // The pointer is tested before ipa is read through it. GetPortRecord finds the port by its
    // name, whereas validX25Port above went by its number. The ARP table is consulted only once
    // the port has a valid address.
    if (!p || !VALIDIPADDR(Quote(p->ipa).c_str()))
      fault = "Port %s: Used in IP Static Route needs valid IP address";
    else if (!portHasIpAndEntryInIpX25Arp(port.text))
      fault =
          "Port %s: IP Static Route thru X.25 needs entry in IP-DTE Mapping "
          "Table";
  }
  if (!fault) return 1;
  // The three messages serve as format strings, and each takes the port as its one %s.
  DiagFormat(DiagStr, fault, port.text);
  return 0;
}

/* ---- The table rows ---- */

#define TESTS(a) a, sizeof(a) / sizeof((a)[0])

// These run after IpStaticRouteX25Tests and the DLCI test, so a fault in an address is reported
// only for an entry whose port and DLCI have passed.
const FieldTest kIpStaticRouteTests[] = {
    {FIELD_OF(TIpStaticRoute, IpAddr), FieldCheck::IpAddr, Args::None,
     "Illegal IP Address in IP Static Routes"},
    {FIELD_OF(TIpStaticRoute, NetMask), FieldCheck::IpAddr, Args::None,
     "Illegal Network Mask in IP Static Routes"},
    {FIELD_OF(TIpStaticRoute, NextHop), FieldCheck::IpAddr, Args::None,
     "Illegal Next Hop IP Address in IP Static Routes"},
};

// This table has no port, so its entries go straight to these rows. The first MAC and SAP are
// tested before the second pair, and each has its own message to tell the user which one is wrong.
const FieldTest kBridgedLlc2PriorityTests[] = {
    {FIELD_OF(TBridgedLlc2Priority, Mac1), FieldCheck::TokenRingMac, Args::None,
     "Illegal MAC Address in Bridged SNA/LLC2 Priority (MAC1)"},
    {FIELD_OF(TBridgedLlc2Priority, Sap1), FieldCheck::Sap, Args::None,
     "Illegal SAP 1 in Bridged SNA/LLC2 Priority"},
    {FIELD_OF(TBridgedLlc2Priority, Mac2), FieldCheck::TokenRingMac, Args::None,
     "Illegal MAC Address in Bridged SNA/LLC2 Priority (MAC2)"},
    {FIELD_OF(TBridgedLlc2Priority, Sap2), FieldCheck::Sap, Args::None,
     "Illegal SAP 2 in Bridged SNA/LLC2 Priority"},
};

// The wildcard form lets "?" stand in for a digit, which the plain MAC check of the priority table
// is not asked to do.
const FieldTest kFilterMacAddressTests[] = {
    {FIELD_OF(TFilterMacAddress, SrcMac), FieldCheck::WildcardMac, Args::Field,
     "Filters: Source MAC Address: Illegal MAC Address %s in "
     "FilterMacAddress"},
};

// The same field is tested twice. Defined comes first so that an empty text is reported as
// undefined, and the zero test then sees only texts with something in them.
const FieldTest kIpxNetworkNumberTests[] = {
    {FIELD_OF(TIpxNetworkNumber, NwNumber), FieldCheck::Defined, Args::PortDlci,
     "Undefined IPX Network Number for port %s DLCI %d"},
    {FIELD_OF(TIpxNetworkNumber, NwNumber), FieldCheck::NonZeroOnLan,
     Args::None, "IPX Network Number for LAN port must be non-zero"},
};

// The zero rule applies to the network number alone; the forwarding router's number and address
// need only be present.
const FieldTest kIpxStaticRoutesTests[] = {
    {FIELD_OF(TIpxStaticRoutes, NwNumber), FieldCheck::Defined, Args::PortDlci,
     "Undefined IPX Network Number in IPX Static Routes for port %s DLCI %d"},
    {FIELD_OF(TIpxStaticRoutes, NwNumber), FieldCheck::NonZeroOnLan, Args::None,
     "IPX Network Number in IPX Static Routes for LAN port must be non-zero"},
    {FIELD_OF(TIpxStaticRoutes, FRNwNumber), FieldCheck::Defined,
     Args::PortDlci,
     "Undefined Forwarding Router Network Number in IPX Static Routes for "
     "port %s DLCI %d"},
    {FIELD_OF(TIpxStaticRoutes, FRNwAddr), FieldCheck::Defined, Args::PortDlci,
     "Undefined Forwarding Router Network Address in IPX Static Routes for "
     "port %s DLCI %d"},
};

// Hops is also tested twice: the range row relies on the Defined row before it to have caught the
// empty text, which would otherwise be judged as a number.
const FieldTest kIpxStaticSapsTests[] = {
    {FIELD_OF(TIpxStaticSaps, NwNumber), FieldCheck::Defined, Args::PortDlci,
     "Undefined IPX Network Number in IPX Static Saps for port %s DLCI %d"},
    {FIELD_OF(TIpxStaticSaps, NwNumber), FieldCheck::NonZeroOnLan, Args::None,
     "IPX Network Number in IPX Static Saps for LAN port must be non-zero"},
    {FIELD_OF(TIpxStaticSaps, Service), FieldCheck::Defined, Args::PortDlci,
     "Undefined Service in IPX Static Saps for port %s DLCI %d"},
    {FIELD_OF(TIpxStaticSaps, FRNwNumber), FieldCheck::Defined, Args::PortDlci,
     "Undefined Forwarding Router Network Number in IPX Static Saps for port "
     "%s DLCI %d"},
    {FIELD_OF(TIpxStaticSaps, FRNwAddr), FieldCheck::Defined, Args::PortDlci,
     "Undefined Forwarding Router Network Address in IPX Static Saps for "
     "port %s DLCI %d"},
    {FIELD_OF(TIpxStaticSaps, Socket), FieldCheck::Defined, Args::PortDlci,
     "Undefined Socket Number in IPX Static Saps for port %s DLCI %d"},
    {FIELD_OF(TIpxStaticSaps, Hops), FieldCheck::Defined, Args::PortDlci,
     "Undefined Number of Hops in IPX Static Saps for port %s DLCI %d"},
    {FIELD_OF(TIpxStaticSaps, Hops), FieldCheck::Hops, Args::PortDlci,
     "Illegal Number of Hops in IPX Static Saps for port %s DLCI %d -- must "
     "be 0-15"},
};

// Presence is the whole requirement here; the content of these fields is not looked at.
const FieldTest kIpxSapsControlTests[] = {
    {FIELD_OF(TIpxSapsControl, ServerNwNumber), FieldCheck::Defined,
     Args::PortDlci,
     "Undefined Server Network Number in IPX SAP Control for port %s DLCI "
     "%d"},
    {FIELD_OF(TIpxSapsControl, ServerNwAddr), FieldCheck::Defined,
     Args::PortDlci,
     "Undefined Server Network Address in IPX SAP Control for port %s DLCI "
     "%d"},
    {FIELD_OF(TIpxSapsControl, Service), FieldCheck::Defined, Args::PortDlci,
     "Undefined Service in IPX SAP Control for port %s DLCI %d"},
};

// Both addresses share one message, and the field text put into it tells them apart.
const FieldTest kIpSubnetMaskTests[] = {
    {FIELD_OF(TIpSubnetMask, IpAddr1), FieldCheck::IpAddr, Args::Field,
     "Illegal IP Address %s in IP Subnet Masks"},
    {FIELD_OF(TIpSubnetMask, IpAddr2), FieldCheck::IpAddr, Args::Field,
     "Illegal IP Address %s in IP Subnet Masks"},
    {FIELD_OF(TIpSubnetMask, SubnetMask), FieldCheck::IpAddr, Args::Field,
     "Illegal Subnet Mask %s in IP Subnet Masks"},
};

const FieldTest kForwardMacAddressTests[] = {
    {FIELD_OF(TForwardMacAddress, FwdMac), FieldCheck::WildcardMac, Args::Field,
     "Filters: Source MAC Address: Illegal MAC Address %s in "
     "ForwardMacAddress"},
};

// The message names the address first and the port second, which is the order FieldPort supplies.
const FieldTest kIpX25ARPTests[] = {
    {FIELD_OF(TIpX25ARP, IpAddr), FieldCheck::IpAddr, Args::FieldPort,
     "Illegal IP Default Gateway Address %s for port %s"},
};

/* One table's rules (see the file's opening comment). */
struct TableRule {
  // The key by which RuleOf finds the row and StagedTable finds the array.
  OvrTable table;
  // The step from one entry to the next. It must be the size of the record type that the table's
  // array holds, or every entry after the first is read from the wrong place.
  uint16_t recSize;
  // One shared bit is enough for a port to be accepted. With 0 the kinds are not worked out at
  // all, so dlciSkip has no effect in such a row.
  uint8_t ports;       /* accepted port kinds; 0: no port test */
  bool hasDlci;        /* the record has a DLCI that is tested */
  // Kinds for which the DLCI is not looked at, for example the LAN. One matching bit is enough,
  // even when the text has other kinds too.
  uint8_t dlciSkip;    /* port kinds on which any DLCI passes */
  const char *portMsg; /* %s the Port */
  const char *dlciMsg; /* %d the Dlci, or no placeholder */
  // Returns 1 to go on, or 0 after writing its message. It has the record but not the port text,
  // which it has to extract for itself. Null when the table has no such test.
  int (*beforeDlci)(const uint8_t *rec, char *DiagStr);
  const FieldTest *tests;
  // The TESTS macro supplies the array and this count together, so they cannot drift apart. A row
  // without field tests has nullptr and 0.
  size_t testCount;
  // Follows the same contract as beforeDlci, and its result becomes the result of the entry.
  int (*afterTests)(const uint8_t *rec, char *DiagStr);
};

constexpr uint8_t kLanFrDbu = kLan | kFrameRelay | kDialBackup;

/* The twenty tables in the order the validation tests them. */
const TableRule kTableRules[] = {
    {OvrTable::ExcessBurstControl, sizeof(TExcessBurstControl), kFrameRelay,
     true, 0,
     "Port %s: Illegal port in Excess Burst Overrides - only Frame Relay "
     "allowed",
     "Illegal DLCI in Excess Burst Overrides (must be 16 - 1023).", nullptr,
     nullptr, 0, ExcessBurstTests},
    {OvrTable::IpRipControl, sizeof(TIpRipControl), kLanFrDbu | kCom2, true,
     kLan | kCom2,
     "Port %s: Illegal port in IP RIP Overrides-only Frame Relay, LAN, Dial "
     "Backup, or COM2 allowed.",
     "Illegal DLCI in IP RIP Overrides (must be 16 - 1023).", nullptr, nullptr,
     0, nullptr},
    {OvrTable::IpStaticRoute, sizeof(TIpStaticRoute), kLanFrDbu | kX25 | kCom2,
     true, kLan | kCom2 | kX25,
     "Port %s: Illegal port in IP Static Routes - only Frame Relay, LAN, "
     "X.25, or COM2 allowed",
     "Illegal DLCI in IP Static Routes (must be 16 - 1023)",
     IpStaticRouteX25Tests, TESTS(kIpStaticRouteTests), nullptr},
    {OvrTable::IpBridgingControl, sizeof(TIpBridgingControl),
     kLan | kFrameRelay, true, kLan,
     "Port %s: Illegal port in Virtual-Port Specific IP Filters - only Frame "
     "Relay or LAN allowed.",
     "Illegal DLCI in Virtual-Port Specific IP Filters (must be 16 - 1023)",
     nullptr, nullptr, 0, nullptr},
    {OvrTable::IpxBridgingControl, sizeof(TIpxBridgingControl),
     kLan | kFrameRelay, true, kLan,
     "Port %s: Illegal port in IPX Bridging Overrides - only Frame Relay or "
     "LAN allowed",
     "Illegal DLCI in IPX bridging Overrides (must be 16 - 1023)", nullptr,
     nullptr, 0, nullptr},
    {OvrTable::FilterIpxSap, sizeof(TFilterIpxSap), kLanFrDbu, true, kLan,
     "Port %s: Illegal port in IPX SAP Filter Overrides - only Frame Relay or "
     "Dial Backup allowed",
     "Illegal DLCI in IPX SAP Filter Overrides (must be 16 - 1023)", nullptr,
     nullptr, 0, nullptr},
    {OvrTable::FilterIpxRip, sizeof(TFilterIpxRip), kLanFrDbu, true, kLan,
     "Port %s: Illegal port in IPX RIP Filter Overrides - only Frame Relay or "
     "Dial Backup allowed",
     "Illegal DLCI in IPX RIP Filter Overrides (must be 16 - 1023)", nullptr,
     nullptr, 0, nullptr},
    {OvrTable::BridgedLlc2Priority, sizeof(TBridgedLlc2Priority), 0, false, 0,
     nullptr, nullptr, nullptr, TESTS(kBridgedLlc2PriorityTests), nullptr},
    {OvrTable::FilterMacAddress, sizeof(TFilterMacAddress), 0, false, 0,
     nullptr, nullptr, nullptr, TESTS(kFilterMacAddressTests), nullptr},
    {OvrTable::Llc2Bridging, sizeof(TLlc2Bridging), kLanFrDbu, true, kLan,
     "Port %s: Illegal port in LLC2 Bridging Overrides - only Frame Relay, "
     "Dial Backup, or LAN allowed",
     "Illegal DLCI in LLC2 Bridging Overrides (must be 16 - 1023)", nullptr,
     nullptr, 0, nullptr},
    {OvrTable::Llc2TarnManBridging, sizeof(TLlc2TarnManBridging), kLanFrDbu,
     true, kLan,
     "Port %s: Illegal port in LLC2 Tarn/Manager Bridging Overrides - only "
     "Frame Relay, Dial Backup, or LAN allowed",
     "Illegal DLCI in LLC2 Tarn/Manager Bridging Overrides (must be 16 - "
     "1023)",
     nullptr, nullptr, 0, nullptr},
    {OvrTable::BpduControl, sizeof(TBpduControl), kLanFrDbu, true, kLan,
     "Port %s: Illegal port in BPDU Filter Overrides - only Frame Relay, Dial "
     "Backup, or LAN allowed",
     "Illegal DLCI in BPDU Filter Overrides (must be 16 - 1023)", nullptr,
     nullptr, 0, nullptr},
    {OvrTable::IpxNetworkNumber, sizeof(TIpxNetworkNumber), kLanFrDbu, true,
     kLan,
     "Port %s: Illegal port in IPX Network Number - only Frame Relay, Dial "
     "Backup, or LAN allowed.",
     "Illegal DLCI in IPX Network Number (must be 16 - 1023).", nullptr,
     TESTS(kIpxNetworkNumberTests), nullptr},
    {OvrTable::IpxStaticRoutes, sizeof(TIpxStaticRoutes), kLanFrDbu, true, kLan,
     "Port %s: Illegal port in IPX Static Routes - only Frame Relay, Dial "
     "Backup or LAN allowed.",
     "Illegal DLCI in IPX Static Routes (must be 16 - 1023).", nullptr,
     TESTS(kIpxStaticRoutesTests), nullptr},
    {OvrTable::IpxStaticSaps, sizeof(TIpxStaticSaps), kLanFrDbu, true, kLan,
     "Port %s: Illegal port in IPX Static Saps - only Frame Relay, Dial "
     "Backup, or LAN allowed.",
     "Illegal DLCI in IPX Static Saps (must be 16 - 1023).", nullptr,
     TESTS(kIpxStaticSapsTests), nullptr},
    {OvrTable::IpxSapsControl, sizeof(TIpxSapsControl), kLanFrDbu, true, kLan,
     "Port %s: Illegal port in IPX SAP Control - only Frame Relay, Dial "
     "Backup, or LAN allowed.",
     "Illegal DLCI in IPX SAP Control (must be 16 - 1023).", nullptr,
     TESTS(kIpxSapsControlTests), nullptr},
    {OvrTable::IpSubnetMask, sizeof(TIpSubnetMask), 0, false, 0, nullptr,
     nullptr, nullptr, TESTS(kIpSubnetMaskTests), nullptr},
    {OvrTable::ForwardMacAddress, sizeof(TForwardMacAddress), 0, false, 0,
     nullptr, nullptr, nullptr, TESTS(kForwardMacAddressTests), nullptr},
    {OvrTable::IpX25ARP, sizeof(TIpX25ARP), kX25, false, 0,
     "Illegal X25 Port %s in IpX25ARP", nullptr, nullptr, TESTS(kIpX25ARPTests),
     nullptr},
    {OvrTable::FrPvcInitState, sizeof(TFrPvcInitState),
     kFrameRelay | kDialBackup, true, 0,
     "Illegal port %s in FrPvcInitState; must be Frame Relay or Dial Backup",
     "Illegal Dlci %d in FrPvcInitState", nullptr, nullptr, 0, nullptr},
};
// The build stops when the number of rows and kOvrTableCount differ. It compares the numbers only;
// that each row names a different table is up to whoever edits the list.
static_assert(sizeof(kTableRules) / sizeof(kTableRules[0]) == kOvrTableCount,
              "one rule row per override table");

/* Records with a port and a DLCI hold them where the walk reads them. */
#define PORT_AND_DLCI_AT(Rec)                                       \
  static_assert(offsetof(Rec, Port) == kPortOffset &&               \
                    sizeof(((Rec *)nullptr)->Port) == kPortWidth && \
                    offsetof(Rec, Dlci) == kDlciOffset,             \
                "port and DLCI of " #Rec)
// The walk reads port and DLCI from fixed offsets without knowing the record type, so a changed
// layout must stop the build here. A new table whose row sets hasDlci needs a line in this list.
PORT_AND_DLCI_AT(TExcessBurstControl);
PORT_AND_DLCI_AT(TIpRipControl);
PORT_AND_DLCI_AT(TIpStaticRoute);
PORT_AND_DLCI_AT(TIpBridgingControl);
PORT_AND_DLCI_AT(TIpxBridgingControl);
PORT_AND_DLCI_AT(TFilterIpxSap);
PORT_AND_DLCI_AT(TFilterIpxRip);
PORT_AND_DLCI_AT(TBpduControl);
PORT_AND_DLCI_AT(TLlc2Bridging);
PORT_AND_DLCI_AT(TLlc2TarnManBridging);
PORT_AND_DLCI_AT(TIpxNetworkNumber);
PORT_AND_DLCI_AT(TIpxStaticRoutes);
PORT_AND_DLCI_AT(TIpxStaticSaps);
PORT_AND_DLCI_AT(TIpxSapsControl);
PORT_AND_DLCI_AT(TFrPvcInitState);
// This record has a port test but no DLCI test, so only the place of its port has to hold.
static_assert(offsetof(TIpX25ARP, Port) == kPortOffset, "port of TIpX25ARP");

const TableRule &RuleOf(OvrTable t) {
  for (const TableRule &r : kTableRules)
    if (r.table == t) return r;
  return kTableRules[0]; /* every table has a row (checked above) */
}

/* ---- The walk ---- */

/* The tests of one entry; 0 after writing the fault's message. */
int EntryPasses(const TableRule &r, const uint8_t *rec, char *DiagStr) {
  // Starts out empty, so that tables without a port hand an empty string, and not stray bytes, to
  // the field tests and messages.
  PortText port = {};
  uint8_t kinds = 0;
  if (r.ports) {
    port = PortOf(rec);
    kinds = KindsOf(port.text);
    // With kLanFrDbu, which is 1 + 2 + 4 = 7, a port that is only X.25 (8) shares no bit and is
    // refused, while a LAN port (1) is accepted.
    if (!(kinds & r.ports)) {
      DiagFormat(DiagStr, r.portMsg, port.text);
      return 0;
    }
  }
  // Must stay ahead of the DLCI test, so that an X.25 route gets its own messages first; its DLCI
  // is then skipped.
  if (r.beforeDlci && !r.beforeDlci(rec, DiagStr)) return 0;
  uint16_t dlci = r.hasDlci ? DlciOf(rec) : 0;
  // For a static route dlciSkip is 1 + 8 + 16 = 25. A port that is only frame relay (2) shares no
  // bit with it, so its DLCI is tested: 15 fails and 16 passes.
  if (r.hasDlci && !(kinds & r.dlciSkip) && !ivalidDLCI(dlci)) {
    // Only the FrPvcInitState message has a place for the number; the other DLCI messages state
    // the range and leave the argument unused.
    DiagFormat(DiagStr, r.dlciMsg, static_cast<int>(dlci));
    return 0;
  }
  for (size_t i = 0; i < r.testCount; ++i) {
    // DiagStr is touched only on a failure, so an entry that passes leaves its content alone.
    if (FieldPasses(rec, r.tests[i], port.text)) continue;
    FieldFault(rec, r.tests[i], port.text, dlci, DiagStr);
    return 0;
  }
  return r.afterTests ? r.afterTests(rec, DiagStr) : 1;
}

int RunTable(OvrTable t, uint16_t Count, const void *Entries, char *DiagStr) {
  const TableRule &r = RuleOf(t);
  const uint8_t *rec = static_cast<const uint8_t *>(Entries);
  // A null array counts as an empty table and passes, whatever Count says.
  if (!rec) return 1;
  // The records lie back to back, and rec moves on by recSize bytes together with i. The first
  // failing entry ends the walk, so DiagStr holds that entry's message.
  for (uint16_t i = 0; i < Count; ++i, rec += r.recSize)
    if (!EntryPasses(r, rec, DiagStr)) return 0;
  return 1;
}

/* The staged array and count of a table. */
void StagedTable(OvrTable t, const void *&entries, uint16_t &count) {
  switch (t) {
// Builds the variable names from the table's name: IpX25ARP gives pIpX25ARP and countIpX25ARP. A
// staged count below zero becomes 0, since a cast to uint16_t would turn it into a large number.
#define STAGED_CASE(name, upper)                                      \
  case OvrTable::name:                                                \
    entries = p##name;                                                \
    count = count##name > 0 ? static_cast<uint16_t>(count##name) : 0; \
    return;
    // Produces the cases from the shared list of tables, so a table added to that list needs no
    // edit in this function, only its array and count variables.
    OVR_TABLES(STAGED_CASE)
#undef STAGED_CASE
  }
  // A value outside the list gets an empty table, which RunTable passes.
  entries = nullptr;
  count = 0;
}

}  // namespace

/* ---- The validators ---- */

#define TABLE_VALIDATOR(fn, Rec, table)                        \
  int fn(uint16_t Count, const Rec *Entries, char *DiagStr) {  \
    return RunTable(OvrTable::table, Count, Entries, DiagStr); \
  }
// The typed parameter lets the compiler check the caller's array, but the walk steps by the
// recSize of the rule row. The record type named here must therefore be the one in that row.
TABLE_VALIDATOR(ValidExcessBurstControl, TExcessBurstControl,
                ExcessBurstControl)
TABLE_VALIDATOR(ValidIpRipControl, TIpRipControl, IpRipControl)
TABLE_VALIDATOR(ValidIpStaticRoutes, TIpStaticRoute, IpStaticRoute)
TABLE_VALIDATOR(ValidIpBridgingControl, TIpBridgingControl, IpBridgingControl)
TABLE_VALIDATOR(ValidIpxBridgingControl, TIpxBridgingControl,
                IpxBridgingControl)
TABLE_VALIDATOR(ValidFilterIpxSap, TFilterIpxSap, FilterIpxSap)
TABLE_VALIDATOR(ValidFilterIpxRip, TFilterIpxRip, FilterIpxRip)
TABLE_VALIDATOR(ValidBridgedLlc2Priority, TBridgedLlc2Priority,
                BridgedLlc2Priority)
TABLE_VALIDATOR(ValidFilterMacAddress, TFilterMacAddress, FilterMacAddress)
TABLE_VALIDATOR(ValidBpduControl, TBpduControl, BpduControl)
TABLE_VALIDATOR(ValidLlc2Bridging, TLlc2Bridging, Llc2Bridging)
TABLE_VALIDATOR(ValidLlc2TarnManBridging, TLlc2TarnManBridging,
                Llc2TarnManBridging)
TABLE_VALIDATOR(ValidIpxNetworkNumber, TIpxNetworkNumber, IpxNetworkNumber)
TABLE_VALIDATOR(ValidIpxStaticRoutes, TIpxStaticRoutes, IpxStaticRoutes)
TABLE_VALIDATOR(ValidIpxStaticSaps, TIpxStaticSaps, IpxStaticSaps)
TABLE_VALIDATOR(ValidIpxSapsControl, TIpxSapsControl, IpxSapsControl)
TABLE_VALIDATOR(ValidIpSubnetMask, TIpSubnetMask, IpSubnetMask)
TABLE_VALIDATOR(ValidForwardMacAddress, TForwardMacAddress, ForwardMacAddress)
TABLE_VALIDATOR(ValidIpX25ARP, TIpX25ARP, IpX25ARP)
TABLE_VALIDATOR(ValidFrPvcInitState, TFrPvcInitState, FrPvcInitState)
#undef TABLE_VALIDATOR

int ValidateOverrideTables(char *DiagStr) {
  // The order of the rows decides which fault is reported when several tables have one, because
  // the first failing table ends the run and later ones are not examined.
  for (const TableRule &r : kTableRules) {
    const void *entries = nullptr;
    uint16_t count = 0;
    StagedTable(r.table, entries, count);
    if (!RunTable(r.table, count, entries, DiagStr)) return 0;
  }
  return 1;
}

/* ---- The four helpers ---- */

TPortField *GetPortRecord(const char *port) {
  TKolvField *unit = Staging().Unit();
  if (!unit || !port) return nullptr;
  // Returns a pointer into the staged unit and not a copy, so writes through it change the unit,
  // and it must not be kept once the unit's ports change. If two ports have the same name, the
  // first is returned. The temporary string from Quote lives until the comparison is done.
  for (TPortField &p : unit->ports)
    if (strcasecmp(Quote(p.portname).c_str(), port) == 0) return &p;
  return nullptr;
}

int portHasIpAndEntryInIpX25Arp(const char *port) {
  if (!pIpX25ARP || !port) return 0;
  // Despite the function's name, only the presence of an entry for the port is tested; the caller
  // checks the port's IP address itself. A count of 0 or less gives no match.
  for (int16_t i = 0; i < countIpX25ARP; ++i)
    if (strcasecmp(Quote(pIpX25ARP[i].Port).c_str(), port) == 0) return 1;
  return 0;
}

int IsHexDigitOrWildCard(char c) {
  // The zero character is excluded first because strchr also finds the terminator of its string
  // and would accept it as a digit.
  return (c != '\0' && strchr("0123456789abcdefABCDEF?", c)) ? 1 : 0;
}

int ValidMACAddrWWildCard(uint8_t format, const char *text) {
  constexpr size_t kMacChars = 12;
  // Counting stops at 13 characters, enough to tell a text that is too long, so the rest is never
  // read. Exactly 12 are required, without separators.
  if (format > 1 || !text || strnlen(text, kMacChars + 1) != kMacChars)
    return 0;
  bool allZero = true;
  for (size_t i = 0; i < kMacChars; ++i) {
    if (!IsHexDigitOrWildCard(text[i])) return 0;
    // A "?" also clears the flag, so a text of twelve wildcards is not taken for the zero address.
    if (text[i] != '0') allZero = false;
  }
  if (allZero) return 0;
  // A first digit of 0 to 7 means the top bit of the first octet is clear: "400000000001" passes
  // and "800000000001" fails. A wildcard passes, as it may stand for such a digit.
  if (format == 0) return strchr("01234567?", text[0]) ? 1 : 0;
  // In format 1 the second digit must be even, which means the lowest bit of the first octet is
  // clear: a text beginning "02" passes and one beginning "01" fails.
  return strchr("02468aAcCeE?", text[1]) ? 1 : 0;
}
