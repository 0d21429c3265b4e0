/*
 * This file contains the unit-wide keyword groups U1 to U9 of a
 * configuration file: for each group its command line ("CFG PID <unit>"
 * and pairs) and its remark lines, under the group's release and model
 * gates. The member and form of each keyword are in write/unitkeys.cpp.
 */
#include <string.h>

#include <initializer_list>

#include "text/fieldtext.h"
#include "write/sections.h"
#include "write/unitkeys.h"
#include "write/writer.h"

namespace {

using Keys = std::initializer_list<const char *>;

/* "CFG PID <unit>" and the pairs of keys, unwritten. */
void PidLine(const tunit &u, Keys keys) {
  StartPidLine();
  for (const char *k : keys) EmitKey(k, u);
}

/* One remark line per key. */
void Remarks(const tunit &u, Keys keys) {
  for (const char *k : keys) REmitKey(k, u);
}

template <size_t N>
void ZeroAddrWhenEmpty(char (&addr)[N]) {
  if (addr[0] == '\0') CopyText(addr, "0.0.0.0");
}

bool None(const ProductGates &g, int upto) {
  const bool r[] = {g.r1, g.r2, g.r3, g.r4};
  for (int i = 0; i < upto; ++i)
    if (r[i]) return false;
  return true;
}

void WriteSystem(const TKolvField &u, const ProductGates &g) {
  PidLine(u, {"SSP", "CRT"});
  if (!g.r1 || IsVersion10VELT2(g)) EmitKey("SPL", u);
  write_line();
  PidLine(u, {"CID"});
  write_line();
}

void WriteT1(TKolvField &u, const ProductGates &g) {
  if (!None(g, 2)) return;
  ZeroAddrWhenEmpty(u.tip);
  PidLine(u, {"TPE", "TSP", "TPA", "TDB", "TST", "TID", "T7G", "TFC", "TIP",
              "TPN"});
  write_line();
}

void WriteSerialIp(TKolvField &u, const ProductGates &g, bool stepOrR5) {
  if (!None(g, 3)) return;
  ZeroAddrWhenEmpty(u.sip);
  ZeroAddrWhenEmpty(u.snk);
  ZeroAddrWhenEmpty(u.sdg);
  Remarks(u, {"SLE", "SUS", "SPS", "SSB", "SIT", "SIP", "SNK", "SDG", "SER"});
  if (!stepOrR5 || !g.hascom2) return;
  PidLine(u, {"SLE"});
  if (u.sle != 0)
    for (const char *k :
         {"SUS", "SPS", "SSB", "SIT", "SIP", "SNK", "SDG", "SER"})
      EmitKey(k, u);
  write_line();
}

void WriteBootp(const TKolvField &u, const ProductGates &g, bool stepOrR5) {
  if (!None(g, 3)) return;
  Remarks(u, {"PHA", "SHA"});
  if (stepOrR5 && (u.pha[0] || u.sha[0])) {
    PidLine(u, {"PHA", "SHA"});
    write_line();
  }
}

void WriteTeskRouting(const TKolvField &u, const ProductGates &g) {
  if (!g.tesk || !None(g, 3)) return;
  const WriterState &w = Writer();
  PidLine(u, {"EBG", "MPD", "MDE"});
  write_line();
  PidLine(u, {"EIP", "ERB", "RTP"});
  write_line();
  if (!g.r4) {
    PidLine(u, {"EIX"});
    if (u.eix != 0)
      for (const char *k : {"RXP", "ERI", "ESP", "ENP", "IGN"}) EmitKey(k, u);
    if (u.iip[0]) {
      EmitKey("IIP", u);
      EmitKey("INM", u);
    }
    write_line();
  }
  Remarks(u, {"EIX"});
  if (u.eix != 0) Remarks(u, {"RXP", "ERI", "ESP", "ENP", "IGN"});
  if (u.iip[0]) Remarks(u, {"IIP", "INM"});
  if (!g.r4) {
    PidLine(u, {"IPE"});
    write_line();
  }
  Remarks(u, {"IPE"});
  if (!g.r4) {
    PidLine(u, {"EXB", "EIB", "EBB", "ESB", "EMB", "EOB"});
    write_line();
  }
  Remarks(u, {"EXB", "EIB", "EBB", "ESB", "EMB", "EOB"});
  /* The command pairs of DHD and DAM carry the MACs the staging resolved
   * for the two host names; their remarks keep the names. */
  if (w.R5plus_or_later && u.enaAutoLLC == 1) {
    StartPidLine();
    EmitString("DHD", u.dhdmac);
    for (const char *k : {"DHT", "DHE", "DHP", "DHA"}) EmitKey(k, u);
    EmitString("DAM", u.dammac);
    for (const char *k : {"DBD", "DTP", "DFF"}) EmitKey(k, u);
    write_line();
  }
  Remarks(u, {"EnaAutoLLC", "DHD", "DHT", "DHE", "DHP", "DHA", "DAM", "DBD",
              "DTP", "DFF"});
}

void WriteInterval(const TKolvField &u) {
  const WriterState &w = Writer();
  if (!w.R5_or_later) return;
  if (w.R5plus_or_later) {
    PidLine(u, {"IPI"});
    write_line();
  }
  Remarks(u, {"IPI", "AutoincSsapX25pass", "AutoincSsapQllc"});
}

void WriteRedirection(const TKolvField &u, const ProductGates &g) {
  if (Writer().R6_or_later && u.ipRedirect != 0 && !g.velt) {
    PidLine(u, {"IRM", "IRR", "IRT"});
    write_line();
  }
  Remarks(u, {"IPRedirect", "IRM", "IRR", "IRT"});
}

}  // namespace

void WriteUnitGroups(TKolvField &u) {
  const WriterState &w = Writer();
  const ProductGates &g = w.gates;
  const bool stepOrR5 = w.steplevel == 5 || !g.r4;
  WriteSystem(u, g);
  WriteT1(u, g);
  WriteSerialIp(u, g, stepOrR5);
  WriteBootp(u, g, stepOrR5);
  WriteTeskRouting(u, g);
  WriteInterval(u);
  Remarks(u, {"PATCHID", "DuplicateRing2"});
  WriteRedirection(u, g);
}
