/*
 * This file contains the map-entry reader: GETMAPCOUNT and GETMAPENTRY.
 * The current kind reads the manager's "REM SOURCEMAP:", "REM DESTMAP:"
 * and "REM ADESTMAP:" lines; the older kind rebuilds each entry from the
 * port lines that carry a map connection id (kinds 2 and 3) or one of its
 * CU addresses. GETMAPENTRY never opens more entries than GETMAPCOUNT
 * gives for the same file, nor more than the 242 of a maparray.
 *
 * Divisions: current-kind line tables; current-kind reader; older-kind
 * scratch slots; older-kind assembly; exports.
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
#include "fields/valtables.h"

namespace {

/* ---- Current-kind line tables ------------------------------------------ */

/* How a field of a map remark line is read. */
enum class MapRule : uint8_t {
  Text,  // the token; an empty mark ("0" or "-1...") gives the field's default text
  Port,     // as Text (default ""), with the LAN spellings
  Hex,      // hexadecimal, low 8 bits; an empty mark gives 4
  Literal,  // the token as written
  DbuPort,  // "0" gives "None"
  Ica,      // "0" and "UND..." give "None"
  DteName,  // "0": not a QLLC mapping; else a QLLC mapping with its DTE name
  Bad,      // an empty mark gives 0, any other token 1
};

struct MapField {
  MapRule rule;
  uint8_t off;
  uint8_t width;
  const char *empty;  // Text: what an empty mark gives
};

#define ME(field)                     \
  uint8_t(offsetof(MapEntry, field)), \
      uint8_t(sizeof(((MapEntry *)nullptr)->field))

const MapField kSourceFields[] = {
    {MapRule::Text, ME(srcxid), ""},
    {MapRule::Port, ME(srcport), ""},
    {MapRule::Text, ME(srcmac), ""},
    {MapRule::Hex, ME(srcdsap), nullptr},
    {MapRule::Hex, ME(srcssap), nullptr},
    {MapRule::Text, ME(nau), ""},
    {MapRule::Text, ME(srcdlci), ""},
    {MapRule::Literal, ME(slx), nullptr},
    {MapRule::Literal, ME(calldir), nullptr},
    {MapRule::DbuPort, ME(dbuport), nullptr},
    {MapRule::Ica, ME(ica), nullptr},
};

const MapField kDestFields[] = {
    {MapRule::Text, ME(destxid), ""},
    {MapRule::Port, ME(destport), ""},
    {MapRule::Text, ME(destname), "None"},
    {MapRule::Hex, ME(destssap), nullptr},
    {MapRule::Text, ME(nau), ""},
    {MapRule::Text, ME(destdlci), ""},
    {MapRule::Text, ME(wanaddr), ""},
    {MapRule::Text, ME(dbudestname), "None"},
    {MapRule::DteName, ME(DteName), nullptr},
};

const MapField kAltDestFields[] = {
    {MapRule::Text, ME(destprd), ""},
    {MapRule::Text, ME(altdestname), "None"},
    {MapRule::Text, ME(destasd), ""},
    {MapRule::Text, ME(tpr), ""},
    {MapRule::Bad, ME(bad), nullptr},
    {MapRule::Text, ME(altdbudestname), "None"},
};

#undef ME

bool EmptyMark(std::string_view t) {
  return t == "0" || t.substr(0, 2) == "-1";
}

char *At(MapEntry &e, uint8_t off) {
  return reinterpret_cast<char *>(&e) + off;
}

void Put(MapEntry &e, const MapField &f, std::string_view v) {
  CopyText(At(e, f.off), f.width, v);
}

void ReadMapField(MapEntry &e, const MapField &f, std::string_view t) {
  switch (f.rule) {
    case MapRule::Text:
      Put(e, f, EmptyMark(t) ? std::string_view(f.empty) : t);
      break;
    case MapRule::Port:
      if (EmptyMark(t))
        Put(e, f, "");
      else if ((t[0] == '5' && (QVISR2(ptype) || QVISR3(ptype))) ||
               StartsWithNoCase(t, "LAN"))
        Put(e, f, "LAN");
      else
        Put(e, f, t);
      break;
    case MapRule::Hex:
      *At(e, f.off) = char(EmptyMark(t) ? 4 : uint8_t(Htoi16(t)));
      break;
    case MapRule::Literal:
      Put(e, f, t);
      break;
    case MapRule::DbuPort:
      Put(e, f, t == "0" ? std::string_view("None") : t);
      break;
    case MapRule::Ica:
      Put(e, f,
          t == "0" || StartsWithNoCase(t, "UND") ? std::string_view("None")
                                                 : t);
      break;
    case MapRule::DteName:
      if (t == "0") {
        CopyText(e.DteName, "None");
        e.qllcveltmap = 0;
      } else {
        e.qllcveltmap = 1;
        CopyText(e.wanaddr, "");
        CopyText(e.DteName,
                 t.substr(0, 2) == "-1" ? std::string_view("None") : t);
      }
      break;
    case MapRule::Bad:
      e.bad = EmptyMark(t) ? 0 : 1;
      break;
  }
}

/* Reads the fields of a remark line after "REM" and its key. */
template <size_t N>
void ReadMapLine(MapEntry &e, std::string_view line,
                 const MapField (&fields)[N]) {
  std::vector<std::string_view> w = LineWords(line);
  for (size_t i = 0; i < N && i + 2 < w.size(); ++i)
    ReadMapField(e, fields[i], w[i + 2]);
}

/* ---- Current-kind reader ----------------------------------------------- */

void GetMapEntryCfg(const UnitFile &file, MapEntry *entries, unsigned limit) {
  unsigned opened = 0;
  MapEntry *e = nullptr;
  auto lines = file.Walk(kFamilyLineChars);
  for (std::string_view line; lines.Next(line);) {
    if (StartsWithNoCase(line, "REM SOURCEMAP")) {
      // An entry beyond the count is passed over with its lines.
      e = opened < limit ? &entries[opened++] : nullptr;
      if (!e) continue;
      CopyText(e->nau, "");
      CopyText(e->srcdlci, "");
      CopyText(e->slx, "No");
      CopyText(e->calldir, "<--");
      ReadMapLine(*e, line, kSourceFields);
    } else if (StartsWithNoCase(line, "REM DESTMAP")) {
      if (!e) continue;
      CopyText(e->nau, "");
      CopyText(e->destdlci, "");
      CopyText(e->wanaddr, "");
      e->qllcveltmap = 0;
      ReadMapLine(*e, line, kDestFields);
      // Both XIDs are the source line's when it has one, else the destination's.
      if (!e->srcxid[0]) CopyText(e->srcxid, FieldView(e->destxid));
      if (e->srcxid[0]) CopyText(e->destxid, FieldView(e->srcxid));
    } else if (StartsWithNoCase(line, "REM ADESTMAP")) {
      if (e) ReadMapLine(*e, line, kAltDestFields);
    }
  }
}

/* ---- Older-kind scratch slots --------------------------------------------- */

/* One port of one connection id, as its lines give it. */
struct scratchmap {
  uint8_t portnum;  // 0: slot free
  char portname[5], protocol[5];
  char FCU[3], XCU[3], LCU[3];
  char XID[9], SDL[5], SSA[3], RSA[3], RMA[16], SLX[4], NAU[9], PRD[5], ASD[5],
      AMA[16], TPR[8];
  char BroadcastAllDlci[4], ICA[5];
};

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
  for (size_t i = 3; i + 1 < w.size(); i += 2) {
    std::string_view k = w[i], v = w[i + 1];
    auto is = [&](const char *kw) { return EqualsNoCase(k, kw); };
    if (is("FCU")) {
      CopyText(s.FCU, v);
    } else if (is("XCU")) {
      CopyText(s.XCU, v);
    } else if (is("LCU")) {
      std::string_view p = FieldView(s.protocol);
      if (EqualsNoCase(p, "XFR") || EqualsNoCase(p, "DBU"))
        CopyText(s.FCU, v);
      else if (EqualsNoCase(p, "TKR") || EqualsNoCase(p, "ENC"))
        CopyText(s.LCU, v);
      else if (EqualsNoCase(p, "XDCE") || EqualsNoCase(p, "XDTE"))
        CopyText(s.XCU, v);
    } else if (is("XID")) {
      CopyText(s.XID, v == "0" ? std::string_view() : v);
    } else if (is("SDL") || is("PSD")) {
      CopyText(s.SDL, NoLeadingZeros(v));
    } else if (is("SSA")) {
      CopyText(s.SSA, v);
    } else if (is("RSA")) {
      CopyText(s.RSA, v);
    } else if (is("RMA")) {
      CopyText(s.RMA, v);
    } else if (is("SLX")) {
      getTranslatedString(Cstr(v).buf, yesnoTable, s.SLX);
    } else if (is("NAU")) {
      CopyText(s.NAU, v == "0" ? std::string_view() : v);
    } else if (is("PRD")) {
      CopyText(s.PRD, NoLeadingZeros(v));
    } else if (is("ASD")) {
      CopyText(s.ASD, NoLeadingZeros(v));
    } else if (is("AMA")) {
      CopyText(s.AMA, v);
    } else if (is("TPR")) {
      getTranslatedString(Cstr(v).buf, priorityTable, s.TPR);
    } else if (is("BAD")) {
      CopyText(s.BroadcastAllDlci, v);
    } else if (is("ICA")) {
      getLookupString(Cstr(v).buf, UndNoneTable, s.ICA);
    }
  }
}

/* ---- Older-kind assembly --------------------------------------------------- */

template <size_t N>
void Name(char (&out)[N], const char *addr, const char *protocol) {
  AddrToName(addr, protocol, out);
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
  if (buro)
    CopyText(e.srcmac, FieldView(l->RMA));
  else
    Name(e.destname, l->RMA, l->protocol);
  e.srcssap = Hex(l->SSA);
  e.srcdsap = Hex(l->RSA);
  CopyText(e.nau, FieldView(l->NAU));
  CopyText(e.destport, FieldView(x->portname));
  if (buro)
    CopyText(e.wanaddr, FieldView(x->RMA));
  else
    Name(e.DteName, x->RMA, x->protocol);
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
