/*
 * This file contains what the port reader does for a unit file of the
 * older kind only (see port.h): the named rules of the port keywords that
 * the current kind keeps on remark lines (their rows are in
 * fields/port_fields.cpp), and the closing pass over the raw port list
 * that renumbers the ports into the current numbering (LAN 0, WAN1 10,
 * WAN2 11) and fills the settings the older kind derives from other lines.
 */
#include <stddef.h>
#include <string.h>

#include <string>

#include "text/fieldtext.h"
#include "text/linetok.h"
#include "names/names.h"
#include "read/unit_older.h"
#include "text/unitlines.h"
#include "read/port.h"
#include "fields/valtables.h"

static_assert(offsetof(tport, SAPFwdInterval) ==
                      offsetof(tport, EnaSAPFreqCtl) + 2 &&
                  offsetof(tport, SAPFilterInterval) ==
                      offsetof(tport, EnaSAPFreqCtl) + 4,
              "SAP interval fields follow their flag");
static_assert(offsetof(tport, RIPFwdInterval) ==
                      offsetof(tport, EnaRIPFreqCtl) + 2 &&
                  offsetof(tport, RIPFilterInterval) ==
                      offsetof(tport, EnaRIPFreqCtl) + 4,
              "RIP interval fields follow their flag");

namespace {

/* The name of raw port number n, or fallback when the list has no such port. */
template <size_t N>
void rawPortNameOr(uint8_t n, char (&out)[N], const char *fallback) {
  if (!getRawPortPortname(n, out)) CopyText(out, fallback);
}

}  // namespace

/* ---- Rules of the older kind's port keywords ---------------------------- */

namespace fields {

void intervalRule(const PortRow &row, const PortValue &in) {
  if (!in.hasValue) return;
  CommaPair ab = SplitAtComma(in.value);
  uint16_t a = static_cast<uint16_t>(Atoi16(ab.first));
  uint16_t b = static_cast<uint16_t>(ab.number);
  int16_t ena = (a != 0 || b != 0) ? 1 : 0;
  char *base = PortField(row, in.port);
  memcpy(base, &ena, 2);
  memcpy(base + 2, &a, 2);
  memcpy(base + 4, &b, 2);
}

void circuitRule(const PortRow &row, const PortValue &in) {
  if (!in.hasValue) return;
  int i = Atoi16(in.token.substr(row.keyword.size()));
  if (i < 1 || i > 8) return;  // entries 1 to 8 carry the circuits
  Pv &pv = in.port->pv[i];
  CommaPair pd = SplitAtComma(in.value);
  if (!pd.hasComma) {
    CopyText(pv.pvport, "0");
    pv.pvdlci = 0;
    return;
  }
  rawPortNameOr(static_cast<uint8_t>(Atoi16(pd.first)), pv.pvport, "0");
  pv.pvdlci = static_cast<uint16_t>(pd.number);
}

void rawPortRule(const PortRow &row, const PortValue &in) {
  if (!in.hasValue) return;
  uint8_t n = static_cast<uint8_t>(Atoi16(in.value));
  if (n == 0) n = PortNumber(in.value.substr(0, kPortTextChars), 9);
  char name[kPortNameSize];
  rawPortNameOr(n, name, "None");
  CopyText(PortField(row, in.port), row.field.width, name);
}

}  // namespace fields

namespace {

/* The slot of the raw port: the slot read under the same number, or for
 * the raw LAN port (9) the slot read as LAN (0). -1 when no slot has it.
 * A raw number past the ports (255 from "-1") must not match a free slot. */
int slotOfRawPort(uint8_t raw, const int8_t *portlist) {
  if (raw >= PELLAM_MAX_PORTS) return -1;
  for (int i = 0; i < PELLAM_MAX_PORTS; ++i) {
    if (portlist[i] == static_cast<int8_t>(raw)) return i;
  }
  if (raw == 9) {
    for (int i = 0; i < PELLAM_MAX_PORTS; ++i) {
      if (portlist[i] == 0) return i;
    }
  }
  return -1;
}

/* The THT of the first CU line of the file (of any port) that carries one;
 * "" when none does. */
std::string readBisyncTht(const UnitFile &file) {
  tport scratch;
  memset(&scratch, 0, sizeof scratch);
  tport &p = scratch;
  UnitFile::Lines lines = file.Walk(kPortLineMax);
  std::string_view line;
  while (lines.Next(line)) {
    LineTokens tok(line);
    std::string_view t[5], key, value;
    // Each token is tested as it is taken: most lines are no CU line.
    bool shape = tok.NextKey(t[0]) && EqualsNoCase(t[0], "CFG") &&
                 tok.NextKey(t[1]) && EqualsNoCase(t[1], "POR") &&
                 tok.NextKey(t[2]) && tok.NextKey(t[3]) &&
                 EqualsNoCase(t[3], "CU") && tok.NextKey(t[4]);
    if (!shape) continue;
    while (tok.NextKey(key)) {
      if (!tok.NextKey(value)) break;
      if (EqualsNoCase(key, "THT")) {
        CopyText(p.tht, value);
        break;
      }
    }
    if (p.tht[0] != '\0') break;
  }
  return p.tht;
}

}  // namespace

void OldPortsClosingPass(const UnitFile &file, portarray *ports,
                         const int8_t *portlist) {
  if (!ports || !portlist) return;
  /* every bisync and RJE port takes the same THT: read the file for it once */
  bool thtRead = false;
  std::string tht;
  for (size_t n = 0; n < kRawPorts && rawporttbl[n].portid != 0; ++n) {
    const porttype &row = rawporttbl[n];
    int slot = slotOfRawPort(row.portid, portlist);
    if (slot < 0) continue;  // no port line of this port took a slot
    tport &p = ports->parray[slot];
    char name[kPortNameSize];
    CopyText(name,
             std::string_view(row.portname,
                              strnlen(row.portname, sizeof row.portname)));
    p.portid = port_str_to_num(name, 0);
    std::string_view proto(row.protocol,
                           strnlen(row.protocol, sizeof row.protocol));
    if (EqualsNoCase(proto, "DBU")) {
      if (p.mds[0] == '\0') CopyText(p.dcontype, "Answer");
      if (EqualsNoCase(name, "WAN2")) CopyText(p.dev, "ISDN");
    }
    if (StartsWithNoCase(proto, "HBS") || StartsWithNoCase(proto, "TBS") ||
        StartsWithNoCase(proto, "PRJ") || StartsWithNoCase(proto, "SRJ")) {
      if (!thtRead) {
        tht = readBisyncTht(file);
        thtRead = true;
      }
      CopyText(p.tht, tht);
    }
    if (!EqualsNoCase(proto, "TKR") && !EqualsNoCase(proto, "ENC"))
      p.irequired = p.dcd;
  }
}
