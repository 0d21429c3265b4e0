/*
 * This file contains the unit reader of the older kind of unit
 * configuration file (see unit_older.h). Such a file holds no remark lines of
 * the manager: the unit's settings stand on its "CFG" lines as
 * keyword-value pairs, read through the field catalogue, and the two
 * NetView PUs are rebuilt from the CU lines whose CID is a NetView id.
 *
 * Divisions: the rules of the keywords only this kind reads (their rows
 * are in the field catalogue, fields/unit_fields.cpp); GetUnitCon;
 * GetNVParam.
 */
#include "read/unit_older.h"

#include <stddef.h>
#include <string.h>

#include <string>
#include <vector>

#include "QVUTILL.h"
#include "text/fieldtext.h"
#include "text/linetok.h"
#include "names/names.h"
#include "lib/state.h"
#include "read/unit_current.h"
#include "text/unitlines.h"
#include "fields/valtables.h"

namespace {

constexpr size_t kOldLineMax = 309;
constexpr size_t kNetViewIdSize = 5;

using fields::UnitRow;
using fields::UnitValue;

/* The name of the raw port in a port,DLCI value (by its decimal number). */
std::string rawPortName(std::string_view porttext) {
  char name[kPortNameSize];
  getRawPortPortname(static_cast<uint8_t>(Atoi16(porttext)), name);
  return name;
}

/* The rest of a line after a keyword: CR and LF excluded, trailing blanks removed. */
std::string_view restOfLine(std::string_view rest) {
  size_t end = rest.find_first_of("\r\n");
  rest = rest.substr(0, end);
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  return rest;
}

/* Reads one unit line from its second token on: each keyword with the
 * token after it as its value. */
void readUnitLine(std::string_view line, LineTokens tok, tunit *u,
                  fields::NetViewIds &ids,
                  const fields::KeywordIndex<UnitRow> &index) {
  std::string_view key, skipped;
  while (tok.NextKey(key)) {
    int slot;
    const UnitRow *hit = index.Find(key, slot);
    if (!hit) {
      if (!tok.NextValue(skipped)) return;
      continue;
    }
    const fields::KindRead &k = hit->older;
    UnitValue in{u, line, false, {}, slot, tok.Rest(), &ids};
    if (k.endsLine) {
      fields::ApplyUnitRead(*hit, k, in);
      return;
    }
    in.hasValue = tok.Next(
        k.blankEnds ? LineTokens::kKeySet : LineTokens::kValueSet, in.value);
    fields::ApplyUnitRead(*hit, k, in);
    if (!in.hasValue) return;  // a keyword without a value ends the line
  }
}

}  // namespace

/* ---- Rules of the older kind's keywords --------------------------------- */

namespace fields {

void netViewIdRule(const UnitRow &r, const UnitValue &in) {
  if (!in.hasValue) return;
  int i = r.field.offset == offsetof(tunit, enanv1) ? 0 : 1;
  int16_t flag = in.value == "0" ? 0 : 1;
  if (i == 0) {
    in.unit->enanv1 = flag;
  } else {
    in.unit->enanv2 = flag;
  }
  CopyText(in.netView->id[i], in.value == "0" ? std::string_view() : in.value);
}

/* SCO and SLO: the rest of the line after the blank behind the keyword;
 * nothing after the keyword is a missing value: the field stays. */
void restOfLineRule(const UnitRow &r, const UnitValue &in) {
  std::string_view rest = restOfLine(in.rest);
  if (!rest.empty()) CopyText(UnitField(r, in.unit), r.field.width, rest);
}

void ctpRule(const UnitRow &, const UnitValue &in) {
  if (in.hasValue) in.unit->ctp = EqualsNoCase(in.value, "off") ? 0 : 1;
}

void olderDescriptionRule(const UnitRow &, const UnitValue &in) {
  /* "CFG Cfg_Descrip: " is 17 characters; the text follows */
  constexpr size_t kDescripStart = 17;
  tunit *u = in.unit;
  if (in.line.size() > kDescripStart) {
    get_description(in.line.substr(kDescripStart, 255), u->description,
                    sizeof u->description);
  } else {
    u->description[0] = '\0';
  }
}

/* AR<n>: the port of an internal ring's route (a raw port number or a WAN
 * name), with its DLCI after a comma; "0" clears the port. */
void ringPortRouteRule(const UnitRow &, const UnitValue &in) {
  if (!in.hasValue) return;
  Imac &m = in.unit->imac[in.slot];
  std::string_view value = in.value;
  if (value == "0") {
    m.irport[0] = '\0';
    return;
  }
  m.enair = 1;
  CommaPair pd = SplitAtComma(value);
  uint8_t raw;
  if (StartsWithNoCase(pd.first, "WAN")) {
    raw = PortNumber(pd.first.substr(0, kPortTextChars), 0);
  } else {
    raw = static_cast<uint8_t>(Atoi16(pd.first));
  }
  getRawPortPortname(raw, m.irport);
  size_t comma = value.find(',');
  CopyText(m.irdlci, comma == std::string_view::npos ? std::string_view()
                                                     : value.substr(comma + 1));
}

/* A bridging target: "all" (any case), or a raw port number and a DLCI. */
void forwardRule(const UnitRow &r, const UnitValue &in) {
  if (!in.hasValue) return;
  char *base = UnitField(r, in.unit);
  if (StartsWithNoCase(in.value, "all")) {
    StoreNumber(base, 2, 1);
    return;
  }
  CommaPair pd = SplitAtComma(in.value);
  CopyText(base + kTargetPortAt, kTargetPortSize, rawPortName(pd.first));
  StoreNumber(base + kTargetDlciAt, 2, static_cast<uint16_t>(pd.number));
}

}  // namespace fields

namespace {

/* The Platform of the product table row of ptype; 0 when none matches. */
uint16_t platformOf(int16_t type) {
  int16_t cursor = 0;
  qvTProdInfo *info = nullptr;
  while (QVENUMPRODUCTTABLE(&cursor, &info)) {
    if (info && info->ProdType == type) return info->Platform;
  }
  return 0;
}

/* Step 1: the product type from the "ProductType" line, and the platform. */
uint16_t readProductType(const UnitText &text, tunit *u) {
  UnitFile::Lines lines = text.Walk(kOldLineMax);
  std::string_view line;
  while (lines.Next(line)) {
    LineTokens tok(line);
    std::string_view first, value;
    // "ProductType" ends at a colon too, as its value does
    if (!tok.NextValue(first) || !StartsWithNoCase(first, "ProductType"))
      continue;
    if (tok.NextValue(value)) u->producttype = Atoi16(value);
    break;
  }
  /* the unit last read is this one, also when its type is missing */
  ptype = u->producttype;
  return u->producttype != 0 ? platformOf(ptype) : 0;
}

void closingSteps(tunit *u, const UnitText &text,
                  const fields::NetViewIds &ids) {
  if (u->cna[0] == '\0' || EqualsNoCase(u->cna, "none")) {
    u->enasnmp = 0;
    u->cna[0] = u->cip[0] = u->cac[0] = '\0';
    u->ctp = 0;
  } else {
    u->enasnmp = 1;
  }
  std::string_view dhd(u->dhd);
  if (!dhd.empty() && dhd != "0" && !EqualsNoCase(dhd, "None"))
    u->enaAutoLLC = 1;
  if (VALIDIPADDR(u->mgrconnection)) {
    std::string_view mgr(u->mgrconnection);
    const porttype *row = nullptr;
    for (const porttype &r : rawporttbl) {
      if (mgr == r.ipaddr) {
        row = &r;
        break;
      }
    }
    if (row) {
      std::string text = std::string("IP") + row->portname;
      CopyText(u->mgrconnection, text);
    } else if (mgr == u->sip) {
      CopyText(u->mgrconnection, "SLIPCOM2");
    } else if (mgr == u->iip) {
      CopyText(u->mgrconnection, "IIP");
    } else {
      CopyText(u->mgrconnection, QVISVELT(u->producttype) ? "LAN" : "IMA");
    }
  }
  if (u->irr != 0) u->ipRedirect = 1;
  GetNVParam(ids.id[0], ids.id[1], text, u);
}

}  // namespace

int GetUnitConText(const UnitText &text, tunit *inkolvptr) {
  if (!inkolvptr) return 1;
  tunit *u = inkolvptr;
  uint16_t platform = readProductType(text, u);
  CopyText(u->mgrconnection, QVISVELT(u->producttype) ? "LAN" : "IMA");
  GetPortInfo(text, platform);

  fields::NetViewIds ids;
  const auto &index = fields::OlderIndex();
  UnitFile::Lines lines = text.Walk(kOldLineMax);
  std::string_view line;
  while (lines.Next(line)) {
    LineTokens tok(line);
    std::string_view cfg, second;
    if (!tok.NextKey(cfg) || !EqualsNoCase(cfg, "CFG")) continue;
    LineTokens fromSecond = tok;
    if (!tok.NextKey(second) || EqualsNoCase(second, "POR") ||
        EqualsNoCase(second, "ENT"))
      continue;
    readUnitLine(line, fromSecond, u, ids, index);
  }
  closingSteps(u, text, ids);
  return 1;
}

/* ---- NetView PUs ----------------------------------------------------- */

namespace {

/* The fields of NetView PU 1 or 2. */
struct NetViewFields {
  char *map, *dlci, *destname, *prd, *dbuport, *dbudestname, *contyp;
  uint8_t *ssap;
};

NetViewFields netViewFields(tunit *u, int k) {
  if (k == 1) {
    return {u->nvmap1,     u->nvdlci1,        u->nvdestname1, u->nvprd1,
            u->nvdbuport1, u->nvdbudestname1, u->nvcontyp1,   &u->nvssap1};
  }
  return {u->nvmap2,     u->nvdlci2,        u->nvdestname2, u->nvprd2,
          u->nvdbuport2, u->nvdbudestname2, u->nvcontyp2,   &u->nvssap2};
}

constexpr size_t kNvMap = sizeof(tunit::nvmap1);
constexpr size_t kNvDlci = sizeof(tunit::nvdlci1);
constexpr size_t kNvDest = sizeof(tunit::nvdestname1);
constexpr size_t kNvPrd = sizeof(tunit::nvprd1);
constexpr size_t kNvDbuPort = sizeof(tunit::nvdbuport1);

/* Reads a line that belongs to the NetView PU into its fields. */
void readNetViewLine(std::string_view fromPor, uint8_t port,
                     const NetViewFields &f) {
  char portname[kPortNameSize];
  char protocol[sizeof(porttype::protocol)];
  getRawPortPortname(port, portname);
  getRawPortProtocol(port, protocol);
  std::string_view proto(protocol);
  bool lanOrFr = EqualsNoCase(proto, "XFR") || EqualsNoCase(portname, "LAN");
  bool dbu = EqualsNoCase(proto, "DBU");
  /* a port named LAN reads as a LAN port whatever its protocol */
  if (!lanOrFr && !dbu && StartsWithNoCase(proto, "HSD")) {
    f.dlci[0] = '\0';
    CopyText(f.map, kNvMap, portname);
    *f.ssap = 0xEC;
    CopyText(f.destname, kNvDest, "None");
    return;
  }
  if (!lanOrFr && !dbu) return;
  CopyText(lanOrFr ? f.map : f.dbuport, lanOrFr ? kNvMap : kNvDbuPort,
           portname);
  LineTokens tok(fromPor);
  std::string_view key, value;
  while (tok.NextKey(key)) {
    bool known = EqualsNoCase(key, "SDL") || EqualsNoCase(key, "PSD") ||
                 EqualsNoCase(key, "SSA") || EqualsNoCase(key, "RSA") ||
                 EqualsNoCase(key, "RMA") || EqualsNoCase(key, "PRD");
    if (!known) continue;
    if (!tok.NextValue(value)) break;
    char name[kDestNameSize];
    if (EqualsNoCase(key, "RMA")) {
      char addr[kDestNameSize + 4];
      CopyText(addr, value);
      AddrToName(addr, protocol, name);
      CopyText(lanOrFr ? f.destname : f.dbudestname, kNvDest, name);
    } else if (!lanOrFr) {
      continue;
    } else if (EqualsNoCase(key, "SDL") || EqualsNoCase(key, "PSD")) {
      CopyText(f.dlci, kNvDlci, NoLeadingZeros(value));
    } else if (EqualsNoCase(key, "SSA") && StartsWithNoCase(f.contyp, "O")) {
      *f.ssap = static_cast<uint8_t>(Htoi16(value));
    } else if (EqualsNoCase(key, "RSA") && StartsWithNoCase(f.contyp, "A")) {
      *f.ssap = static_cast<uint8_t>(Htoi16(value));
    } else if (EqualsNoCase(key, "PRD")) {
      CopyText(f.prd, kNvPrd, NoLeadingZeros(value));
    }
  }
}

}  // namespace

void GetNVParam(const char *nvid1, const char *nvid2, const UnitText &text,
                tunit *unit) {
  if (!unit) return;
  const char *ids[2] = {nvid1, nvid2};
  for (int k = 1; k <= 2; ++k) {
    std::string_view id =
        ids[k - 1] ? std::string_view(ids[k - 1]) : std::string_view();
    if (id.empty()) continue;
    NetViewFields f = netViewFields(unit, k);
    uint8_t rport = 0;
    char raddr[8] = {0};
    UnitFile::Lines lines = text.Walk(kOldLineMax);
    std::string_view line;
    while (lines.Next(line)) {
      LineTokens tok(line);
      std::string_view cfg, por, porttext, cu, addr;
      if (!tok.NextKey(cfg) || !EqualsNoCase(cfg, "CFG")) continue;
      LineTokens fromPor = tok;
      if (!tok.NextKey(por) || !EqualsNoCase(por, "POR")) continue;
      if (!tok.NextKey(porttext)) continue;
      if (!tok.NextKey(cu) ||
          !(EqualsNoCase(cu, "CU") || EqualsNoCase(cu, "FCU") ||
            EqualsNoCase(cu, "LCU")))
        continue;
      if (!tok.NextKey(addr)) continue;
      uint8_t port = static_cast<uint8_t>(Atoi16(porttext));
      if (port == 0) port = PortNumber(porttext.substr(0, kPortTextChars), 9);
      bool belongs =
          port == rport && raddr[0] != '\0' && EqualsNoCase(addr, raddr);
      if (!belongs) {
        std::string_view key, value;
        while (tok.NextKey(key) && tok.NextValue(value)) {
          if (!EqualsNoCase(key, "CID")) continue;
          if (EqualsNoCase(value, id)) {
            belongs = true;
            rport = port;
            CopyText(raddr, addr);
          }
          break;
        }
      }
      if (belongs) readNetViewLine(fromPor.Rest(), port, f);
    }
  }
}
