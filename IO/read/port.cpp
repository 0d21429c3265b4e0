/*
 * This file contains the port reader (see port.h): GETPORTCOUNT,
 * GETPORT, the slot list and the defaults by port type, the scan of the
 * port lines and of the current kind's port remark lines through the port
 * rows of the field catalogue (fields/port_fields.h), and the named rules
 * of those rows that these lines read.
 *
 * A port line begins "CFG POR" (then the port) or "CFG LAN"; the token
 * after the port must exist and be no CU keyword (CU, XCU, FCU, LCU),
 * which would make it a PU, map or X.25 line. Its tokens are separated by
 * blanks only; values end at a blank, colon, CR or LF.
 *
 * Divisions: remark lines; port lines; the named rules; slots and
 * defaults by type; the exports.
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

/* ---- Remark lines ----------------------------------------------------- */

namespace {

using fields::ApplyPortRead;
using fields::KeywordIndex;
using fields::PortRead;
using fields::PortRow;
using fields::PortValue;
using fields::ValueEnd;

constexpr std::string_view kRem = "REM ";

/* The first token of text (blanks, CR and LF separate). */
bool firstToken(std::string_view text, std::string_view &token) {
  LineTokens t(text);
  return t.NextKey(token);
}

/* "REM PV" d "PORT" / "DLCI": entry d (1 to 8) of the parallel circuits. */
void readPvRemark(std::string_view line, tport &p) {
  constexpr size_t kDigitAt = 6;  /* "REM PV" */
  constexpr size_t kValueAt = 12; /* "REM PVdPORT" and one character */
  if (line.size() <= kDigitAt + 4) return;
  std::string_view what = line.substr(kDigitAt + 1, 4);
  bool port = EqualsNoCase(what, "PORT");
  if (!port && !EqualsNoCase(what, "DLCI")) return;
  char d = line[kDigitAt];
  if (d < '1' || d > '8') return;  // no such circuit; the line is done
  std::string_view value;
  if (line.size() <= kValueAt || !firstToken(line.substr(kValueAt), value))
    return;
  Pv &pv = p.pv[d - '0'];
  if (port) {
    CopyText(pv.pvport, value);
  } else {
    pv.pvdlci = static_cast<uint16_t>(Atoi16(value));
  }
}

/* Tests a line of the current kind against the port remark keys. */
void readPortRemark(std::string_view line, tport *current,
                    const KeywordIndex<PortRow> &remarks) {
  if (line.size() <= kRem.size() || !StartsWithNoCase(line, kRem)) return;
  std::string_view afterRem = line.substr(kRem.size());
  int slot;
  const PortRow *row = remarks.Find(afterRem, slot);
  if (!row || !current) return;
  const PortRead &k = row->remark;
  PortValue in{current, false, {}, afterRem, line};
  if (!k.takesLine) {
    size_t at = kRem.size() + row->keyword.size() + (k.adjacent ? 0 : 1);
    if (line.size() <= at || !firstToken(line.substr(at), in.value)) return;
    in.hasValue = true;
  }
  ApplyPortRead(*row, k, in);
}

/* ---- Port lines ------------------------------------------------------- */

bool isCuToken(std::string_view t) {
  return StartsWithNoCase(t, "CU") || StartsWithNoCase(t, "XCU") ||
         StartsWithNoCase(t, "FCU") || StartsWithNoCase(t, "LCU");
}

constexpr DelimSet kBlank{" "};
constexpr DelimSet kBlankOrLf{" \n"};

const DelimSet &delimsOf(ValueEnd end) {
  switch (end) {
    case ValueEnd::Blank:
      return LineTokens::kKeySet;
    case ValueEnd::BlankOrLf:
      return kBlankOrLf;
    case ValueEnd::Colon:
      break;
  }
  return LineTokens::kValueSet;
}

/* Scans the keywords of a port line from the token after the port text;
 * a keyword without a value ends the line. */
void scanPortLine(LineTokens tok, portarray *ports, uint8_t idx, bool firstLine,
                  const KeywordIndex<PortRow> &keywords, bool older,
                  UnitIpValues &ip) {
  PortValue in{&ports->parray[idx], false, {}, {}, {}, ports, idx,
               firstLine,           &ip};
  int slot;
  while (tok.Next(kBlank, in.token)) {
    const PortRow *row = keywords.Find(in.token, slot);
    if (!row) continue;  // no keyword: skipped by itself
    const PortRead &k = older ? fields::OlderLineRead(*row) : row->line;
    in.hasValue = tok.Next(delimsOf(k.end), in.value);
    ApplyPortRead(*row, k, in);
    if (!in.hasValue) return;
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

/* ---- Rules of the port lines and remarks -------------------------------- */

namespace fields {

void portTypeRule(const PortRow &, const PortValue &in) {
  if (!in.firstLine) return;  // TYP counts on the line that took the slot
  if (in.hasValue) {
    getTranslatedString(in.value, protocolTable, in.port->porttype);
  } else {
    CopyText(in.port->porttype, "TSDLC");
  }
  InitPortByType(in.ports, in.slot, in.ip);
}

void speedRule(const PortRow &, const PortValue &in) {
  if (!in.hasValue) return;
  tport &p = *in.port;
  char buf[64];
  if (StartsWithNoCase(p.porttype, "TAS") ||
      StartsWithNoCase(p.porttype, "HAS")) {
    getTranslatedString(in.value, asyncSpeedTable, buf);
  } else {
    getLookupString(in.value, portSpeedTable, buf);
  }
  CopyText(p.spe, buf);
}

void sdlcT1Rule(const PortRow &, const PortValue &in) {
  CopyText(in.port->st1, std::to_string(Atoi16(in.value) / 20));
}

void slowPollRule(const PortRow &, const PortValue &in) {
  tport &p = *in.port;
  if (StartsWithNoCase(p.porttype, "tsdl")) {
    CopyText(p.slo, std::to_string(Atoi16(in.value) / 20));
  } else {
    CopyText(p.slo, Atoi16(in.value) > 100 ? std::string_view("30") : in.value);
  }
}

void portStateRule(const PortRow &, const PortValue &in) {
  CopyText(in.port->pss,
           StartsWithNoCase(in.value, "I") ? "Enabled" : "Disabled");
}

void circuitRemarkRule(const PortRow &, const PortValue &in) {
  readPvRemark(in.line, *in.port);
}

}  // namespace fields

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
    const KeywordIndex<PortRow> &keywords =
        older ? fields::OlderPortLineIndex() : fields::PortLineIndex();
    const KeywordIndex<PortRow> &remarks = fields::PortRemarkIndex();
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
            scanPortLine(after, portarrayptr, idx, !had, keywords, older, ip);
          }
        }
      } else {
        readUnitIpPairs(line, ip);
      }
      if (!older) readPortRemark(line, current, remarks);
    }
    // The closing pass reads the text already in memory, not the file again.
    if (older) OldPortsClosingPass(f, portarrayptr, portlist);
    return result;
  } catch (...) {
    return 0;
  }
}
