/*
 * This file contains the PU lines at the end of a port block, WritePuLines
 * (declared in write/portlines.h): for each staged PU of the port its
 * command line "CFG POR <port> CU <address>" with the PU's keywords, its
 * remark lines (from which the PU reader restores what the command line
 * does not carry), the device lines of bisync PUs, the fixed device line
 * of RJE PUs and the device address remark. A keyword's staged member and
 * written form are its PU row of the field catalogue (fields/pu_fields.h);
 * the lines each port protocol gives its PUs under the release and model
 * gates, and the values the writer derives, are code.
 *
 * Divisions: the values of one PU and their rows; the PU address; the
 * command line by protocol; the remark lines; device lines; the loop.
 */
#include "write/portlines.h"

#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <string>
#include <vector>

#include "fields/pu_fields.h"
#include "names/names.h"
#include "stage/fieldcopy.h"
#include "stage/portrules.h"
#include "text/fieldtext.h"
#include "write/mapdest.h"
#include "write/writer.h"

namespace {

/* ---- The values of one PU and their rows ------------------------------ */

/* What one PU's lines write: a copy of the staged PU, and the values the
 * writer derives for it (the staged dlci, rsa and sap are not changed). */
struct PuView {
  TCUField cu;                /* css_str and maxdata as written */
  char dma[kWrittenAddrSize]; /* destination address */
  uint8_t dsa;                /* destination SAP */
  char tht[4];                /* the port's THT */
};

/* The row of a keyword the PU lines write on the line kind; a keyword
 * missing from the catalogue is a fault of this file. */
const fields::PuRow &RowOf(const char *key, uint8_t line) {
  const fields::PuRow *row = fields::FindWrittenPuRow(key, line);
  if (!row) abort();
  return *row;
}

/* The value of the row in its written form: from the staged member the row
 * names, or from field (width bytes) for a value the writer derives. */
std::string ValueOf(const PuView &v, const fields::PuRow &r,
                    const char *field = nullptr, size_t width = 0) {
  if (!field) {
    field = reinterpret_cast<const char *>(&v.cu) + r.staged.offset;
    width = r.staged.width;
  }
  char text[64];
  fields::FormatValue(r.written, field, width, text, sizeof text);
  return text;
}

/* Appends the keyword's pair to outbuf (a text pair left out when empty). */
void AppendPair(const char *key, const fields::PuRow &r,
                const std::string &value) {
  if (r.written.value == fields::Value::Text)
    EmitString(key, value.c_str());
  else
    AppendParts(outbuf, {" ", key, " ", value});
}

void Emit(const PuView &v, const char *key) {
  const fields::PuRow &r = RowOf(key, fields::kCfgPair);
  AppendPair(key, r, ValueOf(v, r));
}

/* A pair whose value the writer derives for the PU. */
template <size_t N>
void Emit(const PuView &v, const char *key, const char (&field)[N]) {
  const fields::PuRow &r = RowOf(key, fields::kCfgPair);
  AppendPair(key, r, ValueOf(v, r, field, N));
}
void Emit(const PuView &v, const char *key, const uint8_t &number) {
  const fields::PuRow &r = RowOf(key, fields::kCfgPair);
  AppendPair(key, r, ValueOf(v, r, reinterpret_cast<const char *>(&number), 1));
}

/* Writes the remark line "REM <key>: <value>" (also empty) through
 * outbuf2. */
void Remark(const PuView &v, const char *key) {
  const fields::PuRow &r = RowOf(key, fields::kRemColon);
  SetParts(outbuf2, {"REM ", key, ": ", ValueOf(v, r)});
  write_line2();
}

/* ---- Protocols and gates ----------------------------------------------- */

bool Is(const char *protocol, const char *name) {
  return strcasecmp(protocol, name) == 0;
}

bool IsRje(const char *protocol) {
  return StartsWithNoCase(protocol, "PRJE") ||
         StartsWithNoCase(protocol, "SRJE");
}

/* PRJE and SRJE ports carry PUs from release 5 with step level 5 on. */
bool RjeCarriesPus(const char *protocol) {
  return (Is(protocol, "PRJE") || Is(protocol, "SRJE")) &&
         Writer().R5plus_or_later;
}

bool IsBisync(const char *protocol) {
  return Is(protocol, "TBSC") || Is(protocol, "HBSC");
}

/* Product types of the product table with rules of their own here. */
constexpr int16_t kBaseTerminalR1 = 10;
constexpr int16_t kBaseHostR1 = 20;
constexpr int16_t kVelt2R1 = 30;
constexpr int16_t kBuroR1 = 31;

int16_t ProductType() {
  const TKolvField *u = Writer().unit;
  return u ? u->producttype : 0;
}

/* A PU mapped to an X.25 port is left out before release 5 step 5. */
bool LeftOut(const TCUField &cu) {
  std::string map(FieldText(cu.mapport, sizeof cu.mapport));
  if (strcasecmp(map.c_str(), "WAN1") == 0 ||
      strcasecmp(map.c_str(), "WAN2") == 0 || Writer().R5plus_or_later)
    return false;
  int m = atoi(map.c_str());
  for (const PortTblRow &row : Staging().porttbl)
    if (row.portid == m && (StartsWithNoCase(row.protocol, "XDTE") ||
                            StartsWithNoCase(row.protocol, "XDCE")))
      return true;
  return false;
}

/* ---- The PU address ----------------------------------------------------- */

/* dma and dsa from the PU's destination: the unit address on the LAN side,
 * then every destination of the list of that name (the last one wins). */
void SetAddress(PuView &v, const std::vector<THostDestRec> &dests) {
  CopyText(v.dma, "0");
  v.dsa = 0;
  std::string dest(FieldText(v.cu.destname, sizeof v.cu.destname));
  if (dest.empty()) return;
  getUnitAddr(dest.c_str(), 9, 0, 0, v.dma);
  v.dsa = 4;
  const char *lan = Writer().unitdslan;
  for (const THostDestRec &d : dests) {
    if (!DestinationIs(d, dest)) continue;
    DestinationMac(d, lan, true, false, v.dma);
    v.dsa = d.SAP;
  }
}

/* ---- The command line by protocol --------------------------------------- */

void EmitSdlcDestination(const PuView &v) {
  Emit(v, "SSA");
  Emit(v, "DSA", v.dsa);
  Emit(v, "DMA", v.dma);
}

void EmitTerminalSdlc(const PuView &v, const ProductGates &g) {
  const WriterState &w = Writer();
  Emit(v, "CUT");
  Emit(v, "GPA");
  if (!g.r1 || IsVersion10VELT2(g)) Emit(v, "MAX");
  if (!g.r1) Emit(v, "CID");
  if (!g.r1 || w.majorver == 10) Emit(v, "SPC");
  if (g.velt2r1) EmitSdlcDestination(v);
  if (!g.r1 && !g.r2) Emit(v, "DMD");
}

void EmitHostSdlc(PuView &v, const ProductGates &g) {
  v.cu.sap = 4;
  v.dsa = 4;
  CopyText(v.dma, "0");
  Emit(v, "CUT");
  Emit(v, "GPA");
  if (!g.r1) Emit(v, "CID");
  if (!g.r1 || Writer().majorver == 10) Emit(v, "SPC");
  if (g.velt2r1) EmitSdlcDestination(v);
}

void EmitTerminalBisync(PuView &v, const ProductGates &g,
                        const TPortField &port) {
  if (!g.r1) {
    Emit(v, "CID");
    Emit(v, "SPC");
  }
  if (ProductType() == kBaseTerminalR1) Emit(v, "ADA");
  if (!g.r1 && !IsRje(port.protocol) && v.cu.puxid[0] != '\0') {
    CopyText(v.tht, FieldText(port.tht, sizeof port.tht));
    if (!v.cu.maxdata[0]) CopyText(v.cu.maxdata, "521");
    Emit(v, "THT", v.tht);
    Emit(v, "MXD");
  }
  if (g.velt2r1 && StartsWithNoCase(v.cu.contype, "Originate"))
    EmitSdlcDestination(v);
}

void EmitHostBisync(const PuView &v, const ProductGates &g) {
  if (!g.r1) {
    Emit(v, "CID");
    Emit(v, "SPC");
  }
  if (g.velt2r1) {
    EmitSdlcDestination(v);
    Emit(v, "ADA");
  }
}

void EmitAsync(const PuView &v) {
  for (const char *key : {"CID", "SPC", "DLO", "DHI"}) Emit(v, key);
}

void EmitProtocolKeys(PuView &v, const TPortField &port,
                      const ProductGates &g) {
  const char *p = port.protocol;
  if (Is(p, "TSDLC"))
    EmitTerminalSdlc(v, g);
  else if (Is(p, "HSDLC"))
    EmitHostSdlc(v, g);
  else if (Is(p, "TBSC") || RjeCarriesPus(p))
    EmitTerminalBisync(v, g, port);
  else if (Is(p, "HBSC"))
    EmitHostBisync(v, g);
  else if (Is(p, "HASC") || Is(p, "TASC"))
    EmitAsync(v);
}

/* ---- The remark lines --------------------------------------------------- */

bool HasSessionRemarks(const char *p) {
  for (const char *name : {"TSDLC", "HSDLC", "HBSC", "HASC", "TASC", "TBSC"})
    if (Is(p, name)) return true;
  return RjeCarriesPus(p);
}

void WriteTeskRemarks(const PuView &v, const char *p) {
  for (const char *key : {"PUPVR", "PUALTDEST", "PUAVR", "PUBAD", "PUTPR",
                          "PUDBUPORT", "PUDBUDEST", "PUALTDBUDEST"})
    Remark(v, key);
  if ((Is(p, "TSDLC") || Is(p, "HSDLC")) && StartsWithNoCase(v.cu.contype, "A"))
    Remark(v, "PUICA");
}

void WriteRemarks(const PuView &v, const char *p, const ProductGates &g) {
  if (g.r1) {
    if (Is(p, "TSDLC") || Is(p, "HSDLC") || Is(p, "HBSC"))
      Remark(v, "PUMACName");
    int16_t type = ProductType();
    if (type < kBaseHostR1 || type == kVelt2R1 || type == kBuroR1)
      Remark(v, "PUMAPSAP");
    return;
  }
  if (HasSessionRemarks(p)) {
    for (const char *key : {"PUMACName", "PUMAP", "PUDLCI", "PUMAPSAP"})
      Remark(v, key);
    if (g.tesk && !g.r2) WriteTeskRemarks(v, p);
    if (g.velt && !g.r2) Remark(v, "PUALTDEST");
  }
  Remark(v, "PUTPA");
  Remark(v, "PUTGPA");
}

/* ---- Device lines ------------------------------------------------------- */

void WriteDeviceLines(const PuView &v, const char *portname, const char *p,
                      const ProductGates &g) {
  if (!g.r1 && IsBisync(p)) {
    for (size_t i = 0; i < PELLAM_MAX_DEVICES; ++i) {
      std::string_view model =
          FieldText(v.cu.devices[i], sizeof v.cu.devices[i]);
      if (StartsWithNoCase(model, "none")) continue;
      SetParts(outbuf,
               {"CFG POR ", portname, " CU ", NumberText::Hex(v.cu.CUID),
                " DV ", DeviceAddress(i), " MOD ", model});
      write_line();
    }
  }
  if (!g.r1 && Writer().R5plus_or_later && (Is(p, "PRJE") || Is(p, "SRJE"))) {
    SetLine(outbuf, "CFG POR %s CU 40 DV 40", portname);
    write_line();
  }
  if (IsBisync(p)) Remark(v, "DEVADDR");
}

/* ---- The loop ----------------------------------------------------------- */

void WritePu(const TCUField &cu, const TPortField &port,
             const std::vector<THostDestRec> &dests) {
  const ProductGates &g = Writer().gates;
  PuView view;
  memset(&view, 0, sizeof view);
  view.cu = cu;
  PuView *v = &view;
  std::string portname(FieldText(port.portname, sizeof port.portname));
  SetParts(outbuf, {"CFG POR ", portname, " CU ", NumberText::Hex(cu.CUID)});
  Emit(*v, g.r1 ? "CUN" : "NAU");
  SetAddress(*v, dests);
  if (g.r1) CopyText(v->cu.css_str, "I");
  Emit(*v, "CSS");
  Emit(*v, "XID");
  EmitProtocolKeys(*v, port, g);
  write_line();
  WriteRemarks(*v, port.protocol, g);
  WriteDeviceLines(*v, portname.c_str(), port.protocol, g);
}

}  // namespace

void WritePuLines(const TPortField &port,
                  const std::vector<THostDestRec> &dests) {
  for (const TCUField &cu : port.cus)
    if (!LeftOut(cu)) WritePu(cu, port, dests);
}
