/*
 * This file contains the unit keywords as the writer writes them (see
 * write/unitkeys.h): the table of keyword, member and form, and the lines
 * built from its rows.
 */
#include "write/unitkeys.h"

#include <stdio.h>
#include <string.h>

#include "text/fieldtext.h"
#include "write/writer.h"

namespace {

#define KEY(keyword, member, form)                                            \
  UnitKey {                                                                   \
    keyword, static_cast<uint16_t>(offsetof(tunit, member)),                  \
        static_cast<uint16_t>(sizeof(static_cast<tunit *>(nullptr)->member)), \
        Form::form                                                            \
  }

const UnitKey kUnitKeys[] = {
    /* remark header */
    KEY("ENANV1", enanv1, Dec),
    KEY("ENANV2", enanv2, Dec),
    KEY("NVMAP1", nvmap1, Text),
    KEY("NVMAP2", nvmap2, Text),
    KEY("NVDLCI1", nvdlci1, Text),
    KEY("NVDLCI2", nvdlci2, Text),
    KEY("NVSSAP1", nvssap1, Hex),
    KEY("NVSSAP2", nvssap2, Hex),
    KEY("NVHSDLCTPA1", nvhsdlctpa1, Hex),
    KEY("NVHSDLCTPA2", nvhsdlctpa2, Hex),
    KEY("NVHSDLCTGPA1", nvhsdlcgpa1, Hex),
    KEY("NVHSDLCTGPA2", nvhsdlcgpa2, Hex),
    KEY("NVPRD1", nvprd1, Text),
    KEY("NVPRD2", nvprd2, Text),
    KEY("IMAISTRFMT", imaistrfmt, Dec),
    KEY("SLO", slo, Text),
    KEY("SCO", sco, Text),
    KEY("ALLOWASDEST", AllowAsDest, Dec),
    KEY("BIMA", bima, Text),
    KEY("MGRCONNECTION", mgrconnection, Text),
    KEY("ENAMGMTGTWY", enamgmtgtwy, Dec),
    /* U1 system, U2 configuration id */
    KEY("SSP", ssp, Text),
    KEY("CRT", crt, Dec),
    KEY("SPL", spl, Dec),
    KEY("CID", cid, Text),
    /* U3 T1 interface */
    KEY("TPE", tpe, Flag),
    KEY("TSP", tsp, Text),
    KEY("TPA", tpa, Text),
    KEY("TDB", tdb, Text),
    KEY("TST", tst, Text),
    KEY("TID", tid, Dec),
    KEY("T7G", t7g, Dec),
    KEY("TFC", tfc, Dec),
    KEY("TIP", tip, Text),
    KEY("TPN", tpn, Dec),
    /* U4 serial-line IP */
    KEY("SLE", sle, Flag),
    KEY("SUS", sus, Text),
    KEY("SPS", sps, Text),
    KEY("SSB", ssb, Text),
    KEY("SIT", sit, Dec),
    KEY("SIP", sip, Text),
    KEY("SNK", snk, Text),
    KEY("SDG", sdg, Text),
    KEY("SER", ser, Text),
    /* U5 BOOTP */
    KEY("PHA", pha, Text),
    KEY("SHA", sha, Text),
    /* U6 TESK bridging and routing */
    KEY("EBG", ebg, Flag),
    KEY("MPD", mpd, Dec),
    KEY("MDE", mde, Flag),
    KEY("EIP", eip, Flag),
    KEY("ERB", erb, Text),
    KEY("RTP", rtp, Text),
    KEY("EIX", eix, Flag),
    KEY("RXP", rxp, Text),
    KEY("ERI", eri, Flag),
    KEY("ESP", esp, Flag),
    KEY("ENP", enp, Flag),
    KEY("IGN", ign, Text),
    KEY("IIP", iip, Text),
    KEY("INM", inm, Text),
    KEY("IPE", ipe, Flag),
    KEY("EXB", exb, Flag),
    KEY("EIB", eib, Flag),
    KEY("EBB", ebb, Flag),
    KEY("ESB", esb, Flag),
    KEY("EMB", emb, Flag),
    KEY("EOB", eob, Flag),
    KEY("EnaAutoLLC", enaAutoLLC, Flag),
    KEY("DHD", dhd, Text),
    KEY("DHT", dht, Text),
    KEY("DHE", dhe, Text),
    KEY("DHP", dhp, Text),
    KEY("DHA", dha, Text),
    KEY("DAM", dam, Text),
    KEY("DBD", dbd, Flag),
    KEY("DTP", dtp, Text),
    KEY("DFF", dff, Text),
    /* U7 interval, U8 patch, U9 IP redirection */
    KEY("IPI", ipi, Unsigned),
    KEY("AutoincSsapX25pass", AutoincSsapX25pass, Flag),
    KEY("AutoincSsapQllc", AutoincSsapQllc, Flag),
    KEY("PATCHID", patchid, Text),
    KEY("DuplicateRing2", DuplicateRing2, Flag),
    KEY("IRM", irm, Unsigned),
    KEY("IRR", irr, Unsigned),
    KEY("IRT", irt, Unsigned),
    KEY("IPRedirect", ipRedirect, Flag),
    /* NetView dial-backup remarks */
    KEY("NVDBUPORT1:", nvdbuport1, Text),
    KEY("NVDBUDESTNAME1:", nvdbudestname1, Text),
    KEY("NVDBUPORT2:", nvdbuport2, Text),
    KEY("NVDBUDESTNAME2:", nvdbudestname2, Text),
    /* TESK internal MAC */
    KEY("IMA", ima, Text),
    KEY("IRN", irn, Hex),
    KEY("IBN", ibn, Dec),
    /* TESK4 bridging */
    KEY("ENB", enb, Flag),
    KEY("FIX", fix, Flag),
    KEY("FIP", fip, Flag),
    KEY("FNB", fnb, Flag),
    KEY("FSN", fsn, Flag),
    KEY("FSM", fsm, Flag),
    KEY("FWO", fwo, Flag),
    KEY("BRP", brp, Unsigned),
    KEY("MAG", mag, Dec),
    KEY("HLT", hlt, Dec),
    KEY("BDL", bdl, Dec),
    KEY("BAG", bat, Long),
    KEY("TBP", tbp, Flag),
    KEY("SRP", srp, Text),
    KEY("LTP", ltp, Text),
    KEY("SLP", slp, Text),
    KEY("IPP", ipp, Text),
    KEY("IXP", ixp, Text),
    KEY("NBP", nbp, Text),
    KEY("OTP", ott, Text),
    KEY("HBW", hbw, Dec),
    KEY("MBW", mbw, Dec),
    KEY("LBW", lbw, Dec),
    /* management lines */
    KEY("USESNMP", enasnmp, Dec),
    KEY("SNA", sna, Text),
    KEY("CNA", cna, Text),
    KEY("CIP", cip, Text),
    KEY("CAC", cac, Text),
};
#undef KEY

const char *FieldOf(const UnitKey &row, const tunit &unit) {
  return reinterpret_cast<const char *>(&unit) + row.offset;
}

}  // namespace

const UnitKey *UnitKeys(size_t &count) {
  count = sizeof kUnitKeys / sizeof kUnitKeys[0];
  return kUnitKeys;
}

const UnitKey *FindUnitKey(std::string_view key) {
  for (const UnitKey &row : kUnitKeys)
    if (row.key == key) return &row;
  return nullptr;
}

uint32_t UnitKeyNumber(const UnitKey &row, const tunit &unit) {
  if (row.form == Form::Text) return 0;
  const unsigned char *p =
      reinterpret_cast<const unsigned char *>(FieldOf(row, unit));
  uint32_t v = 0;
  for (size_t i = 0; i < row.width && i < 4; ++i)
    v |= uint32_t(p[i]) << (8 * i);
  return v;
}

bool UnitKeyEmpty(const UnitKey &row, const tunit &unit) {
  return row.form == Form::Text && FieldOf(row, unit)[0] == '\0';
}

void FormatUnitKey(const UnitKey &row, const tunit &unit, char *out,
                   size_t size) {
  if (!out || size == 0) return;
  uint32_t n = UnitKeyNumber(row, unit);
  switch (row.form) {
    case Form::Text: {
      const char *f = FieldOf(row, unit);
      CopyText(out, size, std::string_view(f, strnlen(f, row.width)));
      return;
    }
    case Form::Dec:
      snprintf(out, size, "%d", row.width == 1 ? int(n) : int(int16_t(n)));
      return;
    case Form::Unsigned:
      snprintf(out, size, "%u", unsigned(row.width == 1 ? n : uint16_t(n)));
      return;
    case Form::Long:
      snprintf(out, size, "%lu", static_cast<unsigned long>(n));
      return;
    case Form::Hex:
      snprintf(out, size, "%X", unsigned(row.width == 1 ? n : uint16_t(n)));
      return;
    case Form::Flag:
      CopyText(out, size, n ? "YES" : "NO");
      return;
  }
}

void EmitKey(const char *key, const tunit &unit) {
  const UnitKey *row = FindUnitKey(key);
  if (!row) return;
  char value[64];
  FormatUnitKey(*row, unit, value, sizeof value);
  EmitString(key, value);  // a number's text is never empty
}

void REmitKey(const char *key, const tunit &unit) {
  const UnitKey *row = FindUnitKey(key);
  if (!row) return;
  char value[64];
  FormatUnitKey(*row, unit, value, sizeof value);
  REmitString(key, value);
}

void RemColonKey(const char *key, const tunit &unit) {
  const UnitKey *row = FindUnitKey(key);
  if (!row) return;
  char value[64];
  FormatUnitKey(*row, unit, value, sizeof value);
  SetLine(outbuf, "REM %s: %s", key, value);
  write_line();
}
