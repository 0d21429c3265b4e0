/*
 * This file contains the name and address helpers (see names.h): port
 * names, unit address names resolved through the configuration database,
 * host destinations of the destination list, the reverse search of an
 * address into a name, and the IP address forms of the override file.
 *
 * Divisions: text helpers; port names; database and list lookups; names to
 * addresses; addresses to names; IP addresses.
 */
#include "names/names.h"

#include <stdio.h>
#include <string.h>

#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "MORVELL.h"
#include "NOSTRAL.h"
#include "QVUTILL.h"
#include "text/fieldtext.h"
#include "lib/state.h"
#include "names/lookupmemo.h"

char lantype[8] = "none";

namespace {

constexpr size_t kUnitNameSize = 9; /* node name, 8 characters */
constexpr size_t kExtSize = 5;      /* extension, 4 characters */
constexpr size_t kMacTextSize = 16; /* room for any converted or stored MAC */
constexpr uint8_t kDefaultSap = 4;
constexpr int kImaSlots = 10;
constexpr int kDtePorts = 12;

std::string_view textOf(const char *s) {
  return s ? std::string_view(s) : std::string_view();
}

/* A fixed-width field of a store record as text, never past its width. */
template <size_t N>
std::string_view fieldText(const char (&f)[N]) {
  return std::string_view(f, strnlen(f, N));
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithNoCase(a, b);
}

bool isLanPair(uint8_t a, uint8_t b) {
  return (a == kNetTokenRing && b == kNetEthernet) ||
         (a == kNetEthernet && b == kNetTokenRing);
}

/* The slot n of "IMAn" (n 2..9) named by the first four characters of ext, or 0. */
int imaSlotOf(std::string_view ext) {
  if (ext.size() >= 4 && StartsWithNoCase(ext, "IMA") && ext[3] >= '2' &&
      ext[3] <= '9') {
    return ext[3] - '0';
  }
  return 0;
}

/* The unit of the database named by unitname; false when it holds none. */
bool lookupUnit(std::string_view unitname, TCfgEntry &entry) {
  TNostraKey key;
  memset(&key, 0, sizeof key);
  key.KeyType = 0;
  CopyText(key.u.Name, unitname);
  memset(&entry, 0, sizeof entry);
  return MemoGetEntry(&key, &entry) != 0;
}

/* The destination of the list named name (cut to 13 characters). */
bool lookupDest(std::string_view name, THostDestRec &dest) {
  char buf[kDestNameSize];
  CopyText(buf, name);
  memset(&dest, 0, sizeof dest);
  return MemoDestGetEntry(buf, &dest) != 0;
}

struct UnitName {
  char unit[kUnitNameSize];
  char ext[kExtSize];
};

UnitName splitName(const char *destname) {
  UnitName n;
  ExtractUnitExt(destname, n.unit, n.ext);
  return n;
}

/* The MAC text converted from srcType's bit order into token-ring order;
 * "0" when it is no MAC. */
std::string toTokenRing(uint8_t srcType, std::string_view mac) {
  char in[kMacTextSize];
  char out[kMacTextSize] = {0};
  CopyText(in, mac);
  if (!QVCVTMACFMT(srcType, in, kNetTokenRing, out)) return "0";
  return std::string(fieldText(out));
}

}  // namespace

/* ---- Port names ------------------------------------------------------ */

uint8_t PortNumber(std::string_view name, uint8_t lan) {
  if (equalsNoCase(name, "LAN")) return lan;
  if (equalsNoCase(name, "WAN1")) return 10;
  if (equalsNoCase(name, "WAN2")) return 11;
  return static_cast<uint8_t>(Atoi16(name));
}

uint8_t port_str_to_num(const char *portname, uint8_t LANidentifier) {
  return PortNumber(textOf(portname), LANidentifier);
}

void port_num_to_str(uint8_t portid, char *portname) {
  if (!portname) return;
  switch (portid) {
    case 0:
    case 9:
      CopyText(portname, kPortNameSize, "LAN");
      break;
    case 10:
      CopyText(portname, kPortNameSize, "WAN1");
      break;
    case 11:
      CopyText(portname, kPortNameSize, "WAN2");
      break;
    default:
      snprintf(portname, kPortNameSize, "%u", static_cast<unsigned>(portid));
      break;
  }
}

void strupshift(char *strptr) {
  if (!strptr) return;
  for (; *strptr; ++strptr) {
    if (*strptr >= 'a' && *strptr <= 'z')
      *strptr = static_cast<char>(*strptr - 'a' + 'A');
  }
}

void ExtractUnitExt(const char *destname, char *unitname, size_t unitSize,
                    char *ext, size_t extSize) {
  std::string_view name = textOf(destname);
  size_t hyphen = name.find('-');
  std::string_view unit = name.substr(0, hyphen);
  std::string_view tail = hyphen == std::string_view::npos
                              ? std::string_view()
                              : name.substr(hyphen + 1);
  CopyText(unitname, unitSize < kUnitNameSize ? unitSize : kUnitNameSize, unit);
  CopyText(ext, extSize < kExtSize ? extSize : kExtSize, tail);
}

/* ---- Names to addresses ---------------------------------------------- */

void UnitNameToMac(const char *destname, char *mac, size_t macSize,
                   uint8_t *pnettype) {
  UnitName n = splitName(destname);
  TCfgEntry e;
  uint8_t dummy = 0;
  if (!pnettype) pnettype = &dummy;
  if (!lookupUnit(n.unit, e)) {
    CopyText(mac, macSize, "0");
    *pnettype = kNetNone;
    return;
  }
  *pnettype = e.LANType;
  std::string_view ext(n.ext);
  if (!QVISTESK(e.ProductType) || StartsWithNoCase(ext, "LAN")) {
    CopyText(mac, macSize, toTokenRing(e.LANType, fieldText(e.LANAddr)));
  } else if (equalsNoCase(ext, "IMA")) {
    CopyText(mac, macSize, fieldText(e.IMA[1]));
  } else if (int slot = imaSlotOf(ext)) {
    CopyText(mac, macSize, fieldText(e.IMA[slot]));
  }
  /* any other extension of a TESK unit names no MAC: mac stays */
}

void NameToMac(const char *name, char *mac, size_t macSize, uint8_t *psap) {
  uint8_t dummy = 0;
  if (!psap) psap = &dummy;
  THostDestRec d;
  if (lookupDest(textOf(name), d)) {
    if (d.LANType == kNetX25) {
      CopyText(mac, macSize, "0");
      *psap = 0;
    } else {
      *psap = d.SAP;
      CopyText(mac, macSize, toTokenRing(d.LANType, fieldText(d.MACAddress)));
    }
    return;
  }
  uint8_t nettype = 0;
  UnitNameToMac(name, mac, macSize, &nettype);
  *psap = kDefaultSap;
}

void getUnitDteAddr(const char *dtename, char *dteaddr, size_t size) {
  CopyText(dteaddr, size, "");
  UnitName n = splitName(dtename);
  TCfgEntry e;
  if (!lookupUnit(n.unit, e)) return;
  std::string_view ext(n.ext);
  int slot = -1;
  if (ext.size() == 3 && StartsWithNoCase(ext, "X0") && ext[2] >= '1' &&
      ext[2] <= '8') {
    slot = ext[2] - '0';
  } else if (equalsNoCase(ext, "XW1")) {
    slot = 10;
  } else if (equalsNoCase(ext, "XW2")) {
    slot = 11;
  }
  if (slot >= 0) CopyText(dteaddr, size, fieldText(e.DTEAddrs[slot]));
}

void getDteAddr(const char *dtename, char *dteaddr, size_t size) {
  THostDestRec d;
  if (lookupDest(textOf(dtename), d)) {
    CopyText(
        dteaddr, size,
        d.LANType == kNetX25 ? fieldText(d.MACAddress) : std::string_view());
    return;
  }
  getUnitDteAddr(dtename, dteaddr, size);
}

int NameIsDteAddr(const char *name) {
  char addr[kMacTextSize + 1];
  getDteAddr(name, addr, sizeof addr);
  return addr[0] != '\0' ? 1 : 0;
}

namespace {

/* The stored address of a unit that DestNameToAddr selects by extension. */
std::string_view selectUnitAddr(const TCfgEntry &e, std::string_view ext) {
  if (ext.empty())
    return QVISVELT(e.ProductType) ? fieldText(e.LANAddr) : fieldText(e.IMA[1]);
  if (equalsNoCase(ext, "IMA")) return fieldText(e.IMA[1]);
  if (StartsWithNoCase(ext, "LAN")) return fieldText(e.LANAddr);
  if (StartsWithNoCase(ext, "I")) {
    int n = Atoi16(ext.size() > 3 ? ext.substr(3) : std::string_view());
    return (n >= 0 && n < kImaSlots) ? fieldText(e.IMA[n]) : std::string_view();
  }
  if (StartsWithNoCase(ext, "X")) {
    int port;
    if (equalsNoCase(ext, "XW1")) {
      port = 10;
    } else if (equalsNoCase(ext, "XW2")) {
      port = 11;
    } else {
      port = Atoi16(ext.size() > 2 ? ext.substr(2) : std::string_view());
    }
    /* X.25 ports are 1 to 11; anything else names no slot of the array */
    return (port >= 1 && port < kDtePorts) ? fieldText(e.DTEAddrs[port])
                                           : std::string_view();
  }
  return std::string_view();
}

/* DestNameToAddr with the list's destination of that name given (null when
 * the list holds none). */
void destNameToAddrFor(const char *name, const THostDestRec *dest, uint8_t nt,
                       char *addr, size_t size) {
  CopyText(addr, size, "");
  if (dest) {
    const THostDestRec &d = *dest;
    if (nt == kNetNone || nt == d.LANType || isLanPair(nt, d.LANType)) {
      std::string a(fieldText(d.MACAddress));
      if (isLanPair(nt, d.LANType)) a += 'R';
      CopyText(addr, size, a);
    }
    return;
  }
  UnitName n = splitName(name);
  std::string_view ext(n.ext);
  bool isX = StartsWithNoCase(ext, "X");
  if (nt == kNetX25 && !isX) return;
  if ((nt == kNetTokenRing || nt == kNetEthernet) && isX) return;
  TCfgEntry e;
  if (!lookupUnit(n.unit, e)) return;
  std::string a(selectUnitAddr(e, ext));
  if (!a.empty() && isLanPair(nt, e.LANType)) a += 'R';
  CopyText(addr, size, a);
}

}  // namespace

void DestNameToAddr(const char *name, uint8_t nt, char *addr, size_t size) {
  THostDestRec d;
  bool listed = lookupDest(textOf(name), d);
  destNameToAddrFor(name, listed ? &d : nullptr, nt, addr, size);
}

int DestHasAddrFor(const char *name, const THostDestRec *dest, uint8_t nt) {
  char addr[kMacTextSize + 2];
  destNameToAddrFor(name, dest, nt, addr, sizeof addr);
  return (addr[0] != '\0' && strcmp(addr, "0") != 0) ? 1 : 0;
}

int DestHasAddr(const char *name, uint8_t nt) {
  THostDestRec d;
  bool listed = lookupDest(textOf(name), d);
  return DestHasAddrFor(name, listed ? &d : nullptr, nt);
}

namespace {

/* The MAC of a unit that getUnitAddr and getUnitMACAddr pick, with its type. */
std::string_view pickUnitMac(const TCfgEntry &e, std::string_view ext,
                             uint8_t &type) {
  type = e.LANType;
  if (!QVISTESK(e.ProductType) || StartsWithNoCase(ext, "LAN"))
    return fieldText(e.LANAddr);
  type = kNetTokenRing; /* internal MACs are in token-ring order */
  if (int slot = imaSlotOf(ext)) return fieldText(e.IMA[slot]);
  return fieldText(e.IMA[1]);
}

}  // namespace

void getUnitAddr(const char *destname, uint8_t portno, int wanlanmap,
                 int srcmap, char *result, size_t size) {
  UnitName n = splitName(destname);
  if (wanlanmap == 0 && srcmap == 0) CopyText(result, size, "0");
  TCfgEntry e;
  if (!lookupUnit(n.unit, e)) return;
  uint8_t type = 0;
  std::string mac(pickUnitMac(e, n.ext, type));
  bool lanSide = portno == 0 || portno == 9;
  std::string_view lt = fieldText(lantype);
  if (lanSide && ((StartsWithNoCase(lt, "ENC") && type == kNetTokenRing) ||
                  (StartsWithNoCase(lt, "TKR") && type == kNetEthernet))) {
    mac += 'R';
  }
  CopyText(result, size, mac);
}

void getUnitMACAddr(const char *destname, char *dmac, size_t size) {
  CopyText(dmac, size, "0");
  UnitName n = splitName(destname);
  TCfgEntry e;
  if (!lookupUnit(n.unit, e)) return;
  uint8_t type = 0;
  CopyText(dmac, size, pickUnitMac(e, n.ext, type));
}

/* ---- Addresses to names ---------------------------------------------- */

int ForeignIsADest(uint8_t NetType, int SrcProduct, THostDestRec FDest) {
  if (NetType == kNetX25) return FDest.LANType == kNetX25 ? 1 : 0;
  if (QVISTESK(static_cast<int16_t>(SrcProduct))) return 1;
  return FDest.LANType != kNetFrameRelay ? 1 : 0;
}

namespace {

/* The unit address name of the first database entry holding text, or "". */
std::string searchDatabase(const std::vector<TCfgEntry> &entries, bool dte,
                           std::string_view text) {
  if (text.empty()) return std::string();  // an empty address names nothing
  for (const TCfgEntry &e : entries) {
    std::string unit(fieldText(e.Name));
    if (!dte) {
      for (int slot = 1; slot < kImaSlots; ++slot) {
        if (fieldText(e.IMA[slot]) == text) {
          return slot == 1 ? unit + "-IMA"
                           : unit + "-IMA" + std::to_string(slot);
        }
      }
      if (fieldText(e.LANAddr) == text) return unit + "-LAN";
    } else {
      static const int kPorts[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11};
      for (int port : kPorts) {
        if (fieldText(e.DTEAddrs[port]) != text) continue;
        if (port == 10) return unit + "-XW1";
        if (port == 11) return unit + "-XW2";
        return unit + "-X0" + std::to_string(port);
      }
    }
  }
  return std::string();
}

/* The first destination of the list that may answer and holds text, or "";
 * delivered counts the destinations the enumeration went through. */
std::string searchDestList(uint8_t kind, std::string_view text,
                           int &delivered) {
  delivered = 0;
  int16_t cursor = 0;
  THostDestRec d;
  memset(&d, 0, sizeof d);
  while (DESTENUMENTRIES(&cursor, &d)) {
    ++delivered;
    if (ForeignIsADest(kind, ptype, d) && fieldText(d.MACAddress) == text) {
      return std::string(fieldText(d.DestinationName));
    }
  }
  return std::string();
}

/* The first "FAKEnnnnn" from number upwards that the list does not hold yet. */
std::string freeGeneratedName(int number) {
  char buf[kDestNameSize];
  THostDestRec d;
  constexpr int kNumbers = 100000; /* five digits */
  for (int tries = 0; tries < kNumbers; ++tries, ++number) {
    snprintf(buf, sizeof buf, "FAKE%05d", number % kNumbers);
    if (!lookupDest(buf, d)) break;
  }
  return buf;
}

}  // namespace

/* Writes the store: adds the generated destination name for the address
 * (a DTE address, else a MAC of the type it is valid for) to the
 * destination list and saves the list. */
void SaveGeneratedDestination(const std::string &name,
                              const std::string &address, bool dte) {
  THostDestRec d;
  memset(&d, 0, sizeof d);
  CopyText(d.DestinationName, name);
  if (dte) {
    d.LANType = kNetX25;
  } else {
    d.LANType = VALIDMACADDR(kNetTokenRing, address.c_str()) ? kNetTokenRing
                                                             : kNetEthernet;
  }
  CopyText(d.MACAddress, address);
  d.SAP = kDefaultSap;
  (void)DESTADDENTRY(d);
  (void)DESTSAVEENTRIES();
  MemoForgetDests();
}

void AddrToName(const char *addr, const char *protocol, char *name,
                size_t size) {
  std::string_view a = textOf(addr);
  if (a.empty() || a == "0") {
    CopyText(name, size, "None");
    return;
  }
  std::string_view proto = textOf(protocol);
  bool dte = equalsNoCase(proto, "XDTE") || equalsNoCase(proto, "XDCE");
  uint8_t kind = dte ? kNetX25 : kNetNone;

  std::string first(a);
  if (!first.empty() && first.back() == 'R') first.pop_back();
  std::vector<std::string> passes{first};
  char in[kMacTextSize];
  char out[kMacTextSize] = {0};
  CopyText(in, first);
  if (QVCVTMACFMT(kNetTokenRing, in, kNetEthernet, out) ||
      QVCVTMACFMT(kNetEthernet, in, kNetTokenRing, out)) {
    passes.emplace_back(fieldText(out));
  }

  CopyText(name, size, "");
  std::vector<TCfgEntry> entries;
  try {
    int16_t count = GETNUMENTRIES();
    if (count > 0) {
      entries.resize(static_cast<size_t>(count));
      int filled = DBGETENTRIES(count, entries.data());
      if (filled < count)
        entries.resize(filled > 0 ? static_cast<size_t>(filled) : 0);
    }
  } catch (const std::bad_alloc &) {
    CopyText(name, size, "None");
    return;
  }

  std::string found;
  for (const std::string &text : passes) {
    found = searchDatabase(entries, dte, text);
    if (!found.empty()) break;
  }
  int delivered = 0;
  if (found.empty()) {
    for (const std::string &text : passes) {
      found = searchDestList(kind, text, delivered);
      if (!found.empty()) break;
    }
  }
  if (found.empty()) {
    found = freeGeneratedName(delivered + 1);
    SaveGeneratedDestination(found, first, dte);
  }
  CopyText(name, size, found);
}

/* ---- IP addresses ---------------------------------------------------- */

namespace {

constexpr size_t kIpTextSize = 16;

/* The four octets of a valid IP address, one to three digits each, as
 * written in it; false for any other text. */
bool ipOctets(const char *A, std::string_view (&octets)[4]) {
  if (!A || !VALIDIPADDR(A)) return false;
  std::string_view rest(A);
  for (std::string_view &octet : octets) {
    size_t dot = rest.find('.');
    octet = rest.substr(0, dot);
    rest = dot == std::string_view::npos ? std::string_view()
                                         : rest.substr(dot + 1);
  }
  return true;
}

}  // namespace

void PadIpAddr(char *A) {
  /* Each octet is written with zeros on its left to three digits. */
  constexpr size_t kOctetDigits = 3;
  std::string_view o[4];
  if (!ipOctets(A, o)) return;
  char padded[kIpTextSize];
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    if (i) padded[at++] = '.';
    for (size_t n = o[i].size(); n < kOctetDigits; ++n) padded[at++] = '0';
    memcpy(padded + at, o[i].data(), o[i].size());
    at += o[i].size();
  }
  padded[at] = '\0';
  memcpy(A, padded, at + 1);
}

void UnpadIpAddr(char *A) {
  std::string_view o[4];
  if (!ipOctets(A, o)) return;
  int n[4];
  for (int i = 0; i < 4; ++i) n[i] = Atoi16(o[i]);
  snprintf(A, kIpTextSize, "%d.%d.%d.%d", n[0], n[1], n[2], n[3]);
}
