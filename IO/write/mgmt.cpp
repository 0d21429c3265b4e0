/*
 * This file contains the management lines of a configuration file: the
 * description, the SNMP remark, and the SNMP command lines, each
 * "CFG <keyword> <value>" on a line of its own.
 */
#include <string.h>

#include "write/sections.h"
#include "write/unitkeys.h"
#include "write/writer.h"

namespace {

/* "CFG <key> <value>" when the value is not empty. */
void OwnLine(const char *key, const tunit &u) {
  const UnitKey *row = FindUnitKey(key);
  if (!row || UnitKeyEmpty(*row, u)) return;
  char value[64];
  FormatUnitKey(*row, u, value, sizeof value);
  SetLine(outbuf, "CFG %s %s", key, value);
  write_line();
}

void Line(const char *text) {
  SetLine(outbuf, "%s", text);
  write_line();
}

}  // namespace

void WriteManagement(const TKolvField &u) {
  const ProductGates &g = Writer().gates;
  size_t dlen = strnlen(u.Description, sizeof u.Description);
  if (dlen > 0 && !g.r1) {
    /* The description without its last character, the final 0x02. */
    SetLine(outbuf, "CFG SDC %.*s", static_cast<int>(dlen - 1), u.Description);
    write_line();
    Line("CFG IPS");
  }
  RemColonKey("USESNMP", u);
  OwnLine("SLO", u);
  if (!g.r1) OwnLine("SNA", u);
  OwnLine("SCO", u);
  if (u.enasnmp != 1) return;
  OwnLine("CNA", u);
  OwnLine("CIP", u);
  Line(u.ctp == 1 ? "CFG CTP on" : "CFG CTP off");
  OwnLine("CAC", u);
  Line("CFG IPS");
}
