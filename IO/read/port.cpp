/*
 * This file contains the port reader (see port.h): GETPORTCOUNT,
 * GETPORT, the slot list, the port defaults and the defaults by port type,
 * the port keywords of the port lines, the port remark lines of the
 * current kind and the value rules shared with the older kind.
 *
 * A port line begins "CFG POR" (then the port) or "CFG LAN"; the token
 * after the port must exist and be no CU keyword (CU, XCU, FCU, LCU),
 * which would make it a PU, map or X.25 line. Its tokens are separated by
 * blanks only; values end at a blank, colon, CR or LF.
 *
 * Divisions: value rules; port keywords; remark keys; defaults; the line
 * classes; the exports.
 */
#include <stddef.h>
#include <string.h>

#include <string>

#include "PELLAML.h"
#include "QVUTILL.h"
#include "text/fieldtext.h"
#include "text/filekind.h"
#include "text/linetok.h"
#include "names/names.h"
#include "read/port.h"
#include "lib/state.h"
#include "text/unitlines.h"
#include "fields/valtables.h"
#include "win/dosfile.h"

/* ---- Value rules ----------------------------------------------------- */

namespace {

char *fieldPtr(tport &p, size_t off) {
  return reinterpret_cast<char *>(&p) + off;
}

void storeNumber(tport &p, size_t off, size_t width, int16_t value) {
  if (width == 1) {
    uint8_t v = static_cast<uint8_t>(value);
    memcpy(fieldPtr(p, off), &v, 1);
  } else {
    memcpy(fieldPtr(p, off), &value, 2);
  }
}

}  // namespace

void SetPortField(tport &p, const PortKeyword &k, std::string_view value) {
  char buf[64];
  char *dst = fieldPtr(p, k.offset);
  switch (k.rule) {
    case PortRule::Copy:
      CopyText(dst, k.width, value);
      break;
    case PortRule::CopyMark:
      CopyText(dst, k.width, IsZeroValue(value) ? std::string_view() : value);
      break;
    case PortRule::Table:
      getTranslatedString(value, k.table, buf);
      CopyText(dst, k.width, buf);
      break;
    case PortRule::Pairs:
      getLookupString(value, k.pairs, buf);
      CopyText(dst, k.width, buf);
      break;
    case PortRule::Dec:
      storeNumber(p, k.offset, k.width, Atoi16(value));
      break;
    case PortRule::Hex:
      storeNumber(p, k.offset, k.width, Htoi16(value));
      break;
    case PortRule::Flag:
      storeNumber(p, k.offset, k.width, YesFlag(value));
      break;
    case PortRule::NoZeros:
      CopyText(dst, k.width, NoLeadingZeros(value));
      break;
    case PortRule::Special:
      break;
  }
}

void SetPortLast(tport &p, const PortKeyword &k) {
  switch (k.last) {
    case PortLast::Empty:
      CopyText(fieldPtr(p, k.offset), k.width, "");
      break;
    case PortLast::Number:
      storeNumber(p, k.offset, k.width, static_cast<int16_t>(k.lastNumber));
      break;
    case PortLast::Text:
      CopyText(fieldPtr(p, k.offset), k.width, k.lastText);
      break;
    case PortLast::Unchanged:
    case PortLast::Special:
      break;
  }
}

const PortKeyword *FindPortKeyword(const PortKeyword *table, size_t n,
                                   std::string_view token) {
  for (size_t i = 0; i < n; ++i) {
    if (KeyMatches(token, table[i].keyword)) return &table[i];
  }
  return nullptr;
}

/* ---- Port keywords --------------------------------------------------- */

namespace {

enum PortSpecial { kNone, kTyp, kSpe, kSt1, kSlo, kPss };

#define F(field) offsetof(tport, field), sizeof(tport::field)
#define KW(kw, rule, field, last, num, text)                                   \
  PortKeyword {                                                                \
    kw, PortRule::rule, F(field), nullptr, nullptr, PortLast::last, num, text, \
        kNone                                                                  \
  }
#define KT(kw, field, table, last, text)                                    \
  PortKeyword {                                                             \
    kw, PortRule::Table, F(field), table, nullptr, PortLast::last, 0, text, \
        kNone                                                               \
  }
#define KP(kw, field, pairs, last)                                             \
  PortKeyword {                                                                \
    kw, PortRule::Pairs, F(field), nullptr, pairs, PortLast::last, 0, nullptr, \
        kNone                                                                  \
  }
#define KS(kw, field, code, last, text)                                   \
  PortKeyword {                                                           \
    kw, PortRule::Special, F(field), nullptr, nullptr, PortLast::last, 0, \
        text, code                                                        \
  }

/* Port keywords of both kinds, in test order. */
const PortKeyword kPortKeywords[] = {
    KS("TYP", porttype, kTyp, Special, nullptr),
    KW("LNM", CopyMark, linenau, Empty, 0, nullptr),
    KW("NAU", CopyMark, linenau, Empty, 0, nullptr),
    KT("CLO", clo, clockingTable, Text, "default"),
    KS("SPE", spe, kSpe, Unchanged, nullptr),
    KT("LMP", lmp, lmpTable, Text, "default"),
    KW("LPT", Dec, lpt, Number, 5, nullptr),
    KW("FSP", Dec, fsp, Number, 6, nullptr),
    KW("T1", Dec, t1, Number, 3, nullptr),
    KW("T2", Dec, t2, Number, 0, nullptr),
    KW("TTI", Dec, tti, Number, 30, nullptr),
    KW("RWS", Dec, rws, Number, 7, nullptr),
    KW("TWS", Dec, tws, Number, 7, nullptr),
    KW("RTO", Dec, RTO, Number, 7, nullptr),
    KW("STR", Copy, SessionTerm, Text, 0, "default"),
    KW("N2", NoZeros, n2, Text, 0, "15"),
    KW("RET", NoZeros, n2, Text, 0, "3"),
    KT("CAR", car, carrierTable, Text, "default"),
    KW("PAU", Copy, pau, Text, 0, "default"),
    KT("NRZ", nrz, yesnoTable, Text, "default"),
    KS("ST1", st1, kSt1, Text, "default"),
    KS("SLO", slo, kSlo, Text, "30"),
    KW("PRA", Copy, pra, Text, 0, "default"),
    KW("VMA", CopyMark, vma, Empty, 0, nullptr),
    KW("VRN", Hex, vrn, Number, 15, nullptr),
    KW("VBN", Dec, vbn, Number, 1, nullptr),
    KW("RN", Hex, rn, Number, 1, nullptr),
    KW("BN", Dec, bn, Number, 1, nullptr),
    KW("IPA", CopyMark, ipa, Empty, 0, nullptr),
    KW("NMK", CopyMark, nmk, Empty, 0, nullptr),
    KW("DFG", CopyMark, dfg, Empty, 0, nullptr),
    KW("DF2", CopyMark, df2, Empty, 0, nullptr),
    KS("PSS", pss, kPss, Text, "Disabled"),
    KW("MFS", Flag, mfs, Unchanged, 0, nullptr),
    KT("EFF", eff, ethernetTable, Empty, nullptr),
    KT("IFF", iff, ethernetTable, Empty, nullptr),
    KW("DTE", Copy, DTEAddr, Empty, 0, nullptr),
    KW("LWS", Dec, LWS, Number, 7, nullptr),
    KW("RPS", Copy, RPS, Empty, 0, nullptr),
    KW("TPS", Copy, TPS, Empty, 0, nullptr),
    KW("LTC", Dec, LTC, Number, 1, nullptr),
    KW("HTC", Dec, HTC, Number, 127, nullptr),
    KW("UCA", Flag, UCA, Unchanged, 0, nullptr),
    KW("MAC", CopyMark, localmac, Empty, 0, nullptr),
    KP("BCT", bct, BCTTable, Unchanged),
    KW("SLT", Flag, slt, Unchanged, 0, nullptr),
    KW("LSP", Dec, lsp, Number, 4, nullptr),
    KW("PHY", Copy, phy, Empty, 0, nullptr),
    KW("PAR", Copy, par, Empty, 0, nullptr),
    KW("DAT", Copy, dat, Empty, 0, nullptr),
    KW("STO", Copy, sto, Empty, 0, nullptr),
    KW("IDL", Dec, idl, Number, 0, nullptr),
    KW("TFG", Dec, tfg, Number, 0, nullptr),
    KW("RFC", Dec, rfc, Number, 0, nullptr),
    KW("ESF", Flag, esf, Unchanged, 0, nullptr),
    KW("AOF", Dec, aof, Number, 1, nullptr),
    KW("CBS", Dec, cbs, Number, 0, nullptr),
    KW("EBS", Dec, ebs, Number, 0, nullptr),
    KT("SBP", sbp, sbpTable, Empty, nullptr),
    KW("SLW", Dec, slw, Number, 0, nullptr),
    KW("DLW", Dec, dlw, Number, 0, nullptr),
    KW("IFR", Flag, ifr, Unchanged, 0, nullptr),
    KW("PNR", Flag, pnr, Unchanged, 0, nullptr),
    KW("SST", Dec, sst, Number, 0, nullptr),
    KW("FST", Flag, fst, Unchanged, 0, nullptr),
    KW("FRT", Flag, frt, Unchanged, 0, nullptr),
    KW("IRD", Dec, ird, Number, 0, nullptr),
};
constexpr size_t kPortKeywordCount =
    sizeof kPortKeywords / sizeof kPortKeywords[0];

/* ---- Port remark keys (current kind) --------------------------------- */

enum RemarkSpecial { kRemPlain, kRemPxa, kRemPvPort, kRemPvDlci };

struct RemarkKey {
  std::string_view key;
  PortRule rule;
  size_t offset;
  size_t width;
  int special;
};

#define RK(key, rule, field)                 \
  RemarkKey {                                \
    key, PortRule::rule, F(field), kRemPlain \
  }

const RemarkKey kRemarkKeys[] = {
    RK("BurnedInMAC", Copy, burnedmac),
    RK("THT", Copy, tht),
    RK("PAUSE", Copy, pau),
    RK("EnaSAPFreqCtl", Dec, EnaSAPFreqCtl),
    RK("SAPFwdInterval", Dec, SAPFwdInterval),
    RK("SAPFilterInterval", Dec, SAPFilterInterval),
    RK("EnaRIPFreqCtl", Dec, EnaRIPFreqCtl),
    RK("RIPFwdInterval", Dec, RIPFwdInterval),
    RK("RIPFilterInterval", Dec, RIPFilterInterval),
    RemarkKey{"PXA", PortRule::Special, F(pxa), kRemPxa},
    RK("BPT", Copy, bpt),
    RK("RUT", Dec, rut),
    RK("RAT", Dec, rat),
    RK("SUT", Dec, sut),
    RK("SAT", Dec, sat),
    RK("IXF", Copy, ixf),
    RK("IP2", Copy, ip2),
    RK("NM2", Copy, nm2),
    RK("DCT", Copy, dct),
    RemarkKey{"PV", PortRule::Special, 0, 0, kRemPvPort},
    RK("DPT", Copy, dpt),
    RK("DLP", Copy, dlp),
    RK("DIT", Dec, dit),
    RK("DST", Dec, dst),
    RK("MIS", Copy, mis),
    RK("MDS", Copy, mds),
    RK("MHS", Copy, mhs),
    RK("DTI", Dec, dti),
    RK("TCU", Flag, tcu),
    RK("DCONTYPE", Copy, dcontype),
    RK("LFF", Copy, lff),
    RK("RTU", Copy, rtu),
    RK("IBS", Flag, ibs),
    RK("CTS", Flag, cts),
    RK("DCD", Flag, dcd),
    RK("DSR", Flag, dsr),
    RK("DTR", Flag, dtr),
    RK("RTS", Flag, rts),
    RK("RCL", Copy, rcl),
    RK("RTC", Hex, rtc),
    RK("RSM", Flag, rsm),
    RK("ARP", Copy, arp),
    RK("NPS", Flag, nps),
    RK("ORT", Flag, ort),
    RK("DevPhysType", Copy, dev),
    RK("IST", Copy, ist),
    RK("ICT", Dec, ict),
    RK("IRA", Dec, ira),
    RK("ICD", Dec, icd),
    RK("IFT", Dec, ift),
    RK("IFP", Dec, ifp),
    RK("ILS", Copy, ils),
    RK("LID", Copy, lid),
    RK("IREQUIRED", Flag, irequired),
    RK("XFU", Copy, xfu),
    RK("PRT", Copy, prt),
};

#undef RK
#undef KS
#undef KP
#undef KT
#undef KW
#undef F

constexpr std::string_view kRem = "REM ";

/* The first token of text (blanks, CR and LF separate). */
bool firstToken(std::string_view text, std::string_view &token) {
  LineTokens t(text);
  return t.NextKey(token);
}

/* "REM PV" d "PORT" / "DLCI": entry d (1 to 8) of the parallel circuits. */
bool readPvRemark(std::string_view line, tport &p) {
  constexpr size_t kDigitAt = 6;  /* "REM PV" */
  constexpr size_t kValueAt = 12; /* "REM PVdPORT" and one character */
  if (line.size() <= kDigitAt + 4) return false;
  std::string_view what = line.substr(kDigitAt + 1, 4);
  bool port = EqualsNoCase(what, "PORT");
  if (!port && !EqualsNoCase(what, "DLCI")) return false;
  char d = line[kDigitAt];
  if (d < '1' || d > '8') return true;  // no such circuit; the line is done
  std::string_view value;
  if (line.size() <= kValueAt || !firstToken(line.substr(kValueAt), value))
    return true;
  Pv &pv = p.pv[d - '0'];
  if (port) {
    CopyText(pv.pvport, value);
  } else {
    pv.pvdlci = static_cast<uint16_t>(Atoi16(value));
  }
  return true;
}

/* The remark keys grouped by their first letter, in table order: a line
 * can only match a key that begins with its own letter there, so the first
 * match is the same as over the whole table. */
class RemarkKeyIndex {
 public:
  static constexpr size_t kKeys = sizeof kRemarkKeys / sizeof kRemarkKeys[0];
  static constexpr size_t kLetters = 26;  // every key begins with a letter
  struct Bucket {
    uint8_t keys[kKeys];
    size_t count = 0;
  };
  RemarkKeyIndex() {
    static_assert(kKeys <= 255, "key indexes fit a byte");
    for (size_t i = 0; i < kKeys; ++i) {
      Bucket &b = buckets_[bucketOf(kRemarkKeys[i].key[0])];
      b.keys[b.count++] = static_cast<uint8_t>(i);
    }
  }
  const Bucket &For(char first) const { return buckets_[bucketOf(first)]; }

 private:
  static size_t bucketOf(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<size_t>(c - 'a');
    if (c >= 'A' && c <= 'Z') return static_cast<size_t>(c - 'A');
    return kLetters;  // the empty bucket
  }
  Bucket buckets_[kLetters + 1];
};

const RemarkKeyIndex &remarkKeyIndex() {
  static const RemarkKeyIndex index;
  return index;
}

/* Tests a line of the current kind against the port remark keys. */
void readPortRemark(std::string_view line, tport *current) {
  if (line.size() <= kRem.size() || !StartsWithNoCase(line, kRem)) return;
  std::string_view afterRem = line.substr(kRem.size());
  const RemarkKeyIndex::Bucket &bucket = remarkKeyIndex().For(afterRem[0]);
  for (size_t i = 0; i < bucket.count; ++i) {
    const RemarkKey &k = kRemarkKeys[bucket.keys[i]];
    std::string_view key = k.key;
    if (!StartsWithNoCase(afterRem, key)) continue;
    if (!current) return;
    tport &p = *current;
    if (k.special == kRemPvPort) {
      if (readPvRemark(line, p)) return;
      continue;
    }
    std::string_view value;
    size_t at = kRem.size() + key.size() + (k.special == kRemPxa ? 0 : 1);
    if (line.size() <= at || !firstToken(line.substr(at), value)) return;
    if (k.special == kRemPxa) {
      if (StartsWithNoCase(value, "ENA")) p.pxa = 1;
      return;
    }
    PortKeyword pk{k.key,
                   k.rule,
                   k.offset,
                   k.width,
                   nullptr,
                   nullptr,
                   PortLast::Unchanged,
                   0,
                   nullptr,
                   0};
    SetPortField(p, pk, value);
    return;
  }
}

/* ---- Port keyword scan ----------------------------------------------- */

bool isCuToken(std::string_view t) {
  return StartsWithNoCase(t, "CU") || StartsWithNoCase(t, "XCU") ||
         StartsWithNoCase(t, "FCU") || StartsWithNoCase(t, "LCU");
}

constexpr DelimSet kBlank{" "};
constexpr DelimSet kTypDelims{" \n"};
constexpr DelimSet kValueSet{kValueDelims};

/* Applies a port keyword of the table with its special rule. */
void applySpecial(tport &p, const PortKeyword &k, std::string_view value,
                  portarray *ports, uint8_t idx, UnitIpValues &ip) {
  char buf[64];
  switch (k.special) {
    case kTyp:
      getTranslatedString(value, protocolTable, p.porttype);
      InitPortByType(ports, idx, &ip);
      break;
    case kSpe:
      if (StartsWithNoCase(p.porttype, "TAS") ||
          StartsWithNoCase(p.porttype, "HAS")) {
        getTranslatedString(value, asyncSpeedTable, buf);
      } else {
        getLookupString(value, portSpeedTable, buf);
      }
      CopyText(p.spe, buf);
      break;
    case kSt1:
      CopyText(p.st1, std::to_string(Atoi16(value) / 20));
      break;
    case kSlo:
      if (StartsWithNoCase(p.porttype, "tsdl")) {
        CopyText(p.slo, std::to_string(Atoi16(value) / 20));
      } else {
        CopyText(p.slo, Atoi16(value) > 100 ? std::string_view("30") : value);
      }
      break;
    case kPss:
      CopyText(p.pss, StartsWithNoCase(value, "I") ? "Enabled" : "Disabled");
      break;
    default:
      break;
  }
}

/* Scans the keywords of a port line from the token after the port text. */
void scanPortLine(LineTokens tok, portarray *ports, uint8_t idx, bool firstLine,
                  bool older, UnitIpValues &ip) {
  tport &p = ports->parray[idx];
  std::string_view token, value;
  while (tok.Next(kBlank, token)) {
    const PortKeyword *k =
        FindPortKeyword(kPortKeywords, kPortKeywordCount, token);
    if (!k) {
      if (older && ScanOldPortKeyword(p, token, tok) == ScanResult::EndLine)
        return;
      continue;  // no keyword: skipped by itself
    }
    bool ownDelims =
        k->special == kTyp || k->special == kSlo || k->special == kPss;
    if (!tok.Next(ownDelims ? kTypDelims : kValueSet, value)) {
      if (k->special == kTyp) {
        if (firstLine) {
          CopyText(p.porttype, "TSDLC");
          InitPortByType(ports, idx, &ip);
        }
      } else {
        SetPortLast(p, *k);
      }
      return;
    }
    if (k->special == kTyp && !firstLine)
      continue;  // TYP counts on the line that took the slot
    if (k->rule == PortRule::Special) {
      applySpecial(p, *k, value, ports, idx, ip);
    } else {
      SetPortField(p, *k, value);
    }
  }
}

/* A port line's port text and the tokens after it; false for other lines. */
bool parsePortLine(std::string_view line, std::string_view &porttext,
                   LineTokens &after) {
  // "CFG POR" or "CFG LAN": the common "CFG " is tested once.
  if (line.size() < 7 || !StartsWithNoCase(line, "CFG ")) return false;
  bool por = StartsWithNoCase(line.substr(4), "POR");
  if (!por && !StartsWithNoCase(line.substr(4), "LAN")) return false;
  LineTokens tok(line);
  std::string_view cfg, second;
  if (!tok.Next(kBlank, cfg) || !tok.Next(kBlank, second)) return false;
  if (por) {
    if (!tok.Next(kBlank, porttext)) return false;
  } else {
    porttext = second;
  }
  after = tok;
  std::string_view next;
  if (!tok.Next(kBlank, next) || isCuToken(next)) return false;
  return true;
}

uint8_t portNumber(std::string_view porttext) {
  return PortNumber(porttext.substr(0, kPortTextChars), 0);
}

/* Class 2: the unit-wide IP pairs of a line that is no port line. */
void readUnitIpPairs(std::string_view line, UnitIpValues &ip) {
  LineTokens tok(line);
  std::string_view key, value;
  if (!tok.NextKey(key)) return;
  while (tok.NextKey(key)) {
    if (!tok.NextKey(value)) return;
    if (key.size() != 3) continue;  // every key taken here is 3 long
    char *dst = nullptr;
    switch (key[0]) {  // one test for most keys, which take nothing
      case 'I':
      case 'i':
        dst = EqualsNoCase(key, "IPA") ? ip.tipa
              // the writer gives the gateway of release-1 units as IPG
              : EqualsNoCase(key, "IPG") ? ip.tdfg
                                         : nullptr;
        break;
      case 'N':
      case 'n':
        if (EqualsNoCase(key, "NMK")) dst = ip.tnmk;
        break;
      case 'D':
      case 'd':
        if (EqualsNoCase(key, "DFG")) dst = ip.tdfg;
        break;
      default:
        break;
    }
    if (dst) {
      CopyText(dst, sizeof ip.tipa, value);
      ip.snmpok = 1;
    }
  }
}

/* The unit file read whole, when it is of either kind. */
bool openUnit(UnitFile &f, const char *path) {
  return f.Open(path) && f.Kind() != kConfigNeither;
}

}  // namespace

/* ---- Slots and defaults ---------------------------------------------- */

int getPortidx(uint8_t portnum, int8_t *portlist, uint8_t *portidxptr) {
  uint8_t idx = PELLAM_MAX_PORTS;
  int result = 0;
  for (uint8_t i = 0; i < PELLAM_MAX_PORTS; ++i) {
    if (portlist[i] == static_cast<int8_t>(portnum)) {
      idx = i;
      result = 1;
      break;
    }
    if (portlist[i] < 0 || portlist[i] > 11) {
      portlist[i] = static_cast<int8_t>(portnum);
      idx = i;
      break;
    }
  }
  if (portidxptr) *portidxptr = idx;
  return result;
}

void InitPort(portarray *portarrayptr, uint8_t portidx, uint8_t tmpportid) {
  if (!portarrayptr || portidx >= PELLAM_MAX_PORTS) return;
  tport &p = portarrayptr->parray[portidx];
  memset(&p, 0, sizeof p);
  p.portid = tmpportid;
  p.lsp = 4;
  CopyText(p.bct, "A");
  p.rn = 3;
  p.bn = 1;
  p.UCA = 1;
  p.cbs = 64;
  CopyText(p.sbp, "None");
  p.slw = 5;
  p.dlw = 10;
  p.ird = 36;
  CopyText(p.bpt, "BOTH");
  p.rut = 60;
  p.rat = 180;
  p.sut = 60;
  p.sat = 180;
  CopyText(p.ixf, "LLC");
  CopyText(p.dct, "Hayes");
  for (Pv &pv : p.pv) {
    CopyText(pv.pvport, "0");
    pv.pvdlci = 0;
  }
  CopyText(p.dpt, "0");
  CopyText(p.dlp, "0");
  p.dit = 60;
  p.dst = 60;
  p.dti = 60;
  p.tcu = 1;
  CopyText(p.dcontype, "Originate");
  CopyText(p.lff, "All");
  CopyText(p.rtu, "NO");
  p.ibs = 1;
  p.dsr = 1;
  p.dtr = 1;
  CopyText(p.rcl, "Default");
  p.rtc = 0x0D;
  CopyText(p.arp, "Auto");
  p.nps = 1;
  p.ort = 1;
  CopyText(p.ist, "US5ESS");
  p.ict = 12;
  p.ira = 1;
  p.icd = 5;
  p.irequired = 1;
  CopyText(p.xfu, "EOM");
  if (tmpportid >= 1 && tmpportid <= 8) {
    CopyText(p.dev, "SERIAL");
  } else if (tmpportid == 10 || tmpportid == 11) {
    CopyText(p.dev, "DSU_CSU_DDS");
  } else {
    CopyText(p.dev, "LAN");
  }
}

void InitPortByType(portarray *portarrayptr, uint8_t portidx,
                    UnitIpValues *ip) {
  if (!portarrayptr || portidx >= PELLAM_MAX_PORTS) return;
  tport &p = portarrayptr->parray[portidx];
  auto is = [&p](const char *prefix) {
    return StartsWithNoCase(p.porttype, prefix);
  };
  if (is("TKR") || is("ENC")) {
    if (QVISR1(ptype)) {
      if (ip && ip->snmpok) {
        CopyText(p.ipa, ip->tipa);
        CopyText(p.nmk, ip->tnmk);
        CopyText(p.dfg, ip->tdfg);
        CopyText(p.df2, ip->tdf2);
        ip->snmpok = 0;
      }
      p.slt = tslt;
      CopyText(p.bct, std::string_view(tbct, strnlen(tbct, sizeof tbct)));
    }
    CopyText(p.dev, std::string_view(p.porttype,
                                     strnlen(p.porttype, sizeof p.porttype)));
  }
  p.linenau[0] = '\0';
  if (is("XFR") || is("DBU")) {
    CopyText(p.pss, "Enabled");
    CopyText(p.clo, "External");
    CopyText(p.spe, "64.0");
    CopyText(p.lmp, "AnnexD");
    p.lpt = 5;
    p.fsp = 6;
    p.t1 = 3;
    p.t2 = 0;
    p.tti = 30;
    p.rws = 7;
    p.tws = 7;
    CopyText(p.n2, "15");
    p.vma[0] = '\0';
    p.vbn = 1;
    p.vrn = 21;
  }
  if (is("TSD") || is("PRJ") || is("SRJ")) {
    CopyText(p.car, "Constant");
    CopyText(p.clo, "Internal");
    CopyText(p.spe, "9.6");
    CopyText(p.pau, "0.20");
    CopyText(p.nrz, "No");
    CopyText(p.st1, "1");
    CopyText(p.slo, "30");
    CopyText(p.n2, "3");
  }
  if (is("HSD")) {
    CopyText(p.car, "Constant");
    CopyText(p.clo, "External");
    CopyText(p.spe, "9.6");
    CopyText(p.nrz, "No");
  }
  if (is("TBS")) {
    CopyText(p.car, "Constant");
    CopyText(p.clo, "Internal");
    CopyText(p.spe, "19.2");
    CopyText(p.pra, "5");
    CopyText(p.n2, "8");
    CopyText(p.slo, "30");
    p.RTO = 3;
  }
  if (is("HBS")) {
    CopyText(p.car, "Constant");
    CopyText(p.clo, "Internal");
    CopyText(p.spe, "19.2");
  }
  if (is("TAS") || is("HAS")) CopyText(p.prt, "Pass");
}

/* ---- Exports --------------------------------------------------------- */

PELLAM_API uint8_t GETPORTCOUNT(char *unitpath) {
  try {
    UnitFile f;
    if (!openUnit(f, unitpath)) return 0;
    bool seen[PELLAM_MAX_PORTS] = {false};
    UnitFile::Lines lines = f.Walk(kPortLineMax);
    std::string_view line, porttext;
    LineTokens after(line);
    while (lines.Next(line)) {
      if (!parsePortLine(line, porttext, after)) continue;
      uint8_t n = portNumber(porttext);
      if (n < PELLAM_MAX_PORTS) seen[n] = true;
    }
    uint8_t count = 0;
    for (bool s : seen) count = static_cast<uint8_t>(count + (s ? 1 : 0));
    return count;
  } catch (...) {
    return 0;
  }
}

PELLAM_API int GETPORT(char *unitpath, portarray *portarrayptr) {
  if (!portarrayptr) return 0;
  try {
    UnitFile f;
    if (!openUnit(f, unitpath)) return 0;
    bool older = f.Kind() == kConfigOlder;
    UnitIpValues ip;  // this call's own
    int8_t portlist[PELLAM_MAX_PORTS];
    memset(portlist, -1, sizeof portlist);
    tport *current = nullptr;
    int result = 0;
    UnitFile::Lines lines = f.Walk(kPortLineMax);
    std::string_view line, porttext;
    LineTokens after(line);
    while (lines.Next(line)) {
      if (parsePortLine(line, porttext, after)) {
        result = 1;
        current = nullptr;
        uint8_t n = portNumber(porttext);
        uint8_t idx = PELLAM_MAX_PORTS;
        if (n < PELLAM_MAX_PORTS) {
          bool had = getPortidx(n, portlist, &idx) == 1;
          if (idx < PELLAM_MAX_PORTS) {
            if (!had) InitPort(portarrayptr, idx, n);
            current = &portarrayptr->parray[idx];
            scanPortLine(after, portarrayptr, idx, !had, older, ip);
          }
        }
      } else {
        readUnitIpPairs(line, ip);
      }
      if (!older) readPortRemark(line, current);
    }
    // The closing pass reads the text already in memory, not the file again.
    if (older) OldPortsClosingPass(f, portarrayptr, portlist);
    return result;
  } catch (...) {
    return 0;
  }
}
