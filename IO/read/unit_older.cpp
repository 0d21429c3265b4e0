/*
 * This file contains the unit reader of the older kind of unit
 * configuration file (see unit_older.h). Such a file holds no remark lines of
 * the manager: the unit's settings stand on its "CFG" lines as
 * keyword-value pairs, read by the keyword table below, and the two
 * NetView PUs are rebuilt from the CU lines whose CID is a NetView id.
 *
 * Divisions: the keyword table; value rules; GetUnitCon; GetNVParam.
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

/* How a keyword's value sets its field. */
enum class Rule {
  Copy,      /* the value */
  CopyZero,  /* the value; "0" and "0.0.0.0" give "" */
  Yes,       /* 1 when it begins "YES" */
  One,       /* 1 when it begins "1" */
  Dec,       /* decimal, kept in the field's width */
  Hex,       /* hexadecimal, kept in the field's width */
  Table,     /* canonical form of a value table */
  TableZero, /* as Table; "0" and "0.0.0.0" give "" */
  NoZeros,   /* without leading '0's */
  AddrName,  /* the name of the address (AddrToName) */
  Special,   /* handled by name in readPair */
};

/* What a keyword without a value does. */
enum class Missing { Unchanged, Empty, Number, Text };

enum class Special {
  None,
  EnaMgmtGtwy,
  NC1,
  NC2,
  RestOfLine,
  Ctp,
  Descrip,
  AR,
  Bct,
  Slt,
  Forward,
  Ima,
  IM,
  IR,
};

struct UnitKeyword {
  std::string_view keyword;
  Rule rule;
  size_t offset;
  size_t width;
  const char *const *table = nullptr;
  Missing missing = Missing::Unchanged;
  int missNumber = 0;
  const char *missText = nullptr;
  Special special = Special::None;
  bool digitAfter = false; /* the keyword is followed by a digit 2..9 */
  bool whole = false;      /* the whole token must match */
};

/* The bridging targets are an all-ports flag, a port text of 5 and a DLCI. */
static_assert(offsetof(tunit, ixtp) == offsetof(tunit, ixtgbl) + 2 &&
                  offsetof(tunit, ixtd) ==
                      offsetof(tunit, ixtgbl) + 2 + kPortNameSize,
              "bridging target layout");
static_assert(offsetof(tunit, ottd) ==
                  offsetof(tunit, ottgbl) + 2 + kPortNameSize,
              "bridging target layout");

#define F(field) offsetof(tunit, field), sizeof(tunit::field)

UnitKeyword K(const char *kw, Rule r, size_t off, size_t w,
              Missing m = Missing::Unchanged, int n = 0,
              const char *t = nullptr) {
  return UnitKeyword{kw, r, off, w, nullptr, m, n, t};
}
UnitKeyword T(const char *kw, Rule r, size_t off, size_t w,
              const char *const *table) {
  return UnitKeyword{kw, r, off, w, table};
}
UnitKeyword S(const char *kw, Special s, size_t off = 0, size_t w = 0) {
  UnitKeyword k{kw, Rule::Special, off, w};
  k.special = s;
  return k;
}

/* Keywords of the unit lines, in the order of comparison. */
const std::vector<UnitKeyword> &keywordTable() {
  static const std::vector<UnitKeyword> table = [] {
    std::vector<UnitKeyword> t = {
        K("CodeVersion", Rule::Copy, F(codeversion)),
        K("MGRCONNECTION", Rule::Copy, F(mgrconnection)),
        K("IMAISTRFMT", Rule::One, F(imaistrfmt), Missing::Number, 0),
        S("ENAMGMTGTWY", Special::EnaMgmtGtwy),
        S("NC1", Special::NC1),
        S("NC2", Special::NC2),
        K("NVD", Rule::Copy, F(nvd), Missing::Empty),
        K("NVX", Rule::Copy, F(nvx), Missing::Empty),
        K("RSA", Rule::Dec, F(rsa), Missing::Number, 4),
        K("NSC", Rule::Copy, F(nvcontyp1), Missing::Empty),
        K("ND2", Rule::Copy, F(nd2), Missing::Empty),
        K("RS2", Rule::Dec, F(rs2), Missing::Number, 8),
        K("NS1", Rule::Copy, F(nvcontyp1), Missing::Empty),
        K("NS2", Rule::Copy, F(nvcontyp2), Missing::Empty),
        K("NX1", Rule::CopyZero, F(nvx)),
        K("NX2", Rule::CopyZero, F(nx2)),
        S("SCO", Special::RestOfLine, F(sco)),
        S("SLO", Special::RestOfLine, F(slo)),
        K("SNA", Rule::Copy, F(sna)),
        K("CNA", Rule::Copy, F(cna)),
        K("CIP", Rule::Copy, F(cip)),
        S("CTP", Special::Ctp),
        K("CAC", Rule::Copy, F(cac)),
        S("Cfg_Descrip", Special::Descrip),
        S("AR", Special::AR),
        K("ALLOWASDEST", Rule::Hex, F(AllowAsDest)),
        K("BIMA", Rule::CopyZero, F(bima)),
        K("SLE", Rule::Yes, F(sle)),
        T("SUS", Rule::TableZero, F(sus), susTable),
        T("SPS", Rule::TableZero, F(sps), modemSpeedTable),
        K("SSB", Rule::NoZeros, F(ssb)),
        K("SIT", Rule::Dec, F(sit)),
        K("SIP", Rule::CopyZero, F(sip)),
        K("SNK", Rule::CopyZero, F(snk)),
        K("SDG", Rule::CopyZero, F(sdg)),
        T("SER", Rule::TableZero, F(ser), yesnoTable),
        K("PHA", Rule::CopyZero, F(pha)),
        K("SHA", Rule::CopyZero, F(sha)),
        K("EIX", Rule::Yes, F(eix)),
        T("RXP", Rule::TableZero, F(rxp), priorityTable),
        K("ERI", Rule::Yes, F(eri)),
        K("ESP", Rule::Yes, F(esp)),
        K("ENP", Rule::Yes, F(enp)),
        K("IGN", Rule::CopyZero, F(ign)),
        K("IIP", Rule::CopyZero, F(iip)),
        K("INM", Rule::CopyZero, F(inm)),
        K("IPE", Rule::Yes, F(ipe)),
        K("EXB", Rule::Yes, F(exb)),
        K("EIB", Rule::Yes, F(eib)),
        K("EBB", Rule::Yes, F(ebb)),
        K("ESB", Rule::Yes, F(esb)),
        K("EMB", Rule::Yes, F(emb)),
        K("EOB", Rule::Yes, F(eob)),
        K("DHD", Rule::AddrName, F(dhd)),
        K("DHT", Rule::NoZeros, F(dht)),
        K("DHE", Rule::NoZeros, F(dhe)),
        K("DHP", Rule::NoZeros, F(dhp)),
        K("DHA", Rule::NoZeros, F(dha)),
        K("DAM", Rule::AddrName, F(dam)),
        K("DBD", Rule::Yes, F(dbd)),
        T("DTP", Rule::Table, F(dtp), priorityTable),
        T("DFF", Rule::Table, F(dff), priorityTable),
        K("IPI", Rule::Dec, F(ipi), Missing::Number, 90),
        K("AutoincSsapX25pass", Rule::Yes, F(AutoincSsapX25pass)),
        K("AutoincSsapQllc", Rule::Yes, F(AutoincSsapQllc)),
        K("PATCHID", Rule::Copy, F(patchid)),
        S("BCT", Special::Bct),
        S("SLT", Special::Slt),
        K("ENB", Rule::Yes, F(enb)),
        K("FIX", Rule::Yes, F(fix)),
        K("FIP", Rule::Yes, F(fip)),
        K("FNB", Rule::Yes, F(fnb)),
        K("FSN", Rule::Yes, F(fsn)),
        K("FSM", Rule::Yes, F(fsm)),
        K("FWO", Rule::Yes, F(fwo)),
        S("IXT", Special::Forward, offsetof(tunit, ixtgbl)),
        S("IPT", Special::Forward, offsetof(tunit, iptgbl)),
        S("NBT", Special::Forward, offsetof(tunit, nbtgbl)),
        S("SNT", Special::Forward, offsetof(tunit, sntgbl)),
        S("OTT", Special::Forward, offsetof(tunit, ottgbl)),
        T("SRP", Rule::TableZero, F(srp), priorityTable),
        T("LTP", Rule::TableZero, F(ltp), priorityTable),
        T("SLP", Rule::TableZero, F(slp), priorityTable),
        T("IPP", Rule::TableZero, F(ipp), priorityTable),
        T("IXP", Rule::TableZero, F(ixp), priorityTable),
        T("NBP", Rule::TableZero, F(nbp), priorityTable),
        T("OTP", Rule::TableZero, F(ott), priorityTable),
        K("HBW", Rule::Dec, F(hbw)),
        K("MBW", Rule::Dec, F(mbw)),
        K("LBW", Rule::Dec, F(lbw)),
        K("BRP", Rule::Dec, F(brp), Missing::Number, 61440),
        K("MAG", Rule::Dec, F(mag), Missing::Number, 20),
        K("HLT", Rule::Dec, F(hlt), Missing::Number, 2),
        T("SSP", Rule::Table, F(ssp), modemSpeedTable),
        K("CRT", Rule::Dec, F(crt), Missing::Number, 30),
        K("SPL", Rule::Dec, F(spl), Missing::Number, 0),
        K("IBN", Rule::Dec, F(ibn), Missing::Number, 1),
        S("IMA", Special::Ima, F(ima)),
        S("IM", Special::IM),
        K("IRN", Rule::Hex, F(irn), Missing::Number, 16),
        S("IR", Special::IR),
        K("BDL", Rule::Dec, F(bdl)),
        K("CID", Rule::Copy, F(cid), Missing::Text, 0, "default"),
        K("TPE", Rule::Yes, F(tpe)),
        T("TSP", Rule::Table, F(tsp), modemSpeedTable),
        T("TPA", Rule::TableZero, F(tpa), parityTable),
        K("TDB", Rule::NoZeros, F(tdb)),
        K("TST", Rule::CopyZero, F(tst)),
        K("TID", Rule::Dec, F(tid), Missing::Number, 0),
        K("T7G", Rule::Dec, F(t7g), Missing::Number, 0),
        K("TFC", Rule::Dec, F(tfc), Missing::Number, 0),
        K("TPN", Rule::Dec, F(tpn), Missing::Number, 0),
        K("TIP", Rule::CopyZero, F(tip)),
        K("EBG", Rule::Yes, F(ebg)),
        K("MPD", Rule::Dec, F(mpd), Missing::Number, 0),
        K("MDE", Rule::Yes, F(mde)),
        K("EIP", Rule::Yes, F(eip)),
        T("ERB", Rule::Table, F(erb), yesnoTable),
        T("RTP", Rule::TableZero, F(rtp), priorityTable),
        K("TBP", Rule::Yes, F(tbp)),
        K("BAG", Rule::Dec, F(bat), Missing::Number, 0),
        K("IPRedirect", Rule::Yes, F(ipRedirect)),
        K("IRM", Rule::Dec, F(irm), Missing::Number, 1000),
        K("IRR", Rule::Dec, F(irr), Missing::Number, 3),
        K("IRT", Rule::Dec, F(irt), Missing::Number, 10),
    };
    for (UnitKeyword &k : t) {
      if (k.special == Special::AR || k.special == Special::IM ||
          k.special == Special::IR)
        k.digitAfter = true;
      if (k.special == Special::Ima) k.whole = true;
    }
    return t;
  }();
  return table;
}

#undef F

char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool matches(const UnitKeyword &k, std::string_view token) {
  std::string_view kw = k.keyword;
  if (token.empty() || lowerAscii(token[0]) != lowerAscii(kw[0])) return false;
  if (k.whole) return EqualsNoCase(token, kw);
  if (!KeyMatches(token, kw)) return false;
  if (!k.digitAfter) return true;
  return token.size() > kw.size() && token[kw.size()] >= '2' &&
         token[kw.size()] <= '9';
}

/* A number into an integer field of 1, 2 or 4 bytes (4: the low 16 bits,
 * the high half 0). */
void storeNumber(tunit *u, size_t off, size_t width, int16_t value) {
  char *p = reinterpret_cast<char *>(u) + off;
  if (width == 1) {
    uint8_t v = static_cast<uint8_t>(value);
    memcpy(p, &v, 1);
  } else if (width == 2) {
    memcpy(p, &value, 2);
  } else {
    uint32_t v = static_cast<uint16_t>(value);
    memcpy(p, &v, 4);
  }
}

void storeText(tunit *u, size_t off, size_t width, std::string_view text) {
  CopyText(reinterpret_cast<char *>(u) + off, width, text);
}

/* What one older-kind file read keeps besides the record. */
struct OldUnitRead {
  char nvid[2][kNetViewIdSize] = {{0}, {0}};
};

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

/* Applies one keyword with its value; false when the keyword ends the line. */
bool applyKeyword(const UnitKeyword &k, std::string_view token, LineTokens &tok,
                  std::string_view line, tunit *u, OldUnitRead &st) {
  if (k.special == Special::Descrip) {
    /* "CFG Cfg_Descrip: " is 17 characters; the text follows */
    constexpr size_t kDescripStart = 17;
    if (line.size() > kDescripStart) {
      get_description(line.substr(kDescripStart, 255), u->description,
                      sizeof u->description);
    } else {
      u->description[0] = '\0';
    }
    return false;
  }
  if (k.special == Special::RestOfLine) {
    // nothing after the keyword is a missing value: the field stays
    std::string_view rest = restOfLine(tok.Rest());
    if (!rest.empty()) storeText(u, k.offset, k.width, rest);
    return false;
  }
  std::string_view value;
  std::string_view delims =
      k.special == Special::Ctp ? kKeyDelims : kValueDelims;
  if (!tok.Next(delims, value)) {
    switch (k.special) {
      case Special::Bct:
        CopyText(tbct, "A");
        break;
      case Special::Slt:
        tslt = 0;
        break;
      case Special::Ima:
        u->ima[0] = '\0';
        break;
      case Special::IM:
        u->imac[token[2] - '0'].ima[0] = '\0';
        break;
      case Special::IR:
        u->imac[token[2] - '0'].irn = 0;
        break;
      default:
        break;
    }
    switch (k.missing) {
      case Missing::Empty:
        storeText(u, k.offset, k.width, "");
        break;
      case Missing::Number:
        storeNumber(u, k.offset, k.width, static_cast<int16_t>(k.missNumber));
        break;
      case Missing::Text:
        storeText(u, k.offset, k.width, k.missText);
        break;
      case Missing::Unchanged:
        break;
    }
    return false;
  }
  char buf[64];
  switch (k.rule) {
    case Rule::Copy:
      storeText(u, k.offset, k.width, value);
      return true;
    case Rule::CopyZero:
      storeText(u, k.offset, k.width,
                IsZeroValue(value) ? std::string_view() : value);
      return true;
    case Rule::Yes:
      storeNumber(u, k.offset, k.width, YesFlag(value));
      return true;
    case Rule::One:
      storeNumber(u, k.offset, k.width, OneFlag(value));
      return true;
    case Rule::Dec:
      storeNumber(u, k.offset, k.width, Atoi16(value));
      return true;
    case Rule::Hex:
      storeNumber(u, k.offset, k.width, Htoi16(value));
      return true;
    case Rule::Table:
    case Rule::TableZero:
      getTranslatedString(value, k.table, buf);
      if (k.rule == Rule::TableZero && IsZeroValue(buf)) buf[0] = '\0';
      storeText(u, k.offset, k.width, buf);
      return true;
    case Rule::NoZeros:
      storeText(u, k.offset, k.width, NoLeadingZeros(value));
      return true;
    case Rule::AddrName: {
      char addr[kDestNameSize + 4];
      CopyText(addr, value);
      char name[kDestNameSize];
      AddrToName(addr, "XFR", name);
      storeText(u, k.offset, k.width, name);
      return true;
    }
    case Rule::Special:
      break;
  }
  switch (k.special) {
    case Special::EnaMgmtGtwy:
      if (!value.empty() && value[0] == '1') u->enamgmtgtwy = 1;
      u->enb = u->enamgmtgtwy;
      break;
    case Special::NC1:
    case Special::NC2: {
      int i = k.special == Special::NC1 ? 0 : 1;
      int16_t flag = value == "0" ? 0 : 1;
      if (i == 0) {
        u->enanv1 = flag;
      } else {
        u->enanv2 = flag;
      }
      CopyText(st.nvid[i], value == "0" ? std::string_view() : value);
      break;
    }
    case Special::Ctp:
      u->ctp = EqualsNoCase(value, "off") ? 0 : 1;
      break;
    case Special::AR: {
      Imac &m = u->imac[token[2] - '0'];
      if (value == "0") {
        m.irport[0] = '\0';
        break;
      }
      m.enair = 1;
      CommaPair pd = SplitAtComma(value);
      uint8_t raw;
      if (StartsWithNoCase(pd.first, "WAN")) {
        char p[kPortNameSize];
        CopyText(p, pd.first);
        raw = port_str_to_num(p, 0);
      } else {
        raw = static_cast<uint8_t>(Atoi16(pd.first));
      }
      getRawPortPortname(raw, m.irport);
      size_t comma = value.find(',');
      CopyText(m.irdlci, comma == std::string_view::npos
                             ? std::string_view()
                             : value.substr(comma + 1));
      break;
    }
    case Special::Bct:
      CopyText(tbct, value);
      break;
    case Special::Slt:
      tslt = YesFlag(value);
      break;
    case Special::Forward: {
      /* the all-ports flag (int), then port text 5 and DLCI word */
      char *base = reinterpret_cast<char *>(u) + k.offset;
      if (StartsWithNoCase(value, "all")) {
        int16_t one = 1;
        memcpy(base, &one, 2);
        break;
      }
      CommaPair pd = SplitAtComma(value);
      CopyText(base + 2, kPortNameSize, rawPortName(pd.first));
      uint16_t dlci = static_cast<uint16_t>(pd.number);
      memcpy(base + 2 + kPortNameSize, &dlci, 2);
      break;
    }
    case Special::Ima:
    case Special::IM: {
      char *dst =
          k.special == Special::Ima ? u->ima : u->imac[token[2] - '0'].ima;
      std::string_view v = value;
      if (u->imaistrfmt == 0 && !v.empty()) v.remove_suffix(1);
      CopyText(dst, sizeof u->ima, v);
      break;
    }
    case Special::IR: {
      Imac &m = u->imac[token[2] - '0'];
      m.irn = static_cast<uint16_t>(Htoi16(value));
      m.enair = m.irn != 0 ? 1 : 0;
      break;
    }
    default:
      break;
  }
  return true;
}

/* The keywords grouped by their first letter, in table order: a token can
 * only match a keyword that begins with its own first letter, so the first
 * match is the same as over the whole table. */
class KeywordIndex {
 public:
  KeywordIndex() {
    for (const UnitKeyword &k : keywordTable())
      buckets_[bucketOf(k.keyword[0])].push_back(&k);
  }
  const UnitKeyword *Find(std::string_view token) const {
    if (token.empty()) return nullptr;
    for (const UnitKeyword *k : buckets_[bucketOf(token[0])]) {
      if (matches(*k, token)) return k;
    }
    return nullptr;
  }

 private:
  static unsigned char bucketOf(char c) {
    return static_cast<unsigned char>(lowerAscii(c));
  }
  std::vector<const UnitKeyword *> buckets_[256];
};

const KeywordIndex &keywordIndex() {
  static const KeywordIndex index;
  return index;
}

/* Reads one unit line from its second token on. */
void readUnitLine(std::string_view line, LineTokens tok, tunit *u,
                  OldUnitRead &st) {
  const KeywordIndex &index = keywordIndex();
  std::string_view key, skipped;
  while (tok.NextKey(key)) {
    const UnitKeyword *hit = index.Find(key);
    if (!hit) {
      if (!tok.NextValue(skipped)) return;
      continue;
    }
    if (!applyKeyword(*hit, key, tok, line, u, st)) return;
  }
}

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
    if (!tok.Next(" :\r\n", first) || !StartsWithNoCase(first, "ProductType"))
      continue;
    if (tok.NextValue(value)) u->producttype = Atoi16(value);
    break;
  }
  /* the unit last read is this one, also when its type is missing */
  ptype = u->producttype;
  return u->producttype != 0 ? platformOf(ptype) : 0;
}

void closingSteps(tunit *u, const UnitText &text, const OldUnitRead &st) {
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
  GetNVParam(st.nvid[0], st.nvid[1], text, u);
}

}  // namespace

int GetUnitCon(FILE *fh, tunit *inkolvptr) {
  if (!fh || !inkolvptr) return 1;
  rewind(fh);
  int result = GetUnitConText(UnitText(fh), inkolvptr);
  rewind(fh);
  return result;
}

int GetUnitConText(const UnitText &text, tunit *inkolvptr) {
  if (!inkolvptr) return 1;
  tunit *u = inkolvptr;
  uint16_t platform = readProductType(text, u);
  CopyText(u->mgrconnection, QVISVELT(u->producttype) ? "LAN" : "IMA");
  GetPortInfo(text, platform);

  OldUnitRead st;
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
    readUnitLine(line, fromSecond, u, st);
  }
  closingSteps(u, text, st);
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

void GetNVParam(const char *nvid1, const char *nvid2, FILE *fh, tunit *unit) {
  if (!fh || !unit) return;
  rewind(fh);
  GetNVParam(nvid1, nvid2, UnitText(fh), unit);
  rewind(fh);
}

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
      if (port == 0) {
        char p[kPortNameSize];
        CopyText(p, porttext);
        port = port_str_to_num(p, 9);
      }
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
