/*
 * This file contains write_map (see write/writer.h): every row of the
 * staged map table becomes the CU command line of its port (FCU on frame
 * relay, XCU on X.25, LCU on the LAN), with a dial-backup line where the
 * row has a dial-backup port, and every map-entry row its remark line
 * ("REM SOURCEMAP:", "REM DESTMAP:", "REM ADESTMAP:") from which the map
 * reader restores the entries.
 *
 * The rows are changed as the lines are made: their MAC members, wanaddr
 * and DteName are resolved, rsap becomes the destination's SAP, and the
 * SAPs of answer rows are reversed. Dial-backup CUs continue the staging's
 * CU counters.
 *
 * A keyword's member and written form, and each remark position's, are the
 * map family's rows of the field catalogue (fields/map_fields.h); the line
 * layouts, the row kinds and the gates are code here.
 *
 * Divisions: row kinds and their line forms; values from the rows;
 * addresses of a row; FCU, XCU and LCU lines; remark lines; the walk.
 */
#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <string>
#include <string_view>
#include <vector>

#include "fields/map_fields.h"
#include "names/lookupmemo.h"
#include "names/names.h"
#include "stage/fieldcopy.h"
#include "stage/maptable.h"
#include "text/fieldtext.h"
#include "write/mapdest.h"
#include "write/writer.h"

namespace {

/* ---- Row kinds and their line forms ------------------------------------ */

/* The LAN port's number in the map table. */
constexpr uint8_t kLan = 9;

/* What a row stands for, as its CU lines tell them apart. */
enum class RowKind : uint8_t {
  Autogen,    /* bisync PU whose port's THT begins BSC */
  Mapped,     /* destination row of a map entry; QLLC source before R5+ */
  SourceAddr, /* other source row with an address */
  Source,     /* other source row */
  RjeAnswer,  /* answering PU of an RJE port (FCU lines only) */
  Session,    /* other NetView or PU row */
};

/* The address part of an FCU line: none, " RMA <mac>", or " SSA <ssap>
 * RSA <rsap> RMA <mac>" with the row's rsap or the staged one. */
enum class Addr : uint8_t { None, Rma, Sap, StagedSap };

struct FcuForm {
  bool xidZero;  /* XID written "0" */
  Addr main;     /* address part of the main line */
  Addr backup;   /* address part of the dial-backup line */
  bool destDlci; /* the main line ends with destdlci, else srcdlci */
};

/* By RowKind. */
const FcuForm kFcuForms[] = {
    {false, Addr::None, Addr::None, false},          /* Autogen */
    {false, Addr::Sap, Addr::Sap, true},             /* Mapped */
    {true, Addr::StagedSap, Addr::StagedSap, false}, /* SourceAddr */
    {false, Addr::None, Addr::StagedSap, false},     /* Source */
    {false, Addr::Rma, Addr::Rma, true},             /* RjeAnswer */
    {false, Addr::Sap, Addr::Sap, true},             /* Session */
};

struct LcuForm {
  bool nauUnlessVelt; /* NAU left out on VELT units, else written */
  bool xidZero;
  Addr addr;
};

/* By RowKind (RjeAnswer is a Session row on the LAN). */
const LcuForm kLcuForms[] = {
    {true, false, Addr::None},      /* Autogen */
    {false, false, Addr::Sap},      /* Mapped */
    {false, true, Addr::StagedSap}, /* SourceAddr */
    {true, false, Addr::None},      /* Source */
    {true, false, Addr::Sap},       /* RjeAnswer */
    {true, false, Addr::Sap},       /* Session */
};

bool NameOrNone(const char *name) {
  return name[0] != '\0' && strcasecmp(name, "None") != 0;
}

/* A row with what its lines need beside it. */
struct RowLines {
  maptbl &row;
  uint16_t index;
  uint8_t stagedRsap;
  const PortTblRow *port; /* null: the row's port is not staged */
  bool backup;            /* the row has a dial-backup port */
  uint8_t backupCu;
};

RowKind KindOf(const maptbl &row, bool fcu) {
  if (row.autogen == 1) return RowKind::Autogen;
  if (row.wanlanmap == 1) {
    if (row.srcmap == 0 || (row.qllcveltmap != 0 && !Writer().R5plus_or_later))
      return RowKind::Mapped;
    bool addr = row.mac[0] != '\0' || (fcu && row.srcdlci[0] != '\0');
    return addr ? RowKind::SourceAddr : RowKind::Source;
  }
  if ((StartsWithNoCase(row.accessPortProtocol, "PRJ") ||
       StartsWithNoCase(row.accessPortProtocol, "SRJ")) &&
      StartsWithNoCase(row.contype, "A"))
    return RowKind::RjeAnswer;
  return RowKind::Session;
}

/* ---- Values from the rows ------------------------------------------------ */

/* The row of a keyword the CU lines write; a keyword missing from the
 * catalogue is a fault of this file. */
const fields::MapOlderRow &RowOf(const char *key) {
  const fields::MapOlderRow *row = fields::FindWrittenMapRow(key);
  if (!row) abort();
  return *row;
}

/* The keyword's value in its written form: from the member its row names,
 * or from field (width bytes) for a value the line takes from elsewhere. */
std::string Val(const fields::MapOlderRow &r, const maptbl &row,
                const char *field = nullptr, size_t width = 0) {
  char text[64];
  fields::FormatMapWritten(r, row, text, sizeof text, field, width);
  return text;
}
std::string Val(const char *key, const maptbl &row) {
  return Val(RowOf(key), row);
}
template <size_t N>
std::string Val(const char *key, const maptbl &row, const char (&field)[N]) {
  return Val(RowOf(key), row, field, N);
}
std::string Val(const char *key, const maptbl &row, const uint8_t &number) {
  return Val(RowOf(key), row, reinterpret_cast<const char *>(&number), 1);
}

/* Appends " <keyword> <value>" to outbuf; a text pair is left out when
 * empty. */
void Emit(const char *key, const maptbl &row) {
  const fields::MapOlderRow &r = RowOf(key);
  std::string v = Val(r, row);
  if (r.written.value != fields::Value::Text || !v.empty())
    AppendParts(outbuf, {" ", key, " ", v});
}

/* ---- Addresses of a row -------------------------------------------------- */

void ResolveAddresses(RowLines &r, const std::vector<THostDestRec> &dests) {
  maptbl &row = r.row;
  struct Name {
    std::string name;
    char *mac;
    size_t size;
  } names[] = {
      {FieldString(row.destname), row.mac, sizeof row.mac},
      {FieldString(row.altdestname), row.altmac, sizeof row.altmac},
      {FieldString(row.dbudestname), row.dbumac, sizeof row.dbumac},
      {FieldString(row.altdbudestname), row.altdbumac, sizeof row.altdbumac},
  };
  for (Name &n : names)
    getUnitAddr(n.name.c_str(), row.mapport, row.wanlanmap, row.srcmap, n.mac,
                n.size);
  std::string dte = FieldString(row.DteName);
  if (row.qllcveltmap != 0 && NameOrNone(dte.c_str()))
    getDteAddr(dte.c_str(), row.wanaddr);
  char destDte[sizeof row.wanaddr];
  getDteAddr(names[0].name.c_str(), destDte);
  if (destDte[0] != '\0') {
    CopyText(row.DteName, names[0].name);
    CopyText(row.wanaddr, destDte);
  }
  r.stagedRsap = row.rsap;
  row.rsap = 4;
  for (const THostDestRec &d : dests) {
    for (Name &n : names) {
      if (!DestinationIs(d, n.name)) continue;
      char mac[kWrittenAddrSize];
      DestinationMac(d, lantype, row.mapport == kLan, true, mac);
      CopyText(n.mac, n.size, mac);
      row.rsap = d.SAP;
    }
  }
}

const PortTblRow *PortOf(uint8_t mapport) {
  const StagingState &st = Staging();
  for (uint16_t i = 0; i < st.portidx && i < PELLAM_MAX_PORTS; ++i) {
    const PortTblRow &p = st.porttbl[i];
    if (p.portid == mapport || (p.portid == 0 && mapport == kLan)) return &p;
  }
  return nullptr;
}

/* The dial-backup port of a row whose port is staged, with its CU. */
void TakeBackup(RowLines &r) {
  std::string dbuport = FieldString(r.row.dbuport);
  r.backup =
      r.port && !dbuport.empty() && !StartsWithNoCase(dbuport.c_str(), "None");
  if (r.backup) r.backupCu = TakeCuAddressOfPort(dbuport.c_str(), 0);
}

/* Answer rows of NetView PUs and PUs reverse their SAPs. */
void ReverseAnswer(maptbl &row, bool byDestination) {
  if (strcasecmp(row.contype, "A") != 0) return;
  THostDestRec d;
  memset(&d, 0, sizeof d);
  std::string dest = FieldString(row.destname);
  if (byDestination && MemoDestGetEntry(dest.c_str(), &d)) {
    row.rsap = d.SAP != 0 ? d.SAP : 4;
    return;
  }
  uint8_t s = row.ssap;
  row.ssap = row.rsap;
  row.rsap = s;
}

/* mac: the address written, in its RMA form. */
void AppendAddr(char *buf, Addr a, const RowLines &r, const std::string &mac) {
  const maptbl &row = r.row;
  switch (a) {
    case Addr::None:
      break;
    case Addr::Rma:
      AppendParts(buf, {" RMA ", OrZero(mac.c_str())});
      break;
    case Addr::Sap:
    case Addr::StagedSap:
      AppendParts(buf, {" SSA ", Val("SSA", row), " RSA ",
                        a == Addr::Sap ? Val("RSA", row)
                                       : Val("RSA", row, r.stagedRsap),
                        " RMA ", OrZero(mac.c_str())});
      break;
  }
}

/* ---- FCU, XCU and LCU lines ------------------------------------------------ */

/* The options after an FCU line's address: ICA, then PRD ASD AMA TPR BAD. */
void AppendFcuOptions(const RowLines &r, RowKind kind) {
  const WriterState &w = Writer();
  const maptbl &row = r.row;
  std::string ica = Val("ICA", row);
  if (kind != RowKind::Autogen && w.R6_or_later && NameOrNone(ica.c_str())) {
    Emit("ICA", row);
    if (r.backup) AppendParts(outbuf2, {" ICA ", ica});
  }
  if (r.backup) ++Staging().dbucucount;
  if (w.gates.r2) return;
  for (const char *key : {"PRD", "ASD", "AMA", "TPR", "BAD"}) Emit(key, row);
  if (!r.backup) return;
  /* The dial-backup line: no PRD, an ASD of 32 with an alternate
   * destination, the alternate dial-backup address, no BAD. */
  std::string alt = FieldString(row.altdestname), tpr = Val("TPR", row);
  AppendParts(outbuf2,
              {" PRD 0 ASD ", NameOrNone(alt.c_str()) ? "32" : "0", " AMA ",
               OrZero(Val("AMA", row, row.altdbumac).c_str())});
  if (!tpr.empty()) AppendParts(outbuf2, {" TPR ", tpr});
  AppendParts(outbuf2, {" BAD NO"});
}

void WriteFcu(RowLines &r) {
  const WriterState &w = Writer();
  maptbl &row = r.row;
  RowKind kind = KindOf(row, true);
  if (kind == RowKind::RjeAnswer || kind == RowKind::Session)
    ReverseAnswer(row, true);
  const FcuForm &f = kFcuForms[static_cast<size_t>(kind)];
  std::string xid = f.xidZero ? std::string("0") : Val("XID", row);
  std::string cid = FieldString(row.connectid);
  SetParts(outbuf, {"CFG POR ", r.port->portname, " FCU ", Val("FCU", row),
                    " CID ", cid, " XID ", xid});
  AppendAddr(outbuf, f.main, r, Val("RMA", row));
  std::string dlci = f.destDlci ? Val(w.SDLorPSD, row, row.destdlci)
                                : Val(w.SDLorPSD, row, row.srcdlci);
  AppendParts(outbuf, {" ", w.SDLorPSD, " ", OrZero(dlci.c_str())});
  if (r.backup) {
    SetParts(outbuf2,
             {"CFG POR ", FieldString(row.dbuport), " FCU ",
              Val("FCU", row, r.backupCu), " CID ", cid, " XID ", xid});
    AppendAddr(outbuf2, f.backup, r, Val("RMA", row, row.dbumac));
  }
  AppendFcuOptions(r, kind);
  write_line();
  if (r.backup) write_line2();
}

void WriteXcu(const RowLines &r) {
  const maptbl &row = r.row;
  std::string slx, xid;
  if (Writer().gates.buro || row.qllcveltmap != 0) {
    slx = Val("SLX", row);
    if (slx.empty()) slx = "No";
    /* The XID is the source row's, the row before; row 0 has none. */
    const maptbl *prev = r.index > 0 ? MapRow(r.index - 1) : nullptr;
    xid = OrZero(prev ? Val("XID", *prev).c_str() : "");
  } else {
    xid = Val("XID", row);
    slx = xid == "0" ? "YES" : "NO";
  }
  SetParts(outbuf, {"CFG POR ", NumberText::Decimal(row.mapport), " XCU ",
                    Val("XCU", row), " CID ", FieldString(row.connectid),
                    " SLX ", slx, " XID ", xid, " RMA ",
                    OrZero(Val("RMA", row, row.wanaddr).c_str())});
  write_line();
}

void WriteLcu(RowLines &r) {
  const ProductGates &g = Writer().gates;
  maptbl &row = r.row;
  RowKind kind = KindOf(row, false);
  if (kind == RowKind::RjeAnswer || kind == RowKind::Session)
    ReverseAnswer(row, false);
  const LcuForm &f = kLcuForms[static_cast<size_t>(kind)];
  bool velt = g.velt && !g.r1;
  SetParts(outbuf, {"CFG POR LAN LCU ", Val("LCU", row)});
  if (!(f.nauUnlessVelt && velt))
    AppendParts(outbuf, {" NAU ", OrZero(Val("NAU", row).c_str())});
  AppendParts(outbuf, {" CID ", FieldString(row.connectid), " XID ",
                       f.xidZero ? std::string("0") : Val("XID", row)});
  AppendAddr(outbuf, f.addr, r, Val("RMA", row));
  if (!g.r2) Emit("AMA", row);
  write_line();
}

/* ---- Remark lines ------------------------------------------------------------ */

void WriteRemark(fields::MapLine kind, const fields::MapRemarkView &v) {
  const fields::PosLine &line = fields::MapRemarkLine(kind);
  SetParts(outbuf2, {line.head});
  AppendParts(outbuf2, {fields::PositionsText(line, &v)});
  write_line2();
}

void WriteRemarks(const RowLines &r) {
  using fields::MapLine;
  fields::MapRemarkView v;
  memset(&v, 0, sizeof v);
  v.row = r.row;
  port_num_to_str(r.row.mapport, v.pname);
  v.stagedRsap = r.stagedRsap;
  if (r.row.srcmap == 1) {
    WriteRemark(MapLine::Source, v);
    return;
  }
  std::string dte = FieldString(r.row.DteName);
  CopyText(v.dte, NameOrNone(dte.c_str())  ? std::string_view(dte)
                  : r.row.qllcveltmap != 0 ? std::string_view("-1")
                                           : std::string_view("0"));
  WriteRemark(MapLine::Dest, v);
  if (!Writer().gates.r2) WriteRemark(MapLine::AltDest, v);
}

/* ---- The walk ------------------------------------------------------------------ */

void WriteRow(maptbl &row, uint16_t index,
              const std::vector<THostDestRec> &dests) {
  const WriterState &w = Writer();
  RowLines r{row, index, 0, nullptr, false, 0};
  ResolveAddresses(r, dests);
  r.port = PortOf(row.mapport);
  TakeBackup(r);
  if (r.port) {
    const char *p = r.port->protocol;
    if (StartsWithNoCase(p, "XFR"))
      WriteFcu(r);
    else if ((StartsWithNoCase(p, "XDCE") || StartsWithNoCase(p, "XDTE")) &&
             (w.gates.buro || w.R5plus_or_later))
      WriteXcu(r);
    else if (StartsWithNoCase(p, "TKR") || StartsWithNoCase(p, "ENC"))
      WriteLcu(r);
  }
  if (row.wanlanmap == 1) WriteRemarks(r);
}

}  // namespace

void write_map() {
  std::vector<THostDestRec> dests = ReadDestinationList();
  const uint16_t rows = Staging().globalmapidx;
  for (uint16_t i = 0; i < rows && i < kMapSinkRow; ++i)
    if (maptbl *row = MapRow(i)) WriteRow(*row, i, dests);
}
