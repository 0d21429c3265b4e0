/*
 * This file contains the staged map table's rows and counters (see
 * stage/maptable.h): the reset and NetView rows of PUTUNIT, the PU rows of
 * PUTPU, and the map-entry rows of PUTMAPENTRY.
 */
#include "stage/maptable.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include "QVUTILL.h"
#include "names/names.h"
#include "stage/fieldcopy.h"

namespace {

/* The LAN port's number in the rows of the table. */
constexpr uint8_t kLan = 9;

/* Highest port number that has its own CU counter. */
constexpr uint8_t kLastCountedPort = 11;

// Compares the head's length only and ignores case, so "Answer" also matches "ANSWER" and any
// longer text that starts with it.
bool BeginsWith(const char *text, const char *head) {
  return strncasecmp(text, head, strlen(head)) == 0;
}

/* Copies a field of a caller's record (width bytes) into a row member. */
template <size_t N>
void TakeField(char (&dst)[N], const char *field, size_t width) {
  CopyText(dst, FieldText(field, width));
}
// sizeof supplies the width, so the field must be an array member of the record, not a pointer.
#define TAKE(dst, rec, field) TakeField(dst, rec.field, sizeof rec.field)

/* The row to fill next, cleared, with its index; null before load. */
maptbl *NewRow() {
  StagingState &st = Staging();
  maptbl *row = MapRow(st.globalmapidx);
  if (!row) return nullptr;
  // The mark is set on the first use of the sink row, not only when it is overwritten: a table
  // filled exactly to its last row already counts as overflowed.
  if (st.globalmapidx == kMapSinkRow) st.mapoverflow = true;
  // Rows may still hold an earlier staging or, at the sink, the previous overflow row. Clearing
  // here lets the callers leave out members that should be 0 or empty.
  memset(row, 0, sizeof *row);
  row->entryidx = static_cast<uint8_t>(st.globalmapidx);
  return row;
}

/* Steps past the row just filled; the sink row is never passed. */
void AdvanceRow() {
  StagingState &st = Staging();
  if (st.globalmapidx < kMapSinkRow) ++st.globalmapidx;
}

void SetConnectId(maptbl &row) {
  // Port 10 with CU 3 gives "0A03". Two digits for each byte fill the five-byte member exactly,
  // with its terminator.
  snprintf(row.connectid, sizeof row.connectid, "%2.2X%2.2X",
           row.mapport & 0xFF, row.puref & 0xFF);
}

/* Takes a CU on the row's port and names the row by it. */
void TakeRowCu(maptbl &row) {
  // mapport must be final before this call, since it selects the counter and forms the first half
  // of the id. Each call uses up an address, so it is made once per row.
  row.puref = TakeCuAddress(row.mapport);
  SetConnectId(row);
}

/* "None" for an empty name. */
template <size_t N>
void NameOrNone(char (&dst)[N], const char *field, size_t width) {
  std::string_view text = FieldText(field, width);
  CopyText(dst, text.empty() ? std::string_view("None") : text);
}

template <size_t N>
void XidOrZero(char (&dst)[N], const char *field, size_t width) {
  std::string_view text = FieldText(field, width);
  CopyText(dst, text.empty() ? std::string_view("0") : text);
}

/* The options both rows of a map entry carry. */
void TakeEntryOptions(maptbl &row, const MapEntry &e) {
  TAKE(row.prd, e, destprd);
  NameOrNone(row.altdestname, e.altdestname, sizeof e.altdestname);
  TAKE(row.asd, e, destasd);
  TAKE(row.tpr, e, tpr);
  row.bad = e.bad;
  TAKE(row.dbuport, e, dbuport);
  TAKE(row.dbudestname, e, dbudestname);
  TAKE(row.altdbudestname, e, altdbudestname);
  TAKE(row.ica, e, ica);
}

/* A new "W" row of the map entry with that ordinal; null before load. */
maptbl *NewEntryRow(uint8_t ordinal) {
  maptbl *row = NewRow();
  if (!row) return nullptr;
  CopyText(row->valtype, "W");
  row->valport = ordinal;
  row->wanlanmap = 1;
  return row;
}

// Fills the source half of a map entry and hands its connection id back for the destination row.
// Without a loaded table, connectid keeps the caller's value.
void AddSourceRow(MapEntry &e, uint8_t ordinal, const ProductGates &g,
                  char (&connectid)[5]) {
  maptbl *row = NewEntryRow(ordinal);
  if (!row) return;
  int16_t qllc = e.qllcveltmap;
  row->srcmap = 1;
  if (!g.r1 || g.buro) TAKE(row->nau, e, nau);
  if (!g.r1) TAKE(row->srcdlci, e, srcdlci);
  XidOrZero(row->xid, e.srcxid, sizeof e.srcxid);
  // The field may lack a terminator, so a bounded copy is made for the function that needs a C
  // string.
  std::string srcport(FieldText(e.srcport, sizeof e.srcport));
  row->mapport = port_str_to_num(srcport.c_str(), kLan);
  // A port that resolves to 0 becomes the LAN on these units, so its CU comes from the LAN's
  // counter and not from the spare one.
  if (g.buro && row->mapport == 0) row->mapport = kLan;
  // AddMapEntryRows has already cleared qllcveltmap on BURO units, so the gate is tested
  // separately to keep their SLX and call direction.
  if (g.buro || qllc == 1) {
    TAKE(row->slx, e, slx);
    TAKE(row->calldir, e, calldir);
  } else {
    CopyText(row->slx, "No");
    CopyText(row->calldir, "<--");
  }
  row->qllcveltmap = qllc;
  TakeRowCu(*row);
  CopyText(connectid, row->connectid);
  TAKE(row->mac, e, srcmac);
  // Runs after the copy of srcmac, so the address looked up from the destination name replaces it.
  // The SAP from the lookup is dropped; rsap is set from the record below.
  if (qllc != 0) {
    std::string dest(FieldText(e.destname, sizeof e.destname));
    uint8_t sap = 0;
    NameToMac(dest.c_str(), row->mac, &sap);
  }
  row->rsap = e.srcdsap;
  row->ssap = e.srcssap;
  CopyText(row->destname, "None");
  TakeEntryOptions(*row, e);
  AdvanceRow();
}

// Must follow AddSourceRow for the same entry, whose connection id it receives. srcmap stays 0
// from the clearing in NewRow, which marks this as the destination row.
void AddDestinationRow(MapEntry &e, uint8_t ordinal, const char *connectid) {
  maptbl *row = NewEntryRow(ordinal);
  if (!row) return;
  int16_t qllc = e.qllcveltmap;
  TAKE(row->nau, e, nau);
  TAKE(row->srcdlci, e, srcdlci);
  if (qllc == 1) {
    TAKE(row->DteName, e, DteName);
    std::string dte(FieldText(e.DteName, sizeof e.DteName));
    getDteAddr(dte.c_str(), row->wanaddr);
    TAKE(row->slx, e, slx);
  } else {
    CopyText(row->slx, "No");
  }
  row->qllcveltmap = qllc;
  XidOrZero(row->xid, e.destxid, sizeof e.destxid);
  std::string destport(FieldText(e.destport, sizeof e.destport));
  row->mapport = port_str_to_num(destport.c_str(), kLan);
  TAKE(row->destdlci, e, destdlci);
  // The row takes a CU on its own port but keeps the source's id, so TakeRowCu is not used here.
  // With the source on port 9, CU 4, and this row on port 10, CU 2, both rows carry "0904" while
  // puref here is 2.
  row->puref = TakeCuAddress(row->mapport);
  CopyText(row->connectid, connectid);
  TAKE(row->destname, e, destname);
  row->ssap = e.destssap;
  TakeEntryOptions(*row, e);
  AdvanceRow();
}

}  // namespace

maptbl *MapRow(uint16_t i) {
  // Covers both an unallocated table and an index past its end, so callers need only one null
  // test.
  if (!globalmap || i >= kGlobalMapRows) return nullptr;
  return globalmap + i;
}

void ResetMapTable() {
  StagingState &st = Staging();
  st.globalmapidx = 0;
  st.maxglobalidx = 0;
  st.dbucucount = 0;
  st.sparecu = 0;
  st.mapoverflow = false;
  memset(st.portref, 0, sizeof st.portref);
  // Clearing the first row is enough, because NewRow clears every later row when it is taken.
  if (maptbl *row = MapRow(0)) memset(row, 0, sizeof *row);
}

uint8_t TakeCuAddress(uint8_t port) {
  StagingState &st = Staging();
  // The increment comes first, so after a reset the first address on a port is 1: port 9 raises
  // portref[8] from 0 to 1. Ports 0 and 12 would both draw from sparecu and so share one sequence.
  if (port >= 1 && port <= kLastCountedPort) return ++st.portref[port - 1];
  return ++st.sparecu;
}

uint8_t TakeCuAddressOfPort(const char *portname, uint8_t lanNumber) {
  return TakeCuAddress(port_str_to_num(portname ? portname : "", lanNumber));
}

// Any k other than 1 selects the second set of NetView fields.
void AddNetViewRow(int k, TKolvField &unit) {
  const bool first = k == 1;
  StagedNetView &nv = Staging().nv[first ? 0 : 1];
  maptbl *row = NewRow();
  if (!row) return;
  CopyText(row->valtype, "N");
  row->valport = static_cast<uint8_t>(k);
  const char *contype = first ? unit.nvcontyp1 : unit.nvcontyp2;
  CopyText(row->contype, BeginsWith(contype, "Answer") ? "A" : "O");
  row->mapport = port_str_to_num(first ? unit.nvmap1 : unit.nvmap2, kLan);
  // On the LAN the CU is fixed, giving the ids "097A" and "097B", and the LAN's counter does not
  // move. On other ports the PU takes the next address like an ordinary session.
  if (row->mapport == kLan) {
    row->puref = first ? kNetView1LanCu : kNetView2LanCu;
    SetConnectId(*row);
  } else {
    TakeRowCu(*row);
  }
  // The id goes both to the staged NetView entry and back into the caller's unit record, so the
  // two agree with the row.
  CopyText(nv.cid, row->connectid);
  CopyText(first ? unit.nvconid1 : unit.nvconid2, row->connectid);
  XidOrZero(row->xid, first ? unit.nvx : unit.nx2, sizeof unit.nvx);
  const char *dest = first ? unit.nvdestname1 : unit.nvdestname2;
  CopyText(row->destname, dest);
  row->destIsDte = static_cast<int16_t>(NameIsDteAddr(dest) ? 1 : 0);
  row->ssap = first ? unit.nvssap1 : unit.nvssap2;
  if (first) CopyText(row->srcdlci, unit.nvdlci1);
  CopyText(row->destdlci, first ? unit.nvdlci1 : unit.nvdlci2);
  CopyText(row->dbuport, first ? unit.nvdbuport1 : unit.nvdbuport2);
  CopyText(row->dbudestname, first ? unit.nvdbudestname1 : unit.nvdbudestname2);
  CopyText(row->altdbudestname, "None");
  CopyText(row->prd, first ? unit.nvprd1 : unit.nvprd2);
  AdvanceRow();
  ++Staging().maxglobalidx;
}

void AddPuRow(uint8_t portid, const char *protocol, const char *tht,
              TCUField &cu) {
  StagingState &st = Staging();
  maptbl *row = NewRow();
  if (!row) return;
  CopyText(row->valtype, "A");
  row->valcu = cu.CUID;
  row->valport = portid;
  // Only these protocol families record whether the PU answers or originates; for others contype
  // stays empty.
  for (const char *head : {"TSDL", "HSDL", "TASC", "HASC", "PRJ", "SRJ"}) {
    if (BeginsWith(protocol, head)) {
      CopyText(row->contype, BeginsWith(cu.contype, "Answer") ? "A" : "O");
      break;
    }
  }
  if (BeginsWith(protocol, "TBSC")) {
    row->autogen = static_cast<int16_t>(BeginsWith(tht, "BSC") ? 1 : 0);
    // A bisync PU without a mapped port gets the first staged port whose protocol begins "XFR",
    // written into the caller's record. This must precede the conversion below: port 10 is stored
    // as "10" and read back as mapport 10. If no such port is staged, the field stays empty.
    if (cu.mapport[0] == '\0') {
      for (uint16_t i = 0; i < st.portidx; ++i) {
        if (BeginsWith(st.porttbl[i].protocol, "XFR")) {
          snprintf(cu.mapport, sizeof cu.mapport, "%d", st.porttbl[i].portid);
          break;
        }
      }
    }
  }
  row->mapport = port_str_to_num(cu.mapport, kLan);
  TakeRowCu(*row);
  CopyText(cu.connectid, row->connectid);
  XidOrZero(row->xid, cu.puxid, sizeof cu.puxid);
  CopyText(row->destname, cu.destname);
  row->destIsDte = static_cast<int16_t>(NameIsDteAddr(cu.destname) ? 1 : 0);
  // The text is read as hexadecimal and cut to its low byte: "0C" gives 12, and an empty text
  // gives 0.
  row->ssap = static_cast<uint8_t>(strtoul(cu.ssapstr, nullptr, 16) & 0xFF);
  // A PU has a single DLCI field, so both ends of the row receive the same value.
  CopyText(row->srcdlci, cu.dlcir2);
  CopyText(row->destdlci, cu.dlcir2);
  CopyText(row->altdestname, cu.altdestname);
  CopyText(row->prd, cu.prd);
  CopyText(row->asd, cu.asd);
  CopyText(row->tpr, cu.tpr);
  row->bad = cu.bad;
  CopyText(row->dbuport, cu.dbuport);
  CopyText(row->dbudestname, cu.dbudestname);
  CopyText(row->altdbudestname, cu.altdbudestname);
  if (BeginsWith(protocol, "TSD") || BeginsWith(protocol, "HSD"))
    CopyText(row->ica, cu.ica);
  CopyText(row->accessPortProtocol, protocol);
  AdvanceRow();
  ++st.maxglobalidx;
}

void AddMapEntryRows(uint8_t count, MapEntry *entries) {
  StagingState &st = Staging();
  const ProductGates &g = st.Gates();
  size_t n = count < PELLAM_MAX_MAPS ? count : PELLAM_MAX_MAPS;
  if (!entries) return;
  // Counts one session per entry although each adds two rows, so this total differs from
  // globalmapidx. It is raised before any row is made, even when the table is not loaded.
  st.maxglobalidx = static_cast<uint16_t>(st.maxglobalidx + n);
  // Starting at -1 makes the first ordinal of each kind 0. On a unit other than BURO, entries with
  // qllcveltmap 1, 0 and 2 get the ordinals 0, 0 and 1; on BURO all share the first sequence and
  // get 0, 1 and 2.
  int ordinal[2] = {-1, -1}; /* QLLC entries, the others */
  for (size_t i = 0; i < n; ++i) {
    MapEntry &e = entries[i];
    // Has to come before the kind is chosen and the rows are built, since both row builders read
    // this field.
    if (g.buro) e.qllcveltmap = 0;
    int kind = (g.buro || e.qllcveltmap != 0) ? 0 : 1;
    uint8_t valport = static_cast<uint8_t>(++ordinal[kind]);
    char connectid[5] = "";
    AddSourceRow(e, valport, g, connectid);
    AddDestinationRow(e, valport, connectid);
  }
}
