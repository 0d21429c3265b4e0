/*
 * This file contains the map-entry reader: GETMAPCOUNT and GETMAPENTRY.
 * The current kind reads the manager's "REM SOURCEMAP:", "REM DESTMAP:"
 * and "REM ADESTMAP:" lines; the older kind rebuilds each entry from the
 * port lines that carry a map connection id (kinds 2 and 3) or one of its
 * CU addresses. GETMAPENTRY never opens more entries than GETMAPCOUNT
 * gives for the same file, nor more than the 242 of a maparray.
 *
 * The fields, reads and written forms of both kinds' values are the map
 * family's rows of the field catalogue (fields/map_fields.h); the named
 * rules those rows give are defined here.
 *
 * Divisions: named rules; current-kind reader; older-kind scratch slots;
 * older-kind assembly; exports.
 */
#include <stddef.h>
#include <string.h>

#include <string_view>
#include <vector>

#include "PELLAML.h"
#include "QVUTILL.h"
#include "read/family.h"
#include "read/familytext.h"
#include "text/linetok.h"
#include "lib/state.h"
#include "text/unitlines.h"
#include "fields/map_fields.h"

/* ---- Named rules ----------------------------------------------------------- */

namespace fields {

void mapPortRule(const PosRow &row, char *record, std::string_view t) {
  char *field = PosField(row, record);
  if (!field) return;
  bool lan = (!t.empty() && t[0] == '5' && (QVISR2(ptype) || QVISR3(ptype))) ||
             StartsWithNoCase(t, "LAN");
  CopyText(field, row.field.width, lan ? std::string_view("LAN") : t);
}

void mapIcaRule(const PosRow &row, char *record, std::string_view t) {
  if (char *field = PosField(row, record))
    CopyText(field, row.field.width,
             StartsWithNoCase(t, "UND") ? std::string_view("None") : t);
}

void mapDteNameRule(const PosRow &, char *record, std::string_view t) {
  MapEntry &e = *reinterpret_cast<MapEntry *>(record);
  if (t == "0") {
    CopyText(e.DteName, "None");
    e.qllcveltmap = 0;
  } else {
    e.qllcveltmap = 1;
    CopyText(e.wanaddr, "");
    CopyText(e.DteName, t.substr(0, 2) == "-1" ? std::string_view("None") : t);
  }
}

void mapBadRule(const PosRow &row, char *record, std::string_view) {
  if (char *field = PosField(row, record))
    StoreNumber(field, row.field.width, 1);
}

void mapZeroEmptyRule(const MapOlderRow &row, scratchmap &s,
                      std::string_view v) {
  CopyText(reinterpret_cast<char *>(&s) + row.scratch.offset, row.scratch.width,
           v == "0" ? std::string_view() : v);
}

/* An LCU keyword is the CU of the line's own kind of port. */
void mapLcuRule(const MapOlderRow &, scratchmap &s, std::string_view v) {
  std::string_view p = FieldView(s.protocol);
  if (EqualsNoCase(p, "XFR") || EqualsNoCase(p, "DBU"))
    CopyText(s.FCU, v);
  else if (EqualsNoCase(p, "TKR") || EqualsNoCase(p, "ENC"))
    CopyText(s.LCU, v);
  else if (EqualsNoCase(p, "XDCE") || EqualsNoCase(p, "XDTE"))
    CopyText(s.XCU, v);
}

}  // namespace fields

namespace {

/* ---- Current-kind reader ----------------------------------------------- */

void GetMapEntryCfg(const UnitFile &file, MapEntry *entries, unsigned limit) {
  using fields::MapLine;
  const fields::PosLine &source = fields::MapRemarkLine(MapLine::Source);
  const fields::PosLine &dest = fields::MapRemarkLine(MapLine::Dest);
  const fields::PosLine &alt = fields::MapRemarkLine(MapLine::AltDest);
  unsigned opened = 0;
  MapEntry *e = nullptr;
  auto lines = file.Walk(kFamilyLineChars);
  for (std::string_view line; lines.Next(line);) {
    // Most lines are command lines: their first letter passes them.
    const char c = line.empty() ? '\0' : static_cast<char>(line[0] | 0x20);
    if (c != (source.mark[0] | 0x20) && c != (dest.mark[0] | 0x20) &&
        c != (alt.mark[0] | 0x20))
      continue;
    if (StartsWithNoCase(line, source.mark)) {
      // An entry beyond the count is passed over with its lines.
      e = opened < limit ? &entries[opened++] : nullptr;
      if (e) fields::ReadPositionalLine(source, e, line);
    } else if (StartsWithNoCase(line, dest.mark)) {
      if (!e) continue;
      e->qllcveltmap = 0;  // a QLLC mapping only with a DTE name
      fields::ReadPositionalLine(dest, e, line);
      // Both XIDs are the source line's when it has one, else the destination's.
      if (!e->srcxid[0]) CopyText(e->srcxid, FieldView(e->destxid));
      if (e->srcxid[0]) CopyText(e->destxid, FieldView(e->srcxid));
    } else if (StartsWithNoCase(line, alt.mark)) {
      if (e) fields::ReadPositionalLine(alt, e, line);
    }
  }
}

/* ---- Older-kind scratch slots --------------------------------------------- */

using fields::scratchmap;

constexpr size_t kScratchSlots = 3;

bool CuOnPort(std::string_view v, const char *cu, size_t cuSize, uint8_t cuport,
              uint8_t port) {
  return port == cuport && v == std::string_view(cu, strnlen(cu, cuSize));
}

/* Whether a port line belongs to the connection id: its CID, or one of the
 * id's CU addresses on this very port. */
bool MapLineBelongs(const std::vector<std::string_view> &w, uint8_t port,
                    const Cidinfo &id) {
  for (size_t i = 3; i + 1 < w.size(); i += 2) {
    std::string_view k = w[i], v = w[i + 1];
    if (EqualsNoCase(k, "CID")) return EqualsNoCase(v, FieldView(id.cid));
    if (EqualsNoCase(k, "FCU") || EqualsNoCase(k, "LCU") ||
        EqualsNoCase(k, "XCU"))
      return CuOnPort(v, id.fcu, sizeof id.fcu, id.fcuportnum, port) ||
             CuOnPort(v, id.dbufcu, sizeof id.dbufcu, id.dbufcuportnum, port) ||
             CuOnPort(v, id.lcu, sizeof id.lcu, id.lcuportnum, port) ||
             CuOnPort(v, id.xcu, sizeof id.xcu, id.xcuportnum, port);
  }
  return false;
}

scratchmap *SlotFor(scratchmap (&slots)[kScratchSlots], uint8_t port) {
  for (scratchmap &s : slots)
    if (s.portnum == port) return &s;
  for (scratchmap &s : slots)
    if (s.portnum == 0) {
      s.portnum = port;
      getRawPortPortname(port, s.portname);
      getRawPortProtocol(port, s.protocol);
      return &s;
    }
  return nullptr;  // a fourth port
}

void StoreMapPairs(scratchmap &s, const std::vector<std::string_view> &w) {
  const auto &index = fields::MapOlderIndex();
  for (size_t i = 3; i + 1 < w.size(); i += 2) {
    int slot;
    if (const fields::MapOlderRow *row = index.Find(w[i], slot))
      fields::ApplyMapOlder(*row, s, w[i + 1]);
  }
}

/* ---- Older-kind assembly --------------------------------------------------- */

template <size_t N>
void Name(char (&out)[N], const char *addr, const char *protocol) {
  AddrToName(addr, protocol, out);
}

/* A side's remote address: as written (into addr) on the units QVISBURO
 * names, else resolved to its destination name (into name). */
template <size_t A, size_t N>
void AddressOrName(bool buro, char (&addr)[A], char (&name)[N],
                   const scratchmap &s) {
  if (buro)
    CopyText(addr, FieldView(s.RMA));
  else
    Name(name, s.RMA, s.protocol);
}

uint8_t Hex(const char *t) {
  return uint8_t(Htoi16(t));
}

bool AnyZero(const scratchmap &s) {
  return strcmp(s.RMA, "0") == 0 || strcmp(s.SSA, "0") == 0 ||
         strcmp(s.RSA, "0") == 0;
}

/* A pair of CUs: frame relay or dial backup against LAN or another port. */
bool AssemblePair(MapEntry &e, scratchmap (&slots)[kScratchSlots],
                  const Cidinfo &id) {
  scratchmap *dbu = nullptr, *a = nullptr, *b = nullptr;
  for (scratchmap &s : slots) {
    if (!s.portnum) continue;
    if (EqualsNoCase(FieldView(s.protocol), "DBU"))
      dbu = &s;
    else if (!a)
      a = &s;
    else
      b = &s;
  }
  if (!a || !b) return false;
  uint8_t idPort = uint8_t(Htoi16(FieldView(id.cid).substr(0, 2)));
  scratchmap *src;
  if (AnyZero(*a))
    src = a;
  else if (AnyZero(*b))
    src = b;
  else if (a->portnum == idPort)
    src = a;
  else if (b->portnum == idPort)
    src = b;
  else
    src = EqualsNoCase(FieldView(a->portname), "LAN") ? a : b;
  scratchmap *dst = src == a ? b : a;

  CopyText(e.srcxid, FieldView(src->XID[0] ? src->XID : dst->XID));
  CopyText(e.srcport, FieldView(src->portname));
  CopyText(e.srcdlci, FieldView(src->SDL));
  if (strcmp(src->RMA, "0") != 0) CopyText(e.srcmac, FieldView(src->RMA));
  e.srcssap = Hex(src->SSA);
  e.srcdsap = Hex(src->RSA);
  CopyText(e.nau, FieldView(dst->NAU[0] ? dst->NAU : src->NAU));
  CopyText(e.ica, FieldView(dst->ICA[0] ? dst->ICA : src->ICA));
  if (dst->XID[0]) CopyText(e.destxid, FieldView(dst->XID));
  CopyText(e.destport, FieldView(dst->portname));
  CopyText(e.destdlci, FieldView(dst->SDL));
  CopyText(e.destprd, FieldView(dst->PRD));
  CopyText(e.destasd, FieldView(dst->ASD));
  Name(e.destname, dst->RMA, dst->protocol);
  Name(e.altdestname, dst->AMA, dst->protocol);
  e.destssap = Hex(dst->SSA);
  e.bad = EqualsNoCase(FieldView(dst->BroadcastAllDlci), "YES") ? 1 : 0;
  CopyText(e.tpr, FieldView(dst->TPR));
  if (dbu) {
    bool named = dbu->portname[0] && strcmp(dbu->portname, "0") != 0;
    CopyText(e.dbuport,
             named ? FieldView(dbu->portname) : std::string_view("None"));
    Name(e.dbudestname, dbu->RMA, dbu->protocol);
    Name(e.altdbudestname, dbu->AMA, dbu->protocol);
  } else {
    CopyText(e.dbuport, "None");
    CopyText(e.dbudestname, "None");
    CopyText(e.altdbudestname, "None");
  }
  CopyText(e.calldir, "<--");
  return true;
}

/* QLLC: an X.25 side against a LAN or frame-relay side. */
bool AssembleQllc(MapEntry &e, scratchmap (&slots)[kScratchSlots]) {
  scratchmap *x = nullptr, *l = nullptr;
  for (scratchmap &s : slots) {
    if (!s.portnum) continue;
    if (s.XCU[0])
      x = &s;
    else if (s.LCU[0] || s.FCU[0])
      l = &s;
  }
  if (!x || !l) return false;
  bool buro = QVISBURO(ptype);
  CopyText(e.srcxid, FieldView(x->XID));
  CopyText(e.destxid, FieldView(x->XID));
  CopyText(e.srcport, FieldView(l->portname));
  CopyText(e.srcdlci, FieldView(l->SDL));
  AddressOrName(buro, e.srcmac, e.destname, *l);
  e.srcssap = Hex(l->SSA);
  e.srcdsap = Hex(l->RSA);
  CopyText(e.nau, FieldView(l->NAU));
  CopyText(e.destport, FieldView(x->portname));
  AddressOrName(buro, e.wanaddr, e.DteName, *x);
  CopyText(e.slx, FieldView(x->SLX));
  e.qllcveltmap = buro ? 0 : 1;
  bool xid = e.destxid[0] != 0;
  bool addr = e.wanaddr[0] || e.DteName[0];
  if (!xid && !addr) return false;
  const char *dir = xid && !addr                           ? "<--"
                    : !xid                                 ? "-->"
                    : EqualsNoCase(FieldView(e.slx), "no") ? "-->"
                                                           : "<--";
  CopyText(e.calldir, dir);
  return true;
}

void GetMapEntryCon(UnitFile &file, MapEntry *entries, unsigned limit) {
  CidList ids{UnitText(file)};
  unsigned next = 0;
  for (const Cidinfo *id = ids.Head(); id && next < limit; id = id->link) {
    if (id->cidtype != kCidMap && id->cidtype != kCidQllc) continue;
    MapEntry &e = entries[next++];
    scratchmap slots[kScratchSlots] = {};
    ForEachPortLine(file,
                    [&](const std::vector<std::string_view> &w, uint8_t port) {
                      if (!MapLineBelongs(w, port, *id)) return;
                      if (scratchmap *s = SlotFor(slots, port))
                        StoreMapPairs(*s, w);
                    });
    // An id that cannot be assembled ends the rebuild; later entries stay cleared.
    bool ok = id->cidtype == kCidMap ? AssemblePair(e, slots, *id)
                                     : AssembleQllc(e, slots);
    if (!ok) {
      memset(&e, 0,
             sizeof e);  // a QLLC id without XID and address was half filled
      return;
    }
  }
}

constexpr FamilyReader<MapEntry> kMaps = {"REM SOURCEMAP", 0, GetMapEntryCfg,
                                          GetMapEntryCon, PELLAM_MAX_MAPS};

}  // namespace

/* ---- Exports ------------------------------------------------------------- */

PELLAM_API uint8_t GETMAPCOUNT(char *nameptr) {
  return FamilyCountCall(nameptr, kMaps);
}

PELLAM_API int GETMAPENTRY(char *nameptr, maparray *mptr) {
  return FamilyGetCall(nameptr, mptr ? mptr->mapary : nullptr, kMaps);
}
