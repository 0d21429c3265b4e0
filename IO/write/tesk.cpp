/*
 * This file contains the TESK lines of a configuration file: the internal
 * MAC addresses with their internal rings (TESK units), and the two
 * bridging command lines of TESK4 units.
 */
#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include "text/fieldtext.h"
#include "write/sections.h"
#include "write/unitkeys.h"
#include "write/writer.h"

namespace {

/* Internal MAC slots 2 to 9; slots from 5 on only from release 6 on. */
constexpr int kFirstImac = 2;
constexpr int kLastImac = 9;
constexpr int kFirstR6Imac = 5;

/* A bridging target: its keyword and where the unit keeps its flag
 * (int), port (text of 5) and DLCI (word); the record is packed, so the
 * numbers are read through copies. */
struct Target {
  const char *key;
  size_t global, port, dlci;
};
#define TARGET(key, g, p, d) \
  { key, offsetof(tunit, g), offsetof(tunit, p), offsetof(tunit, d) }
const Target kTargets[] = {
    TARGET("IXT", ixtgbl, ixtp, ixtd), TARGET("IPT", iptgbl, iptp, iptd),
    TARGET("NBT", nbtgbl, nbtp, nbtd), TARGET("SNT", sntgbl, sntp, sntd),
    TARGET("OTT", ottgbl, ottp, ottd),
};
#undef TARGET

template <typename T>
T NumberAt(const tunit &u, size_t offset) {
  T v;
  memcpy(&v, reinterpret_cast<const char *>(&u) + offset, sizeof v);
  return v;
}

/* The traffic priorities of the second TESK4 line ("0" when empty). */
const char *const kPriorityKeys[] = {"SRP", "LTP", "SLP", "IPP",
                                     "IXP", "NBP", "OTP"};

void WriteRing(const Imac &r, int n) {
  char key[8];
  StartPidLine();
  snprintf(key, sizeof key, "IM%d", n);
  EmitString(key, r.ima);
  snprintf(key, sizeof key, "IR%d", n);
  EmitHex(key, r.irn);
  if (r.irport[0]) {
    snprintf(key, sizeof key, "AR%d", n);
    EmitString(key, r.irport);
    /* Port and DLCI stand as one value, separated by a comma. */
    if (!StartsWithNoCase(r.irport, "ALL")) AppendLine(outbuf, ",%s", r.irdlci);
  }
  write_line();
  SetLine(outbuf2, "REM IRPORT%d: %s", n, r.irport);
  write_line2();
  SetLine(outbuf2, "REM IRDLCI%d: %s", n, r.irdlci);
  write_line2();
}

}  // namespace

void WriteTesk(const TKolvField &u) {
  const WriterState &w = Writer();
  const ProductGates &g = w.gates;
  if (!g.tesk) return;
  StartPidLine();
  for (const char *k : {"IMA", "IRN", "IBN"}) EmitKey(k, u);
  write_line();
  if (g.r1 || g.r2) return;
  for (int n = kFirstImac; n <= kLastImac; ++n) {
    if (n >= kFirstR6Imac && !w.R6_or_later) continue;
    if (u.imac[n].enair == 0) continue;
    WriteRing(u.imac[n], n);
  }
}

void WriteTesk4(const TKolvField &u) {
  const ProductGates &g = Writer().gates;
  if (!g.tesk4) return;
  StartPidLine();
  for (const char *k :
       {"ENB", "FIX", "FIP", "FNB", "FSN", "FSM", "FWO", "BRP", "MAG", "HLT"})
    EmitKey(k, u);
  if (!g.r1 && !g.r2) EmitKey("BDL", u);
  if (!g.r1 && !g.r2 && !g.r3) {
    EmitKey("BAG", u);
    EmitKey("TBP", u);
  }
  for (const Target &t : kTargets) {
    const char *port = reinterpret_cast<const char *>(&u) + t.port;
    if (NumberAt<int16_t>(u, t.global) != 0)
      AppendLine(outbuf, " %s all", t.key);
    else
      AppendLine(outbuf, " %s %.*s,%d", t.key,
                 static_cast<int>(strnlen(port, sizeof u.ixtp)), port,
                 NumberAt<int16_t>(u, t.dlci));
  }
  write_line();

  tunit shown = u;
  for (const char *k : kPriorityKeys) {
    const UnitKey *row = FindUnitKey(k);
    char *text = row ? reinterpret_cast<char *>(&shown) + row->offset : nullptr;
    if (text && text[0] == '\0') CopyText(text, row->width, "0");
  }
  StartPidLine();
  for (const char *k : kPriorityKeys) EmitKey(k, shown);
  for (const char *k : {"HBW", "MBW", "LBW"}) EmitKey(k, shown);
  write_line();
}
