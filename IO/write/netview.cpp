/*
 * This file contains the NetView PU lines of a configuration file: the
 * addresses of the two NetView PUs, looked up in the configuration
 * database and the destination list, their "CFG PID" lines by unit kind,
 * and their remark lines.
 */
#include <string.h>
#include <strings.h>

#include <string_view>
#include <vector>

#include "MORVELL.h"
#include "NOSTRAL.h"
#include "names/lookupmemo.h"
#include "names/names.h"
#include "text/fieldtext.h"
#include "write/mapdest.h"
#include "write/sections.h"
#include "write/unitkeys.h"
#include "write/writer.h"

namespace {

/* Product types whose release-1 NetView lines carry the SAP (table of
 * the unit kinds); 21 also writes the address "0" and SAP 0. */
constexpr uint8_t kHostUnitR1 = 20;
constexpr uint8_t kHostWanUnitR1 = 21;
/* The SAP of a NetView PU found in the configuration database. */
constexpr uint8_t kDatabaseSap = 4;

/* The protocol of the staged LAN port: the last port table row of port 0
 * or 9; "" when there is none. */
std::string_view LocalLanType() {
  const StagingState &s = Staging();
  std::string_view lan;
  for (uint16_t i = 0; i < s.portidx && i < PELLAM_MAX_PORTS; ++i) {
    const PortTblRow &row = s.porttbl[i];
    if (row.portid == 0 || row.portid == 9)
      lan = std::string_view(row.protocol,
                             strnlen(row.protocol, sizeof row.protocol));
  }
  return lan;
}

/* addr := the address with "R" when the unit's LAN port is of the other
 * format than the address. */
void SetAddr(char *addr, std::string_view value, bool otherFormat) {
  std::string text(value);
  if (otherFormat) text += "R";
  CopyText(addr, kNetViewAddrSize, text);
}

/* Address and SAP of NetView PU k from the configuration database. */
void LookUpDatabase(const char *name, std::string_view lan, char *addr,
                    uint8_t &sap) {
  if (name[0] == '\0' || strcasecmp(name, "None") == 0) return;
  TNostraKey key;
  memset(&key, 0, sizeof key);
  key.KeyType = 0;
  /* The key's name is read up to the union's end: a name that does not
   * fit there must not match a node by its first characters. */
  CopyText(reinterpret_cast<char *>(&key.u), sizeof key.u, name);
  TCfgEntry entry;
  memset(&entry, 0, sizeof entry);
  if (!MemoGetEntry(&key, &entry)) return;
  bool other = (entry.TrunkType == 1 && StartsWithNoCase(lan, "TKR")) ||
               (entry.TrunkType == 0 && StartsWithNoCase(lan, "ENC"));
  SetAddr(addr,
          std::string_view(entry.NetAddr,
                           strnlen(entry.NetAddr, sizeof entry.NetAddr)),
          other);
  sap = kDatabaseSap;
}

/* A destination of the list names NetView PU k: its address overrides. */
void TakeDestination(const THostDestRec &d, std::string_view lan, char *addr,
                     uint8_t &sap) {
  std::string_view mac(d.MACAddress,
                       strnlen(d.MACAddress, sizeof d.MACAddress));
  if (d.LANType == kNetTokenRing || d.LANType == kNetEthernet) {
    bool other = (d.LANType == kNetTokenRing && StartsWithNoCase(lan, "ENC")) ||
                 (d.LANType == kNetEthernet && StartsWithNoCase(lan, "TKR"));
    SetAddr(addr, mac, other);
  } else {
    SetAddr(addr, "0", false);
  }
  sap = d.SAP;
}

void ComputeAddresses(const TKolvField &u) {
  WriterState &w = Writer();
  std::string_view lan = LocalLanType();
  const char *names[2] = {u.nvdestname1, u.nvdestname2};
  for (int k = 0; k < 2; ++k) {
    CopyText(w.nvaddr[k], kNetViewAddrSize, "0");
    w.nvsap[k] = 0;
    LookUpDatabase(names[k], lan, w.nvaddr[k], w.nvsap[k]);
  }
  for (const THostDestRec &d : ReadDestinationList()) {
    char dname[sizeof d.DestinationName + 1];
    CopyText(dname, std::string_view(
                        d.DestinationName,
                        strnlen(d.DestinationName, sizeof d.DestinationName)));
    for (int k = 0; k < 2; ++k)
      if (strcasecmp(dname, names[k]) == 0)
        TakeDestination(d, lan, w.nvaddr[k], w.nvsap[k]);
  }
}

/* The staged unit's NetView members receive the addresses (cut to them). */
void RecordAddresses(TKolvField &u) {
  const WriterState &w = Writer();
  CopyText(u.nvd, w.nvaddr[0]);
  u.rsa = w.nvsap[0];
  CopyText(u.nd2, w.nvaddr[1]);
  u.rs2 = w.nvsap[1];
}

struct NetViewPu {
  const char *addrKey, *xidKey, *sapKey; /* NVD NVX RSA / ND2 NX2 RS2 */
  const char *conKey, *xid1Key, *typKey; /* NC1 NX1 NS1 / NC2 NX2 NS2 */
  int index;
};
const NetViewPu kPus[2] = {
    {"NVD", "NVX", "RSA", "NC1", "NX1", "NS1", 0},
    {"ND2", "NX2", "RS2", "NC2", "NX2", "NS2", 1},
};

void WritePuLine(const TKolvField &u, const NetViewPu &pu) {
  WriterState &w = Writer();
  const ProductGates &g = w.gates;
  const char *xid = pu.index == 0 ? u.nvx : u.nx2;
  const char *conid = pu.index == 0 ? u.nvconid1 : u.nvconid2;
  const char *contyp = pu.index == 0 ? u.nvcontyp1 : u.nvcontyp2;
  char *addr = w.nvaddr[pu.index];
  uint8_t &sap = w.nvsap[pu.index];
  bool hasXid = xid[0] != '\0';
  StartPidLine();
  if (g.r1 && u.ProductType == kHostWanUnitR1) {
    CopyText(addr, kNetViewAddrSize, "0");
    sap = 0;
  }
  if (g.r1 &&
      (u.ProductType == kHostUnitR1 || u.ProductType == kHostWanUnitR1)) {
    AppendLine(outbuf, " %s %s", pu.addrKey, addr);
    if (hasXid) AppendLine(outbuf, " %s %s", pu.xidKey, xid);
    AppendLine(outbuf, " %s %2.2X", pu.sapKey, unsigned(sap));
  } else if (g.r1 && pu.index == 0) {
    EmitString(pu.addrKey, addr);
    if (w.majorver >= 10 || w.majorver == 0)
      AppendLine(outbuf, " %s %s", pu.xidKey, hasXid ? xid : "0");
  } else if (g.r1) {
    AppendLine(outbuf, " %s %s", pu.addrKey, addr);
    if (hasXid) AppendLine(outbuf, " %s %s", pu.xidKey, xid);
  } else {
    AppendLine(outbuf, " %s %s", pu.conKey, conid);
    if (hasXid) AppendLine(outbuf, " %s %s", pu.xid1Key, xid);
    AppendLine(outbuf, " %s %s", pu.typKey, contyp);
  }
  write_line();
}

void WriteRemarks(const TKolvField &u, int k) {
  const int16_t ena = k == 0 ? u.enanv1 : u.enanv2;
  const char *name = k == 0 ? u.nvdestname1 : u.nvdestname2;
  if (ena != 0)
    SetLine(outbuf, "REM NVMACName%d: %s", k + 1, name);
  else
    SetLine(outbuf, "REM NVMACName%d:", k + 1);
  write_line();
  RemColonKey(k == 0 ? "NVDBUPORT1" : "NVDBUPORT2", u);
  RemColonKey(k == 0 ? "NVDBUDESTNAME1" : "NVDBUDESTNAME2", u);
}

}  // namespace

void WriteNetView(TKolvField &u) {
  ComputeAddresses(u);
  if (u.enanv1 == 1) WritePuLine(u, kPus[0]);
  if (u.enanv2 == 1) WritePuLine(u, kPus[1]);
  RecordAddresses(u);
  WriteRemarks(u, 0);
  WriteRemarks(u, 1);
}
