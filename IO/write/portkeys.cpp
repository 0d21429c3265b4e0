/*
 * This file contains the port keywords as the writer writes them (see
 * write/portkeys.h): the rows of keyword, staged member and form, and the
 * line pieces built from a row.
 */
#include "write/portkeys.h"

#include <stdio.h>
#include <string.h>

#include "text/fieldtext.h"
#include "write/writer.h"

#define ROW(name, keyword, member, form)                            \
  const PortKey name {                                              \
    keyword, static_cast<uint16_t>(offsetof(PortSettings, member)), \
        static_cast<uint16_t>(                                      \
            sizeof(static_cast<PortSettings *>(nullptr)->member)),  \
        PortForm::form                                              \
  }

namespace portkey {
ROW(kLnm, "LNM", PortNAUName, Text);
ROW(kNau, "NAU", PortNAUName, Text);
ROW(kPss, "PSS", pss_str, Text);
ROW(kDevPhysType, "DevPhysType", dev, Text);

ROW(kCts, "CTS", cts, Flag);
ROW(kDcd, "DCD", dcd, Flag);
ROW(kDsr, "DSR", dsr, Flag);
ROW(kDtr, "DTR", dtr, Flag);
ROW(kRts, "RTS", rts, Flag);
ROW(kRcl, "RCL", rcl, Text);
ROW(kIrequired, "IREQUIRED", irequired, Flag);
ROW(kIst, "IST", ist, Text);
ROW(kIct, "ICT", ict, Unsigned);
ROW(kIra, "IRA", ira, Unsigned);
ROW(kIcd, "ICD", icd, Unsigned);
ROW(kIft, "IFT", ift, Unsigned);
ROW(kIfp, "IFP", ifp, Unsigned);
ROW(kIls, "ILS", ils, Text);
ROW(kLid, "LID", lid, Text);

ROW(kMac, "MAC", localmac, Text);
ROW(kLsp, "LSP", lsp, Dec2);
ROW(kSlt, "SLT", slt_str, Text);
ROW(kBct, "BCT", bct, Text);
ROW(kRn, "RN", rn, Hex);
ROW(kBn, "BN", bn, Dec);
ROW(kEff, "EFF", eff, Text);
ROW(kIff, "IFF", iff, Text);
ROW(kBurnedInMac, "BurnedInMAC", burnedmac, Text);

ROW(kT1, "T1", t1, Dec);
ROW(kT2, "T2", t2, Dec);
ROW(kTti, "TTI", tti, Dec);
ROW(kRws, "RWS", xrws, Dec);
ROW(kTws, "TWS", xtws, Dec);
ROW(kN2, "N2", n2, Text);
ROW(kRet, "RET", n2, Text);

ROW(kIpa, "IPA", ipa, Text);
ROW(kNmk, "NMK", nmk, Text);
ROW(kDfg, "DFG", dfg, Text);
ROW(kDf2, "DF2", df2, Text);
ROW(kIp2, "IP2", ip2, Text);
ROW(kNm2, "NM2", nm2, Text);

ROW(kFst, "FST", fst, Flag);
ROW(kFrt, "FRT", frt, Flag);
ROW(kIrd, "IRD", ird, Dec);
ROW(kRut, "RUT", rut, Unsigned);
ROW(kRat, "RAT", rat, Unsigned);
ROW(kSut, "SUT", sut, Unsigned);
ROW(kSat, "SAT", sat, Unsigned);
ROW(kIxf, "IXF", ixf, Text);
ROW(kRsm, "RSM", rsm, Flag);
ROW(kEnaSapFreqCtl, "EnaSAPFreqCtl", EnaSAPFreqCtl, Dec);
ROW(kSapFwdInterval, "SAPFwdInterval", SAPFwdInterval, Dec);
ROW(kSapFilterInterval, "SAPFilterInterval", SAPFilterInterval, Dec);
ROW(kEnaRipFreqCtl, "EnaRIPFreqCtl", EnaRIPFreqCtl, Dec);
ROW(kRipFwdInterval, "RIPFwdInterval", RIPFwdInterval, Dec);
ROW(kRipFilterInterval, "RIPFilterInterval", RIPFilterInterval, Dec);

ROW(kDte, "DTE", DTEAddr, Text);
ROW(kLws, "LWS", LWS, Dec);
ROW(kClo, "CLO", clocking, Text);
ROW(kSpe, "SPE", speed, Text);
ROW(kRps, "RPS", RPS, Text);
ROW(kTps, "TPS", TPS, Text);
ROW(kLtc, "LTC", LTC, Dec);
ROW(kHtc, "HTC", HTC, Dec);
ROW(kUca, "UCA", UCA, Flag);
ROW(kNps, "NPS", nps, Flag);
ROW(kXfu, "XFU", xfu, Text);

ROW(kVma, "VMA", vma, Text);
ROW(kVrn, "VRN", vrn, Hex);
ROW(kVbn, "VBN", vbn, Dec);
ROW(kLmp, "LMP", lmp, Text);
ROW(kLpt, "LPT", lpt, Dec2);
ROW(kFsp, "FSP", fsp, Dec);
ROW(kCbs, "CBS", cbs, Dec);
ROW(kEbs, "EBS", ebs, Dec);
ROW(kSbp, "SBP", sbp, Text);
ROW(kSlw, "SLW", slw, Dec);
ROW(kDlw, "DLW", dlw, Dec);
ROW(kIfr, "IFR", ifr, Flag);
ROW(kSst, "SST", sst, Dec);
ROW(kPnr, "PNR", pnr, Flag);
ROW(kBpt, "BPT", bpt, Text);
ROW(kLff, "LFF", lff, Text);
ROW(kMfs, "MFS", mfs, Flag);
ROW(kRtu, "RTU", rtu, Text);
ROW(kArp, "ARP", arp, Text);

ROW(kCar, "CAR", carrier, Text);
ROW(kPau, "PAU", pause, Text);
ROW(kNrz, "NRZ", nrzi, Text);
ROW(kSt1Times20, "ST1", st1, Times20);
ROW(kSloTimes20, "SLO", slo, Times20);
ROW(kMfsText, "MFS", mfs_str, Text);
ROW(kRto, "RTO", RTO, Dec);
ROW(kSlo, "SLO", slo, Text);
ROW(kPra, "PRA", pra, Text);
ROW(kIbs, "IBS", ibs, Flag);
ROW(kTht, "THT", tht, Text);
ROW(kPause, "PAUSE", pause, Text);

ROW(kPhy, "PHY", phy, Text);
ROW(kPar, "PAR", par, Text);
ROW(kDat, "DAT", dat, Text);
ROW(kSto, "STO", sto, Text);
ROW(kIdl, "IDL", idl, Dec);
ROW(kTfg, "TFG", tfg, Dec);
ROW(kRfc, "RFC", rfc, Dec);
ROW(kEsf, "ESF", esf, Flag);
ROW(kAof, "AOF", aof, Dec);
ROW(kRtc, "RTC", rtc, Hex);
ROW(kOrt, "ORT", ort, Flag);
ROW(kPrt, "PRT", prt, Text);

ROW(kDct, "DCT", dct, Text);
ROW(kDpt, "DPT", dpt, Text);
ROW(kDlp, "DLP", dlp, Text);
ROW(kDit, "DIT", dit, Unsigned);
ROW(kDst, "DST", dst, Unsigned);
ROW(kMis, "MIS", mis, Text);
ROW(kMds, "MDS", mds, Text);
ROW(kMhs, "MHS", mhs, Text);
ROW(kDti, "DTI", dti, Unsigned);
ROW(kTcu, "TCU", tcu, Flag);
ROW(kDcontype, "DCONTYPE", dcontype, Text);
}  // namespace portkey

#undef ROW

namespace {

using namespace portkey;

const PortKey *const kAllRows[] = {
    &kLnm,
    &kNau,
    &kPss,
    &kDevPhysType,
    &kCts,
    &kDcd,
    &kDsr,
    &kDtr,
    &kRts,
    &kRcl,
    &kIrequired,
    &kIst,
    &kIct,
    &kIra,
    &kIcd,
    &kIft,
    &kIfp,
    &kIls,
    &kLid,
    &kMac,
    &kLsp,
    &kSlt,
    &kBct,
    &kRn,
    &kBn,
    &kEff,
    &kIff,
    &kBurnedInMac,
    &kT1,
    &kT2,
    &kTti,
    &kRws,
    &kTws,
    &kN2,
    &kRet,
    &kIpa,
    &kNmk,
    &kDfg,
    &kDf2,
    &kIp2,
    &kNm2,
    &kFst,
    &kFrt,
    &kIrd,
    &kRut,
    &kRat,
    &kSut,
    &kSat,
    &kIxf,
    &kRsm,
    &kEnaSapFreqCtl,
    &kSapFwdInterval,
    &kSapFilterInterval,
    &kEnaRipFreqCtl,
    &kRipFwdInterval,
    &kRipFilterInterval,
    &kDte,
    &kLws,
    &kClo,
    &kSpe,
    &kRps,
    &kTps,
    &kLtc,
    &kHtc,
    &kUca,
    &kNps,
    &kXfu,
    &kVma,
    &kVrn,
    &kVbn,
    &kLmp,
    &kLpt,
    &kFsp,
    &kCbs,
    &kEbs,
    &kSbp,
    &kSlw,
    &kDlw,
    &kIfr,
    &kSst,
    &kPnr,
    &kBpt,
    &kLff,
    &kMfs,
    &kRtu,
    &kArp,
    &kCar,
    &kPau,
    &kNrz,
    &kSt1Times20,
    &kSloTimes20,
    &kMfsText,
    &kRto,
    &kSlo,
    &kPra,
    &kIbs,
    &kTht,
    &kPause,
    &kPhy,
    &kPar,
    &kDat,
    &kSto,
    &kIdl,
    &kTfg,
    &kRfc,
    &kEsf,
    &kAof,
    &kRtc,
    &kOrt,
    &kPrt,
    &kDct,
    &kDpt,
    &kDlp,
    &kDit,
    &kDst,
    &kMis,
    &kMds,
    &kMhs,
    &kDti,
    &kTcu,
    &kDcontype,
};

const char *FieldOf(const PortKey &row, const PortSettings &port) {
  return reinterpret_cast<const char *>(&port) + row.offset;
}

/* The member as a number (1 or 2 bytes, little-endian). */
uint16_t NumberOf(const PortKey &row, const PortSettings &port) {
  const unsigned char *p =
      reinterpret_cast<const unsigned char *>(FieldOf(row, port));
  return row.width == 1 ? p[0] : static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

std::string_view PortKeyText(const PortKey &row, const PortSettings &port) {
  if (row.form != PortForm::Text && row.form != PortForm::Times20) return {};
  const char *f = FieldOf(row, port);
  return std::string_view(f, strnlen(f, row.width));
}

bool PortKeyEmpty(const PortKey &row, const PortSettings &port) {
  return row.form == PortForm::Text && PortKeyText(row, port).empty();
}

void FormatPortKey(const PortKey &row, const PortSettings &port, char *out,
                   size_t size) {
  if (!out || size == 0) return;
  uint16_t n = row.form == PortForm::Text || row.form == PortForm::Times20
                   ? 0
                   : NumberOf(row, port);
  /* "%d" of a word is its signed 16-bit value; the readers' 16-bit
   * conversion reads it back to the same word. */
  int dec = row.width == 1 ? int(n) : int(int16_t(n));
  switch (row.form) {
    case PortForm::Text:
      CopyText(out, size, PortKeyText(row, port));
      return;
    case PortForm::Dec:
      snprintf(out, size, "%d", dec);
      return;
    case PortForm::Dec2:
      snprintf(out, size, "%2.2d", dec);
      return;
    case PortForm::Unsigned:
      snprintf(out, size, "%u", unsigned(n));
      return;
    case PortForm::Hex:
      snprintf(out, size, "%X", unsigned(n));
      return;
    case PortForm::Flag:
      CopyText(out, size, n ? "YES" : "NO");
      return;
    case PortForm::Times20: {
      int16_t t = static_cast<int16_t>(Atoi16(PortKeyText(row, port)) * 20);
      snprintf(out, size, "%d", int(t));
      return;
    }
  }
}

void PutPortKey(const PortKey &row, const PortSettings &port, PairStyle style) {
  char value[64];
  FormatPortKey(row, port, value, sizeof value);
  /* An empty text is left out in both styles: written as " N2 " it would
   * make the reader take the next keyword for its value. */
  if (style == PairStyle::Emit || !value[0])
    EmitString(row.key, value);  // a number's text is never empty
  else
    AppendLine(outbuf, " %s %s", row.key, value);
}

void PutPortKeys(const PortKey *const *rows, size_t n, const PortSettings &port,
                 PairStyle style) {
  for (size_t i = 0; i < n; ++i) PutPortKey(*rows[i], port, style);
}

void REmitPortKey(const PortKey &row, const PortSettings &port) {
  char value[64];
  FormatPortKey(row, port, value, sizeof value);
  REmitString(row.key, value);
}

void RemColonPortKey(const PortKey &row, const PortSettings &port, char *buf) {
  char value[64];
  FormatPortKey(row, port, value, sizeof value);
  SetLine(buf, "REM %s: %s", row.key, value);
  if (buf == outbuf2)
    write_line2();
  else
    write_line();
}

const PortKey *const *PortKeys(size_t &count) {
  count = sizeof kAllRows / sizeof kAllRows[0];
  return kAllRows;
}
