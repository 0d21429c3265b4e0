/*
 * This file contains WriteX25Pass (see write/writer.h): each staged X.25
 * pass-through entry becomes its remark line "REM X25PMAP:" and, from
 * release 5 with step level 5 on, the CU line of its frame-relay or LAN
 * side; then each hunt-group member its remark line "REM X25PHUNT:" and
 * its XCU line. Every CU line of an entry carries one connection id: the
 * X.25 port of the first member and the CU taken there. The CUs continue
 * the staging's CU counters.
 */
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include <string>

#include "lib/state.h"
#include "names/lookupmemo.h"
#include "names/names.h"
#include "stage/fieldcopy.h"
#include "stage/maptable.h"
#include "write/mapdest.h"
#include "write/writer.h"

namespace {

/* The LAN port's number for the pass-through lines. */
constexpr uint8_t kLan = 9;

#define F(type, member, form) REM_FIELD(type, member, form, "0")

/* "REM X25PMAP:" FrLanPort destname ssap dlci farDTEName dsap. */
const RemField kPassMap[] = {
    F(TX25PassEntry, FrLanPort, Text),  F(TX25PassEntry, destname, Name),
    F(TX25PassEntry, ssap, Hex2),       F(TX25PassEntry, dlci, Unsigned),
    F(TX25PassEntry, farDTEName, Name), F(TX25PassEntry, dsap, Hex2),
};

/* "REM X25PHUNT:" X25Port DTEName. */
const RemField kPassHunt[] = {
    F(THuntGroupMember, X25Port, Text),
    F(THuntGroupMember, DTEName, Name),
};

#undef F

/* The DTE address of a name, "0" when it has none. */
std::string DteOf(const std::string &name) {
  char addr[kWrittenAddrSize];
  getDteAddr(name.c_str(), addr);
  return OrZero(addr);
}

/* The remote MAC of the entry's side: the destination's MAC form when the
 * list holds it, else the unit address. */
std::string SideMac(const std::string &dest, uint8_t sidePort) {
  char mac[kWrittenAddrSize] = "";
  THostDestRec d;
  memset(&d, 0, sizeof d);
  if (MemoDestGetEntry(dest.c_str(), &d))
    DestinationMac(d, lantype, sidePort == kLan, true, mac);
  else
    getUnitAddr(dest.c_str(), sidePort, 0, 0, mac);
  return mac;
}

void WriteEntry(const TX25PassEntry &e) {
  const WriterState &w = Writer();
  SetLine(outbuf, "REM X25PMAP:");
  AppendRemFields(outbuf, &e, kPassMap, sizeof kPassMap / sizeof kPassMap[0]);
  write_line();

  std::string side = FieldString(e.FrLanPort);
  bool lan = strcasecmp(side.c_str(), "LAN") == 0;
  uint8_t sidePort = lan ? kLan : port_str_to_num(side.c_str(), kLan);
  uint8_t sideCu = TakeCuAddress(sidePort);
  std::string rma = OrZero(SideMac(FieldString(e.destname), sidePort).c_str());
  std::string sra = DteOf(FieldString(e.farDTEName));
  uint8_t huntPort =
      port_str_to_num(FieldString(e.huntGroup[0].X25Port).c_str(), kLan);
  uint8_t huntCu = TakeCuAddress(huntPort);
  char cid[5];
  snprintf(cid, sizeof cid, "%2.2X%2.2X", unsigned(huntPort), unsigned(huntCu));

  if (w.R5plus_or_later) {
    SetLine(outbuf, "CFG POR %s %s %2.2X CID %s RMA %s SSA %2.2X RSA %2.2X",
            OrZero(side.c_str()), lan ? "LCU" : "FCU", unsigned(sideCu), cid,
            rma.c_str(), unsigned(e.ssap), unsigned(e.dsap));
    if (!lan) EmitUnsigned(w.SDLorPSD, e.dlci);
    write_line();
  }

  for (size_t m = 0; m < PELLAM_MAX_HUNT; ++m) {
    const THuntGroupMember &member = e.huntGroup[m];
    std::string port = FieldString(member.X25Port);
    if (port.empty()) break;
    SetLine(outbuf, "REM X25PHUNT:");
    AppendRemFields(outbuf, &member, kPassHunt,
                    sizeof kPassHunt / sizeof kPassHunt[0]);
    write_line();
    std::string dte = DteOf(FieldString(member.DTEName));
    uint8_t cu = m == 0 ? huntCu : TakeCuAddressOfPort(port.c_str(), kLan);
    if (w.R5plus_or_later) {
      SetLine(outbuf, "CFG POR %s XCU %2.2X CID %s RMA %s SRA %s", port.c_str(),
              unsigned(cu), cid, dte.c_str(), sra.c_str());
      write_line();
    }
  }
}

}  // namespace

void WriteX25Pass() {
  if (!X25PassArray) return;
  int count = X25PassCount < 0 ? 0 : X25PassCount;
  for (int i = 0; i < count && i < PELLAM_MAX_X25PASS; ++i)
    WriteEntry(X25PassArray[i]);
}
