/*
 * This file contains the reader of the unit-wide settings of a
 * current-kind unit configuration file.
 *
 * Divisions:
 *   - unit defaults (InitUnit)
 *   - the value rules and the field writers they use
 *   - the remark keyword table and its special rules
 *   - the "CFG PID" keyword table and its special rules
 *   - the line dispatcher (GetUnitCfg, ReadUnitLine)
 *   - the description decoder (get_description)
 *
 * The keyword tables are data: one row per keyword, in the order in which
 * a key or keyword token is matched against them.
 */
#include "read/unit_current.h"

#include <stddef.h>
#include <string.h>

#include <vector>

#include "QVUTILL.h"
#include "text/fieldtext.h"
#include "lib/state.h"
#include "text/unitlines.h"
#include "fields/valtables.h"

/* ---- Unit defaults -------------------------------------------------- */

void InitUnit(tunit *u) {
  if (!u) return;
  memset(u, 0, sizeof *u);
  CopyText(u->codeversion, "None");
  CopyText(u->patchid, "None");
  u->AllowAsDest = 1;
  u->nvssap1 = u->nvssap2 = 0xEC;
  u->nvhsdlctpa1 = u->nvhsdlctpa2 = u->nvhsdlcgpa1 = u->nvhsdlcgpa2 = 1;
  CopyText(u->nvdlci1, "16");
  CopyText(u->nvdlci2, "16");
  CopyText(u->nvmap1, "1");
  CopyText(u->nvmap2, "1");
  CopyText(u->nvdestname1, "None");
  CopyText(u->nvdestname2, "None");
  CopyText(u->nvdbuport1, "None");
  CopyText(u->nvdbuport2, "None");
  CopyText(u->nvdbudestname1, "None");
  CopyText(u->nvdbudestname2, "None");
  u->bdl = 1;
  CopyText(u->tsp, "75");
  CopyText(u->tpa, "Even");
  CopyText(u->tdb, "7");
  CopyText(u->tst, "2");
  u->tid = u->t7g = 100;
  u->tfc = 256;
  CopyText(u->tip, "0.0.0.0");
  u->tpn = 600;
  u->bat = 300;
  u->tbp = 1;
  u->mpd = 1;
  CopyText(u->erb, "No");
  CopyText(u->rtp, "Medium");
  CopyText(u->sus, "Modem");
  CopyText(u->sps, "9600");
  CopyText(u->ssb, "2");
  u->sit = 200;
  CopyText(u->sip, "0.0.0.0");
  CopyText(u->snk, "0.0.0.0");
  CopyText(u->sdg, "0.0.0.0");
  CopyText(u->ser, "No");
  CopyText(u->rxp, "High");
  u->eri = u->esp = u->enp = 1;
  u->ipe = u->esb = 1;
  CopyText(u->ixtp, "1");
  CopyText(u->iptp, "1");
  CopyText(u->nbtp, "1");
  CopyText(u->sntp, "1");
  CopyText(u->ottp, "1");
  u->ixtd = u->iptd = u->nbtd = u->sntd = u->ottd = 16;
  CopyText(u->ipp, "Medium");
  CopyText(u->ixp, "Medium");
  CopyText(u->slp, "High");
  CopyText(u->dht, "1");
  CopyText(u->dhe, "16");
  CopyText(u->dhp, "16");
  CopyText(u->dha, "16");
  u->dbd = 1;
  CopyText(u->dtp, "Default");
  CopyText(u->dff, "ALL");
  u->ipi = 90;
  u->AutoincSsapX25pass = u->AutoincSsapQllc = 1;
  u->irm = 1000;
  u->irr = 3;
  u->irt = 10;
  tslt = 1;
  CopyText(tbct, "A");
}

/* ---- Value rules ---------------------------------------------------- */

namespace {

enum class Rule : uint8_t {
  Copy,       // the value unchanged
  CopyZero,   // as Copy; "0" or "0.0.0.0" gives the empty text
  Yes,        // 1 when the value begins with "YES" in any case
  Flag1,      // 1 when the value begins with "1"
  Dec,        // decimal number
  Hex,        // hexadecimal number
  Hex8,       // hexadecimal number, low 8 bits
  Table,      // canonical form from a value table
  TableZero,  // as Table; "0" or "0.0.0.0" gives the empty text
  NoLead,     // without leading '0' characters
  Special,    // a rule of its own
};

enum class Miss : uint8_t { Unchanged, Empty, Text, Number };

enum class Match : uint8_t {
  Prefix,    // the key begins with the keyword
  Whole,     // the whole token equals the keyword
  Numbered,  // the keyword followed by a slot number
};

struct Line;
struct KeywordRule;
typedef void (*SpecialFn)(const KeywordRule &rule, const Line &in);

struct KeywordRule {
  std::string_view keyword;
  uint16_t offset;
  uint16_t size;
  Rule rule;
  Miss miss;
  const char *missText;
  int32_t missNumber;
  const char *const *table;
  SpecialFn special;
  Match match;
  bool colonInValue;  // the value ends only at a blank or the line end
};

/* What one rule sees: the unit, the value (when there is one), the whole
 * line and the slot number of a numbered keyword. */
struct Line {
  tunit *unit;
  std::string_view text;
  bool hasValue;
  std::string_view value;
  int slot;
};

char *fieldText(tunit *u, const KeywordRule &r) {
  return reinterpret_cast<char *>(u) + r.offset;
}

/* Stores an integer little-endian into a field of 1, 2 or 4 bytes. */
void storeNumber(tunit *u, uint16_t offset, uint16_t size, uint32_t value) {
  unsigned char *p = reinterpret_cast<unsigned char *>(u) + offset;
  for (uint16_t i = 0; i < size; ++i)
    p[i] = static_cast<unsigned char>(value >> (8 * i));
}

/* A 16-bit number kept in the field's width: 8-bit fields keep the low 8
 * bits, wider ones the 16 bits (zero-extended). */
uint32_t widen16(int16_t value) {
  return static_cast<uint16_t>(value);
}

void applyMissing(const KeywordRule &r, tunit *u) {
  switch (r.miss) {
    case Miss::Unchanged:
      break;
    case Miss::Empty:
      fieldText(u, r)[0] = '\0';
      break;
    case Miss::Text:
      CopyText(fieldText(u, r), r.size, r.missText);
      break;
    case Miss::Number:
      storeNumber(u, r.offset, r.size, static_cast<uint32_t>(r.missNumber));
      break;
  }
}

void applyRule(const KeywordRule &r, const Line &in) {
  if (r.rule == Rule::Special) {
    r.special(r, in);
    return;
  }
  tunit *u = in.unit;
  if (!in.hasValue) {
    applyMissing(r, u);
    return;
  }
  std::string_view v = in.value;
  switch (r.rule) {
    case Rule::Copy:
      CopyText(fieldText(u, r), r.size, v);
      break;
    case Rule::CopyZero:
      CopyText(fieldText(u, r), r.size,
               IsZeroValue(v) ? std::string_view() : v);
      break;
    case Rule::Yes:
      storeNumber(u, r.offset, r.size, static_cast<uint32_t>(YesFlag(v)));
      break;
    case Rule::Flag1:
      storeNumber(u, r.offset, r.size, static_cast<uint32_t>(OneFlag(v)));
      break;
    case Rule::Dec:
      storeNumber(u, r.offset, r.size, widen16(Atoi16(v)));
      break;
    case Rule::Hex:
      storeNumber(u, r.offset, r.size, widen16(Htoi16(v)));
      break;
    case Rule::Hex8:
      storeNumber(u, r.offset, r.size, static_cast<uint8_t>(Htoi16(v)));
      break;
    case Rule::Table:
    case Rule::TableZero: {
      char *field = fieldText(u, r);
      getTranslatedString(v, r.table, field, r.size);
      // Test the value read, not the field: "0.0.0.0" no longer reads as
      // itself once cut to a short field.
      if (r.rule == Rule::TableZero && (IsZeroValue(v) || IsZeroValue(field)))
        field[0] = '\0';
      break;
    }
    case Rule::NoLead:
      CopyText(fieldText(u, r), r.size, NoLeadingZeros(v));
      break;
    case Rule::Special:
      break;
  }
}

/* Row builders. */
constexpr KeywordRule field(std::string_view kw, uint16_t off, uint16_t size,
                            Rule rule, Miss miss = Miss::Unchanged) {
  return {kw, off,     size,    rule,          miss, nullptr,
          0,  nullptr, nullptr, Match::Prefix, false};
}
constexpr KeywordRule fieldText(std::string_view kw, uint16_t off,
                                uint16_t size, Rule rule,
                                const char *missText) {
  return {kw, off,     size,    rule,          Miss::Text, missText,
          0,  nullptr, nullptr, Match::Prefix, false};
}
constexpr KeywordRule fieldNumber(std::string_view kw, uint16_t off,
                                  uint16_t size, Rule rule,
                                  int32_t missNumber) {
  return {kw,         off,     size,    rule,          Miss::Number, nullptr,
          missNumber, nullptr, nullptr, Match::Prefix, false};
}
constexpr KeywordRule fieldTable(std::string_view kw, uint16_t off,
                                 uint16_t size, const char *const *table,
                                 bool zeroEmpty) {
  return {kw,
          off,
          size,
          zeroEmpty ? Rule::TableZero : Rule::Table,
          Miss::Unchanged,
          nullptr,
          0,
          table,
          nullptr,
          Match::Prefix,
          false};
}
constexpr KeywordRule special(std::string_view kw, SpecialFn fn,
                              uint16_t off = 0, uint16_t size = 0,
                              Match match = Match::Prefix) {
  return {kw,      off, size,  Rule::Special, Miss::Unchanged, nullptr, 0,
          nullptr, fn,  match, false};
}
constexpr KeywordRule wholeValue(KeywordRule r) {
  r.colonInValue = true;
  return r;
}

#define UNIT_FIELD(f)                        \
  static_cast<uint16_t>(offsetof(tunit, f)), \
      static_cast<uint16_t>(sizeof(tunit::f))

/* ---- Remark keywords ------------------------------------------------ */

constexpr int16_t kDefaultProductType = 29;
constexpr int kFirstImacSlot = 2;
constexpr int kLastImacSlot = 9;
constexpr size_t kDescripValueAt = 17;  // after "REM Cfg_Descrip: "
constexpr size_t kDescripMinLine = 18;  // a shorter line holds no description
constexpr size_t kDescripMaxSource = 255;
constexpr size_t kSnmpRemarkValueAt = 9;  // after "REM SLO: "
constexpr size_t kSnmpRemarkMinLine = 12;

void productTypeRule(const KeywordRule &, const Line &in) {
  tunit *u = in.unit;
  u->producttype = in.hasValue ? Atoi16(in.value) : kDefaultProductType;
  ptype = u->producttype;
  CopyText(u->mgrconnection, QVISVELT(u->producttype) ? "LAN" : "IMA");
}

void mgmtGatewayRule(const KeywordRule &, const Line &in) {
  if (!in.hasValue) return;
  if (OneFlag(in.value)) in.unit->enamgmtgtwy = 1;
  in.unit->enb = in.unit->enamgmtgtwy;
}

void netViewMapRule(const KeywordRule &r, const Line &in) {
  std::string_view v = in.hasValue ? in.value : std::string_view("1");
  if (v == "0") v = "1";
  CopyText(fieldText(in.unit, r), r.size, v);
}

/* Names of a NetView PU are read only when that PU is enabled. */
template <int PU>
void netViewNameRule(const KeywordRule &r, const Line &in) {
  int16_t enabled = PU == 1 ? in.unit->enanv1 : in.unit->enanv2;
  std::string_view v =
      (in.hasValue && enabled) ? in.value : std::string_view("None");
  CopyText(fieldText(in.unit, r), r.size, v);
}

void descriptionRule(const KeywordRule &, const Line &in) {
  tunit *u = in.unit;
  if (in.text.size() > kDescripMinLine) {
    get_description(in.text.substr(kDescripValueAt, kDescripMaxSource),
                    u->description, sizeof u->description);
  } else {
    u->description[0] = '\0';
  }
}

/* SLO and SCO remarks keep blanks: the rest of the line is the value. */
void snmpRemarkRule(const KeywordRule &r, const Line &in) {
  std::string_view v;
  if (in.text.size() > kSnmpRemarkMinLine)
    v = StripLF(in.text.substr(kSnmpRemarkValueAt));
  CopyText(fieldText(in.unit, r), r.size, v);
}

bool validImacSlot(int slot) {
  return slot >= kFirstImacSlot && slot <= kLastImacSlot;
}

void ringPortRule(const KeywordRule &, const Line &in) {
  if (!validImacSlot(in.slot)) return;
  Imac &m = in.unit->imac[in.slot];
  if (in.hasValue) {
    CopyText(m.irport, in.value);
    m.enair = 1;
  } else {
    m.irport[0] = '\0';
  }
}

void ringDlciRule(const KeywordRule &, const Line &in) {
  if (!validImacSlot(in.slot)) return;
  Imac &m = in.unit->imac[in.slot];
  if (in.hasValue) {
    CopyText(m.irdlci, in.value);
    m.enair = 1;
  } else {
    CopyText(m.irdlci, "0");
  }
}

const KeywordRule kRemarkRules[] = {
    special("ProductType", productTypeRule),
    field("CodeVersion", UNIT_FIELD(codeversion), Rule::Copy),
    field("MGRCONNECTION", UNIT_FIELD(mgrconnection), Rule::Copy),
    fieldNumber("IMAISTRFMT", UNIT_FIELD(imaistrfmt), Rule::Flag1, 0),
    special("ENAMGMTGTWY", mgmtGatewayRule),
    fieldNumber("ENANV1", UNIT_FIELD(enanv1), Rule::Flag1, 0),
    fieldNumber("ENANV2", UNIT_FIELD(enanv2), Rule::Flag1, 0),
    field("NVDLCI1", UNIT_FIELD(nvdlci1), Rule::Copy, Miss::Empty),
    field("NVDLCI2", UNIT_FIELD(nvdlci2), Rule::Copy, Miss::Empty),
    special("NVMAP1", netViewMapRule, UNIT_FIELD(nvmap1)),
    special("NVMAP2", netViewMapRule, UNIT_FIELD(nvmap2)),
    field("NVSSAP1", UNIT_FIELD(nvssap1), Rule::Hex),
    field("NVSSAP2", UNIT_FIELD(nvssap2), Rule::Hex),
    field("NVHSDLCTPA1", UNIT_FIELD(nvhsdlctpa1), Rule::Hex),
    field("NVHSDLCTPA2", UNIT_FIELD(nvhsdlctpa2), Rule::Hex),
    field("NVHSDLCTGPA1", UNIT_FIELD(nvhsdlcgpa1), Rule::Hex),
    field("NVHSDLCTGPA2", UNIT_FIELD(nvhsdlcgpa2), Rule::Hex),
    fieldNumber("USESNMP", UNIT_FIELD(enasnmp), Rule::Flag1, 0),
    special("Cfg_Descrip", descriptionRule),
    special("NVMACName1", netViewNameRule<1>, UNIT_FIELD(nvdestname1)),
    special("NVMACName2", netViewNameRule<2>, UNIT_FIELD(nvdestname2)),
    special("NVDBUPORT1", netViewNameRule<1>, UNIT_FIELD(nvdbuport1)),
    special("NVDBUDESTNAME1", netViewNameRule<1>, UNIT_FIELD(nvdbudestname1)),
    special("NVDBUPORT2", netViewNameRule<2>, UNIT_FIELD(nvdbuport2)),
    special("NVDBUDESTNAME2", netViewNameRule<2>, UNIT_FIELD(nvdbudestname2)),
    special("SLO", snmpRemarkRule, UNIT_FIELD(slo)),
    special("SCO", snmpRemarkRule, UNIT_FIELD(sco)),
    special("IRPORT", ringPortRule, 0, 0, Match::Numbered),
    special("IRDLCI", ringDlciRule, 0, 0, Match::Numbered),
    field("ALLOWASDEST", UNIT_FIELD(AllowAsDest), Rule::Hex8),
    field("BIMA", UNIT_FIELD(bima), Rule::CopyZero),
    field("SLE", UNIT_FIELD(sle), Rule::Yes),
    fieldTable("SUS", UNIT_FIELD(sus), susTable, true),
    fieldTable("SPS", UNIT_FIELD(sps), modemSpeedTable, true),
    field("SSB", UNIT_FIELD(ssb), Rule::NoLead),
    field("SIT", UNIT_FIELD(sit), Rule::Dec),
    field("SIP", UNIT_FIELD(sip), Rule::CopyZero),
    field("SNK", UNIT_FIELD(snk), Rule::CopyZero),
    field("SDG", UNIT_FIELD(sdg), Rule::CopyZero),
    fieldTable("SER", UNIT_FIELD(ser), yesnoTable, true),
    field("PHA", UNIT_FIELD(pha), Rule::CopyZero),
    field("SHA", UNIT_FIELD(sha), Rule::CopyZero),
    field("EIX", UNIT_FIELD(eix), Rule::Yes),
    fieldTable("RXP", UNIT_FIELD(rxp), priorityTable, true),
    field("ERI", UNIT_FIELD(eri), Rule::Yes),
    field("ESP", UNIT_FIELD(esp), Rule::Yes),
    field("ENP", UNIT_FIELD(enp), Rule::Yes),
    field("IGN", UNIT_FIELD(ign), Rule::CopyZero),
    field("IIP", UNIT_FIELD(iip), Rule::CopyZero),
    field("INM", UNIT_FIELD(inm), Rule::CopyZero),
    field("IPE", UNIT_FIELD(ipe), Rule::Yes),
    field("EXB", UNIT_FIELD(exb), Rule::Yes),
    field("EIB", UNIT_FIELD(eib), Rule::Yes),
    field("EBB", UNIT_FIELD(ebb), Rule::Yes),
    field("ESB", UNIT_FIELD(esb), Rule::Yes),
    field("EMB", UNIT_FIELD(emb), Rule::Yes),
    field("EOB", UNIT_FIELD(eob), Rule::Yes),
    field("EnaAutoLLC", UNIT_FIELD(enaAutoLLC), Rule::Yes),
    field("DHD", UNIT_FIELD(dhd), Rule::Copy),
    field("DHT", UNIT_FIELD(dht), Rule::NoLead),
    field("DHE", UNIT_FIELD(dhe), Rule::NoLead),
    field("DHP", UNIT_FIELD(dhp), Rule::NoLead),
    field("DHA", UNIT_FIELD(dha), Rule::NoLead),
    field("DAM", UNIT_FIELD(dam), Rule::Copy),
    field("DBD", UNIT_FIELD(dbd), Rule::Yes),
    fieldTable("DTP", UNIT_FIELD(dtp), priorityTable, false),
    fieldTable("DFF", UNIT_FIELD(dff), priorityTable, false),
    fieldNumber("IPI", UNIT_FIELD(ipi), Rule::Dec, 90),
    field("AutoincSsapX25pass", UNIT_FIELD(AutoincSsapX25pass), Rule::Yes),
    field("AutoincSsapQllc", UNIT_FIELD(AutoincSsapQllc), Rule::Yes),
    field("PATCHID", UNIT_FIELD(patchid), Rule::Copy),
    field("DuplicateRing2", UNIT_FIELD(DuplicateRing2), Rule::Yes),
    field("IPRedirect", UNIT_FIELD(ipRedirect), Rule::Yes),
    fieldNumber("IRM", UNIT_FIELD(irm), Rule::Dec, 1000),
    fieldNumber("IRR", UNIT_FIELD(irr), Rule::Dec, 3),
    fieldNumber("IRT", UNIT_FIELD(irt), Rule::Dec, 10),
    field("NVPRD1", UNIT_FIELD(nvprd1), Rule::CopyZero),
    field("NVPRD2", UNIT_FIELD(nvprd2), Rule::CopyZero),
};

/* ---- "CFG PID" keywords --------------------------------------------- */

void bctRule(const KeywordRule &, const Line &in) {
  CopyText(tbct, in.hasValue ? in.value : std::string_view("A"));
}

void sltRule(const KeywordRule &, const Line &in) {
  tslt = in.hasValue ? YesFlag(in.value) : 0;
}

/* A bridging target: "all" (any case) or port,DLCI. The three fields
 * (flag int, port text 5, DLCI word) lie one after another. */
constexpr size_t kTargetPortAt = 2;
constexpr size_t kTargetDlciAt = 7;
#define CHECK_TARGET(g, p, d)                                                  \
  static_assert(offsetof(tunit, p) == offsetof(tunit, g) + kTargetPortAt, #p); \
  static_assert(offsetof(tunit, d) == offsetof(tunit, g) + kTargetDlciAt, #d); \
  static_assert(sizeof(tunit::p) == kTargetDlciAt - kTargetPortAt, #p)
CHECK_TARGET(ixtgbl, ixtp, ixtd);
CHECK_TARGET(iptgbl, iptp, iptd);
CHECK_TARGET(nbtgbl, nbtp, nbtd);
CHECK_TARGET(sntgbl, sntp, sntd);
CHECK_TARGET(ottgbl, ottp, ottd);

void targetRule(const KeywordRule &r, const Line &in) {
  if (!in.hasValue) return;
  tunit *u = in.unit;
  if (StartsWithNoCase(in.value, "all")) {
    storeNumber(u, r.offset, 2, 1);
    return;
  }
  size_t comma = in.value.find(',');
  if (comma == std::string_view::npos) return;  // port,DLCI needs the comma
  CopyText(reinterpret_cast<char *>(u) + r.offset + kTargetPortAt,
           kTargetDlciAt - kTargetPortAt, in.value.substr(0, comma));
  storeNumber(u, static_cast<uint16_t>(r.offset + kTargetDlciAt), 2,
              widen16(Atoi16(in.value.substr(comma + 1))));
}

/* IMA values lose their last character unless the unit says they are
 * stored whole; an empty value has none to lose. */
void copyIma(char *dst, size_t size, const Line &in) {
  std::string_view v = in.hasValue ? in.value : std::string_view();
  if (in.unit->imaistrfmt == 0 && !v.empty()) v.remove_suffix(1);
  CopyText(dst, size, v);
}

void imaRule(const KeywordRule &, const Line &in) {
  copyIma(in.unit->ima, sizeof in.unit->ima, in);
}

void imacImaRule(const KeywordRule &, const Line &in) {
  if (!validImacSlot(in.slot)) return;
  Imac &m = in.unit->imac[in.slot];
  copyIma(m.ima, sizeof m.ima, in);
}

void imacRingRule(const KeywordRule &, const Line &in) {
  if (!validImacSlot(in.slot)) return;
  Imac &m = in.unit->imac[in.slot];
  if (!in.hasValue) {
    m.irn = 0;
    return;
  }
  m.irn = static_cast<uint16_t>(Htoi16(in.value));
  m.enair = m.irn != 0 ? 1 : 0;
}

void erbRule(const KeywordRule &, const Line &in) {
  CopyText(in.unit->erb, "No");
  if (in.hasValue) CopyText(in.unit->erb, in.value);
}

const KeywordRule kPidRules[] = {
    wholeValue(special("BCT", bctRule)),
    wholeValue(special("SLT", sltRule)),
    field("ENB", UNIT_FIELD(enb), Rule::Yes),
    field("FIX", UNIT_FIELD(fix), Rule::Yes),
    field("FIP", UNIT_FIELD(fip), Rule::Yes),
    field("FNB", UNIT_FIELD(fnb), Rule::Yes),
    field("FSN", UNIT_FIELD(fsn), Rule::Yes),
    field("FSM", UNIT_FIELD(fsm), Rule::Yes),
    field("FWO", UNIT_FIELD(fwo), Rule::Yes),
    special("IXT", targetRule, UNIT_FIELD(ixtgbl)),
    special("IPT", targetRule, UNIT_FIELD(iptgbl)),
    special("NBT", targetRule, UNIT_FIELD(nbtgbl)),
    special("SNT", targetRule, UNIT_FIELD(sntgbl)),
    special("OTT", targetRule, UNIT_FIELD(ottgbl)),
    fieldTable("SRP", UNIT_FIELD(srp), priorityTable, true),
    fieldTable("LTP", UNIT_FIELD(ltp), priorityTable, true),
    fieldTable("SLP", UNIT_FIELD(slp), priorityTable, true),
    fieldTable("IPP", UNIT_FIELD(ipp), priorityTable, true),
    fieldTable("IXP", UNIT_FIELD(ixp), priorityTable, true),
    fieldTable("NBP", UNIT_FIELD(nbp), priorityTable, true),
    fieldTable("OTP", UNIT_FIELD(ott), priorityTable, true),
    field("HBW", UNIT_FIELD(hbw), Rule::Dec),
    field("MBW", UNIT_FIELD(mbw), Rule::Dec),
    field("LBW", UNIT_FIELD(lbw), Rule::Dec),
    field("NVD", UNIT_FIELD(nvd), Rule::Copy, Miss::Empty),
    field("NS1", UNIT_FIELD(nvcontyp1), Rule::Copy, Miss::Empty),
    field("NSC", UNIT_FIELD(nvcontyp1), Rule::Copy, Miss::Empty),
    field("NS2", UNIT_FIELD(nvcontyp2), Rule::Copy, Miss::Empty),
    field("NVX", UNIT_FIELD(nvx), Rule::Copy, Miss::Empty),
    field("NX1", UNIT_FIELD(nvx), Rule::Copy, Miss::Empty),
    fieldNumber("RSA", UNIT_FIELD(rsa), Rule::Dec, 4),
    wholeValue(fieldNumber("BRP", UNIT_FIELD(brp), Rule::Dec, 61440)),
    fieldNumber("MAG", UNIT_FIELD(mag), Rule::Dec, 20),
    fieldNumber("HLT", UNIT_FIELD(hlt), Rule::Dec, 2),
    field("SSP", UNIT_FIELD(ssp), Rule::Copy),
    fieldNumber("CRT", UNIT_FIELD(crt), Rule::Dec, 30),
    fieldNumber("SPL", UNIT_FIELD(spl), Rule::Dec, 0),
    field("ND2", UNIT_FIELD(nd2), Rule::Copy, Miss::Empty),
    field("NX2", UNIT_FIELD(nx2), Rule::Copy, Miss::Empty),
    fieldNumber("RS2", UNIT_FIELD(rs2), Rule::Dec, 8),
    fieldNumber("IBN", UNIT_FIELD(ibn), Rule::Dec, 1),
    special("IMA", imaRule, 0, 0, Match::Whole),
    special("IM", imacImaRule, 0, 0, Match::Numbered),
    fieldNumber("IRN", UNIT_FIELD(irn), Rule::Hex, 16),
    special("IR", imacRingRule, 0, 0, Match::Numbered),
    field("BDL", UNIT_FIELD(bdl), Rule::Dec),
    fieldText("CID", UNIT_FIELD(cid), Rule::Copy, "default"),
    field("TPE", UNIT_FIELD(tpe), Rule::Yes),
    field("TSP", UNIT_FIELD(tsp), Rule::CopyZero),
    fieldTable("TPA", UNIT_FIELD(tpa), parityTable, true),
    field("TDB", UNIT_FIELD(tdb), Rule::NoLead),
    field("TST", UNIT_FIELD(tst), Rule::CopyZero),
    fieldNumber("TID", UNIT_FIELD(tid), Rule::Dec, 0),
    fieldNumber("T7G", UNIT_FIELD(t7g), Rule::Dec, 0),
    fieldNumber("TFC", UNIT_FIELD(tfc), Rule::Dec, 0),
    fieldNumber("TPN", UNIT_FIELD(tpn), Rule::Dec, 0),
    field("TIP", UNIT_FIELD(tip), Rule::CopyZero),
    field("EBG", UNIT_FIELD(ebg), Rule::Yes),
    fieldNumber("MPD", UNIT_FIELD(mpd), Rule::Dec, 0),
    field("MDE", UNIT_FIELD(mde), Rule::Yes),
    field("EIP", UNIT_FIELD(eip), Rule::Yes),
    wholeValue(special("ERB", erbRule)),
    fieldTable("RTP", UNIT_FIELD(rtp), priorityTable, true),
    field("TBP", UNIT_FIELD(tbp), Rule::Yes),
    fieldNumber("BAG", UNIT_FIELD(bat), Rule::Dec, 0),
};

/*
 * Whether token matches the rule; for a numbered keyword also the slot
 * number that follows it (-1 when none). On a "CFG PID" line a numbered
 * keyword needs a digit after it ("IMA" and "IRN" are keywords of their
 * own); a remark key takes the keyword alone too.
 */
bool ruleMatches(const KeywordRule &r, std::string_view token, bool needDigit,
                 int &slot) {
  std::string_view kw = r.keyword;
  slot = -1;
  switch (r.match) {
    case Match::Prefix:
      return KeyMatches(token, kw);
    case Match::Whole:
      return token.size() == kw.size() && KeyMatches(token, kw);
    case Match::Numbered: {
      if (!KeyMatches(token, kw)) return false;
      std::string_view rest = token.substr(kw.size());
      size_t digits = 0;
      int number = 0;
      while (digits < rest.size() && rest[digits] >= '0' &&
             rest[digits] <= '9') {
        if (number < 1000) number = number * 10 + (rest[digits] - '0');
        ++digits;
      }
      if (digits == 0) return !needDigit;
      slot = number;
      return true;
    }
  }
  return false;
}

/*
 * The rules of a table grouped by the first letter of their keyword, in
 * table order: a key can only match a keyword that begins with its own
 * first letter, so the first match is the same as over the whole table.
 */
class RuleIndex {
 public:
  template <size_t N>
  explicit RuleIndex(const KeywordRule (&rules)[N]) {
    for (const KeywordRule &r : rules)
      buckets_[bucketOf(r.keyword)].push_back(&r);
  }

  const KeywordRule *find(std::string_view token, bool needDigit,
                          int &slot) const {
    if (token.empty()) return nullptr;
    for (const KeywordRule *r : buckets_[bucketOf(token)]) {
      if (ruleMatches(*r, token, needDigit, slot)) return r;
    }
    return nullptr;
  }

 private:
  static size_t bucketOf(std::string_view text) {
    unsigned char c = static_cast<unsigned char>(text[0]);
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    return c;
  }
  std::vector<const KeywordRule *> buckets_[256];
};

const RuleIndex &remarkIndex() {
  static const RuleIndex index(kRemarkRules);
  return index;
}

const RuleIndex &pidIndex() {
  static const RuleIndex index(kPidRules);
  return index;
}

/* ---- Lines ---------------------------------------------------------- */

void readRemarkLine(std::string_view line, tunit *u) {
  RemarkParts parts = SplitRemark(line);
  if (!parts.hasKey) return;
  int slot;
  const KeywordRule *r = remarkIndex().find(parts.key, false, slot);
  if (!r) return;
  applyRule(*r, Line{u, line, parts.hasValue, parts.value, slot});
}

void readPidLine(std::string_view line, tunit *u) {
  TokenCursor cursor(line, " \r\n");
  std::string_view token;
  for (int skip = 0; skip < 3; ++skip) {  // "CFG", "PID", the unit id
    if (!cursor.Next(token)) return;
  }
  std::string_view keyword;
  while (cursor.Next(keyword)) {
    std::string_view value;
    bool hasValue = cursor.Next(value);
    int slot;
    const KeywordRule *r = pidIndex().find(keyword, true, slot);
    if (r) {
      if (hasValue && !r->colonInValue)
        value = value.substr(0, value.find(':'));
      applyRule(*r, Line{u, line, hasValue, value, slot});
    }
    if (!hasValue) return;
  }
}

/* Unit settings with lines of their own; the value is the rest of the line. */
struct OwnLineSetting {
  std::string_view prefix;
  size_t offset;
  size_t size;
};
#define OWN_LINE(prefix, f) \
  { prefix, offsetof(tunit, f), sizeof(tunit::f) }
const OwnLineSetting kOwnLineSettings[] = {
    OWN_LINE("CFG SLO", slo), OWN_LINE("CFG SNA", sna),
    OWN_LINE("CFG SCO", sco), OWN_LINE("CFG CNA", cna),
    OWN_LINE("CFG CIP", cip), OWN_LINE("CFG CAC", cac),
};
constexpr size_t kOwnLineValueAt = 8;  // after "CFG SLO "

bool readOwnLine(std::string_view line, tunit *u) {
  // Every such line begins "CFG S" or "CFG C": most lines leave at once.
  if (line.size() < 5) return false;
  char c = static_cast<char>(line[4] & ~0x20);
  if (c != 'S' && c != 'C') return false;
  for (const OwnLineSetting &s : kOwnLineSettings) {
    if (!StartsWithNoCase(line, s.prefix)) continue;
    std::string_view v;
    if (line.size() > kOwnLineValueAt)
      v = StripLF(line.substr(kOwnLineValueAt));
    CopyText(reinterpret_cast<char *>(u) + s.offset, s.size, v);
    return true;
  }
  if (StartsWithNoCase(line, "CFG CTP")) {
    u->ctp = StartsWithNoCase(line, "CFG CTP off") ? 0 : 1;
    return true;
  }
  return false;
}

bool isPidLine(std::string_view line) {
  if (!IsCfgLine(line)) return false;
  TokenCursor cursor(line, " \r\n");
  std::string_view token;
  return cursor.Next(token) && cursor.Next(token) &&
         StartsWithNoCase(token, "PID");
}

}  // namespace

void ReadUnitLine(std::string_view line, tunit *unit) {
  if (IsRemarkLine(line)) {
    readRemarkLine(line, unit);
  } else if (IsCfgLine(line)) {
    if (readOwnLine(line, unit)) return;
    if (isPidLine(line)) readPidLine(line, unit);
  }
}

int GetUnitCfg(FILE *fh, tunit *inkolvptr) {
  if (!fh || !inkolvptr) return 1;
  char line[kUnitLineMax + 1];
  while (fgets(line, sizeof line, fh)) ReadUnitLine(line, inkolvptr);
  return 1;
}

int GetUnitCfgText(const UnitFile &file, tunit *inkolvptr) {
  if (!inkolvptr) return 1;
  UnitFile::Lines lines = file.Walk(kUnitLineMax);
  std::string_view line;
  while (lines.Next(line)) ReadUnitLine(line, inkolvptr);
  return 1;
}

/* ---- Description ---------------------------------------------------- */

namespace {
constexpr char kDescripLineMark = 0x02;
constexpr std::string_view kDescripLineEnd = "\r\r\n";
constexpr size_t kDescripMaxSourceBytes = 251;
}  // namespace

void get_description(std::string_view srcptr, char *destptr, size_t destSize) {
  if (!destptr || destSize == 0) return;
  size_t out = 0;
  auto append = [&](std::string_view text) {
    for (char c : text) {
      if (out + 1 >= destSize)
        return;  // the field holds destSize - 1 characters
      destptr[out++] = c;
    }
  };
  for (size_t i = 0; i < srcptr.size(); ++i) {
    char c = srcptr[i];
    if (c == '\r' || c == '\n') break;
    if (c == kDescripLineMark) {
      append(kDescripLineEnd);
    } else {
      append(std::string_view(&c, 1));
    }
    if (i + 1 == kDescripMaxSourceBytes || i + 1 == srcptr.size()) {
      append(kDescripLineEnd);
      break;
    }
  }
  destptr[out] = '\0';
}
