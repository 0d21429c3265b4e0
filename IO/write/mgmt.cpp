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
  OwnLineKey("SLO", u);
  if (!g.r1) OwnLineKey("SNA", u);
  OwnLineKey("SCO", u);
  if (u.enasnmp != 1) return;
  OwnLineKey("CNA", u);
  OwnLineKey("CIP", u);
  Line(u.ctp == 1 ? "CFG CTP on" : "CFG CTP off");
  OwnLineKey("CAC", u);
  Line("CFG IPS");
}
