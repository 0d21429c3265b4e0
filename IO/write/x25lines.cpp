/*
 * This file contains WriteX25Pass (see write/writer.h): each staged X.25
 * pass-through entry becomes its remark line "REM X25PMAP:" and, from
 * release 5 with step level 5 on, the CU line of its frame-relay or LAN
 * side; then each hunt-group member its remark line "REM X25PHUNT:" and
 * its XCU line. Every CU line of an entry carries one connection id: the
 * X.25 port of the first member and the CU taken there. The CUs continue
 * the staging's CU counters.
 *
 * The remark positions and the keyword values the CU lines take from the
 * entry are the X.25 family's rows of the field catalogue
 * (fields/x25_fields.h); the line layouts and gates are code here.
 */
#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <string>

#include "fields/x25_fields.h"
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

/* The keyword's value as the FCU/LCU line writes it from the entry; a
 * keyword missing from the catalogue is a fault of this file. */
std::string Val(const char *key, const TX25PassEntry &e) {
  const fields::X25OlderRow *row = fields::FindWrittenX25Row(key);
  if (!row) abort();
  char text[64];
  fields::FormatX25Written(*row, e, text, sizeof text);
  return text;
}

/* Writes a remark line from the rows of its positions. */
void WriteRemark(fields::X25Line kind, const void *record) {
  const fields::PosLine &line = fields::X25RemarkLine(kind);
  SetParts(outbuf, {line.head});
  AppendParts(outbuf, {fields::PositionsText(line, record)});
  write_line();
}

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
  WriteRemark(fields::X25Line::Pass, &e);

  std::string side = FieldString(e.FrLanPort);
  bool lan = strcasecmp(side.c_str(), "LAN") == 0;
  uint8_t sidePort = lan ? kLan : port_str_to_num(side.c_str(), kLan);
  uint8_t sideCu = TakeCuAddress(sidePort);
  std::string rma = OrZero(SideMac(FieldString(e.destname), sidePort).c_str());
  std::string sra = DteOf(FieldString(e.farDTEName));
  uint8_t huntPort =
      port_str_to_num(FieldString(e.huntGroup[0].X25Port).c_str(), kLan);
  uint8_t huntCu = TakeCuAddress(huntPort);
  std::string cid(NumberText::Hex2(huntPort));
  cid += NumberText::Hex2(huntCu);

  if (w.R5plus_or_later) {
    SetParts(outbuf,
             {"CFG POR ", OrZero(Val("POR", e).c_str()), " ",
              lan ? "LCU" : "FCU", " ", NumberText::Hex2(sideCu), " CID ", cid,
              " RMA ", rma, " SSA ", Val("SSA", e), " RSA ", Val("RSA", e)});
    if (!lan) AppendParts(outbuf, {" ", w.SDLorPSD, " ", Val(w.SDLorPSD, e)});
    write_line();
  }

  for (size_t m = 0; m < PELLAM_MAX_HUNT; ++m) {
    const THuntGroupMember &member = e.huntGroup[m];
    std::string port = FieldString(member.X25Port);
    if (port.empty()) break;
    WriteRemark(fields::X25Line::Hunt, &member);
    std::string dte = DteOf(FieldString(member.DTEName));
    uint8_t cu = m == 0 ? huntCu : TakeCuAddressOfPort(port.c_str(), kLan);
    if (w.R5plus_or_later) {
      SetParts(outbuf, {"CFG POR ", port, " XCU ", NumberText::Hex2(cu),
                        " CID ", cid, " RMA ", dte, " SRA ", sra});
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
