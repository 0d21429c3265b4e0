/*
 * This file contains the protocol sections of the port writer (see
 * write/portlines.h): the lines of token ring and ethernet, X.25, frame
 * relay (and dial backup on TESK units), SDLC, bisync, RJE and
 * asynchronous ports, and the dial-backup definition. Each protocol's
 * keyword sequences are tables of port keyword rows (write/portkeys.h);
 * the code holds the gates and the few values built from two members.
 *
 * Divisions: the keyword sequences; shared pieces (routing part,
 * frequency remarks); one function per protocol table; the dispatch.
 */
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include "QVUTILL.h"
#include "text/fieldtext.h"
#include "write/portkeys.h"
#include "write/portlines.h"
#include "write/writer.h"

namespace {

using namespace portkey;

/* ---- Keyword sequences ------------------------------------------------ */

/* Token ring, not release 1, after PSS: always written. */
const PortKey *const kTokenRingFixed[] = {&kLsp, &kSlt, &kBct, &kT1, &kT2,
                                          &kTti, &kRws, &kTws, &kN2};
/* Token ring outside VELT units. */
const PortKey *const kRingBridge[] = {&kRn, &kBn};
/* The LAN timers of release-1 token ring and of ethernet. */
const PortKey *const kLanTimers[] = {&kT1, &kT2, &kTti, &kRws, &kTws, &kN2};
/* IP pairs of LAN and frame-relay ports, each only when set. */
const PortKey *const kIpPairs[] = {&kIpa, &kNmk, &kDfg};
const PortKey *const kIpPairs2[] = {&kIpa, &kNmk, &kDfg, &kDf2};

/* The IPX timers and their companions. */
const PortKey *const kIpxTimers[] = {&kRut, &kRat, &kSut, &kSat};

/* The frequency-control remarks, "REM <key>: %d". */
const PortKey *const kFrequencyRemarks[] = {
    &kEnaSapFreqCtl, &kSapFwdInterval, &kSapFilterInterval,
    &kEnaRipFreqCtl, &kRipFwdInterval, &kRipFilterInterval};

/* X.25 first line: each key written with its default when the member is
 * 0 or empty. */
struct Defaulted {
  const PortKey *row;
  const char *whenEmpty; /* null: written as stored */
};
const Defaulted kX25Line[] = {
    {&kPss, nullptr},    {&kLws, "7"},   {&kT1, "3"},  {&kRet, "03"},
    {&kClo, "External"}, {&kSpe, "9.6"}, {&kRws, "2"}, {&kTws, "2"},
    {&kRps, "128"},      {&kTps, "128"}, {&kLtc, "1"}, {&kHtc, "127"},
    {&kUca, nullptr},
};

/* Frame relay. */
const PortKey *const kFrameRelayHead[] = {&kPss, &kVma};
const PortKey *const kFrameRelayFixed[] = {&kVrn, &kVbn, &kClo, &kSpe, &kLmp,
                                           &kLpt, &kFsp, &kT1,  &kT2,  &kTti,
                                           &kRws, &kTws, &kN2};
const PortKey *const kFrameRelayLinks[] = {&kSbp, &kSlw, &kDlw,
                                           &kIfr, &kSst, &kPnr};
const PortKey *const kFrameRelayTail[] = {&kLff, &kMfs, &kRtu, &kRsm, &kArp};
const PortKey *const kAddr2[] = {&kIp2, &kNm2};

/* SDLC. */
const PortKey *const kTsdlcFixed[] = {&kCar,        &kClo, &kSpe,
                                      &kPau,        &kNrz, &kSt1Times20,
                                      &kSloTimes20, &kRet, &kMfsText};
const PortKey *const kSdlcRelease1[] = {&kCar, &kClo, &kSpe, &kNrz};
const PortKey *const kTsdlcTerminal[] = {&kPau, &kSt1Times20, &kSloTimes20,
                                         &kRet, &kMfsText};
const PortKey *const kHsdlcFixed[] = {&kCar, &kClo, &kSpe, &kNrz};

/* Bisync and RJE. */
const PortKey *const kTbscFixed[] = {&kCar, &kClo, &kSpe, &kPau,
                                     &kRto, &kRet, &kSlo};
const PortKey *const kTbscRelease1[] = {&kCar, &kClo, &kSpe, &kPra};
const PortKey *const kHbscFixed[] = {&kCar, &kClo, &kSpe};
const PortKey *const kRjeFixed[] = {&kPss, &kCar, &kClo, &kSpe, &kRto, &kRet};

/* Asynchronous. */
const PortKey *const kAsyncLine[] = {&kPss, &kCar, &kSpe, &kPhy, &kPar, &kDat,
                                     &kSto, &kIdl, &kTfg, &kRfc, &kEsf, &kAof};
const PortKey *const kAsyncRemarks[] = {&kRtc, &kOrt, &kPrt};

/* Dial backup. */
const PortKey *const kBackupTimers[] = {&kDit, &kDst};
const PortKey *const kModemTexts[] = {&kMis, &kMds, &kMhs};
const PortKey *const kBackupTail[] = {&kDti, &kTcu};
constexpr int kParallelCircuits = 8;
constexpr int kCircuitsBeforeR6 = 2;

/* ---- Shared pieces ---------------------------------------------------- */

const ProductGates &Gates() {
  return Writer().gates;
}
bool NoneOfR1ToR3() {
  return !Gates().r1 && !Gates().r2 && !Gates().r3;
}
bool NoneOfR1ToR4() {
  return NoneOfR1ToR3() && !Gates().r4;
}
bool TeskR4On() {
  return Gates().tesk && NoneOfR1ToR3();
}

/* PSS of the SDLC and bisync lines, first on the line: release 1 writes
 * "I", the others the port's state. */
void PutSyncState(const TPortField &port) {
  if (Gates().r1)
    EmitString(kPss.key, "I");
  else
    PutPortKey(kPss, port);
}

/* Text a%d,b%d of two intervals, "0,0" when their control is off. */
void IntervalPair(int16_t enabled, uint16_t fwd, uint16_t filter, char *out,
                  size_t size) {
  if (enabled == 0)
    snprintf(out, size, "0,0");
  else
    snprintf(out, size, "%d,%d", int(int16_t(fwd)), int(int16_t(filter)));
}

/* FST, FRT, IRD, ISF, IRF: the IPX frequency pairs. */
void PutFrequencyPairs(const TPortField &port) {
  PutPortKey(kFst, port);
  PutPortKey(kFrt, port);
  PutPortKey(kIrd, port);
  char pair[16];
  IntervalPair(port.EnaSAPFreqCtl, port.SAPFwdInterval, port.SAPFilterInterval,
               pair, sizeof pair);
  EmitString("ISF", pair);
  IntervalPair(port.EnaRIPFreqCtl, port.RIPFwdInterval, port.RIPFilterInterval,
               pair, sizeof pair);
  EmitString("IRF", pair);
}

void WriteFrequencyRemarks(const TPortField &port) {
  for (const PortKey *row : kFrequencyRemarks)
    RemColonPortKey(*row, port, outbuf2);
}

/* The PXA value: the state of the parallel circuits. */
const char *PxaText(const TPortField &port) {
  return port.pxa ? "ENABLED" : "DISABLED";
}

/* ---- Token ring and ethernet ------------------------------------------ */

/* The second line of a LAN port, its remarks and the burned-in MAC. */
void WriteLanSecondLine(const TPortField &port) {
  RestartPortLine();
  if (NoneOfR1ToR3()) PutPortKey(kDf2, port);
  if (TeskR4On()) {
    PutFrequencyPairs(port);
    if (!Gates().r4) {
      PutPortKeys(kIpxTimers, port);
      PutPortKey(kIxf, port);
      PutPortKey(kRsm, port);
    }
  }
  write_line();
  if (TeskR4On()) {
    WriteFrequencyRemarks(port);
    REmitPortKeys(kIpxTimers, port);
    REmitPortKey(kIxf, port);
    REmitPortKey(kRsm, port);
  }
  if (!PortKeyEmpty(kBurnedInMac, port))
    RemColonPortKey(kBurnedInMac, port, outbuf);
}

void WriteTokenRing(const TPortField &port) {
  PutPortKey(kMac, port);
  if (!Gates().r1) {
    PutPortKey(kPss, port);
    PutPortKeys(kTokenRingFixed, port);
    if (!Gates().velt) PutPortKeys(kRingBridge, port);
    PutPortKeys(kIpPairs, port);
  } else {
    PutPortKeys(kLanTimers, port);
  }
  write_line();
  WriteLanSecondLine(port);
}

void WriteEthernet(const TPortField &port) {
  if (!Gates().r1) {
    PutPortKey(kPss, port);
    PutPortKey(kEff, port);
  }
  PutPortKey(kMac, port);
  PutPortKeys(kLanTimers, port);
  if (!Gates().r1) {
    PutPortKeys(kIpPairs, port);
    PutPortKey(kIff, port);
  }
  write_line();
  WriteLanSecondLine(port);
}

/* ---- X.25 -------------------------------------------------------------- */

void WriteX25(const TPortField &port) {
  const WriterState &w = Writer();
  PutPortKey(kDte, port);
  for (const Defaulted &d : kX25Line) {
    char value[64];
    FormatPortKey(*d.row, port, value, sizeof value);
    bool empty = d.row->form == PortForm::Text ? value[0] == '\0'
                                               : strcmp(value, "0") == 0;
    AppendLine(outbuf, " %s %s", d.row->key,
               d.whenEmpty && empty ? d.whenEmpty : value);
  }
  if (NoneOfR1ToR4()) PutPortKey(kNps, port);
  write_line();
  REmitPortKey(kNps, port);

  if ((Gates().tesk || Gates().velt) && w.R5plus_or_later) {
    RestartPortLine();
    bool any = false;
    for (const PortKey *row : kIpPairs2) any = any || !PortKeyEmpty(*row, port);
    PutPortKeys(kIpPairs2, port);
    if (any) write_line();
  }
  REmitPortKeys(kIpPairs2, port);

  RestartPortLine();
  PutPortKey(kXfu, port);
  write_line();
  REmitPortKey(kXfu, port);
}

/* ---- Frame relay ------------------------------------------------------- */

/* CBS and EBS: the port's own with bridging on, else the line speed's
 * whole part and no excess burst. */
void PutBurstSizes(const TKolvField &unit, const TPortField &port) {
  if (unit.ebg) {
    PutPortKey(kCbs, port);
    PutPortKey(kEbs, port);
    return;
  }
  EmitDecimal(kCbs.key, Atoi16(PortKeyText(kSpe, port)));
  EmitDecimal(kEbs.key, 0);
}

void WriteFrameRelay(const TKolvField &unit, const TPortField &port) {
  const WriterState &w = Writer();
  bool isXfr = strcasecmp(port.protocol, "XFR") == 0;
  PutPortKeys(kFrameRelayHead, port);
  PutPortKeys(kFrameRelayFixed, port);
  write_line();

  RestartPortLine();
  if (!Gates().r1) PutPortKeys(kIpPairs, port);
  if (!TeskR4On()) {
    write_line();
    return;
  }
  bool pxaGate = w.steplevel == 5 || !Gates().r4;
  PutPortKey(kDf2, port);
  if (isXfr) PutBurstSizes(unit, port);
  PutPortKeys(kFrameRelayLinks, port);
  if (pxaGate) {
    EmitString("PXA", PxaText(port));
    PutPortKey(kBpt, port);
  }
  PutFrequencyPairs(port);
  write_line();

  RestartPortLine();
  if (!Gates().r4) PutPortKeys(kIpxTimers, port);
  if (isXfr && NoneOfR1ToR4() && strcasecmp(port.sbp, "None") != 0 &&
      !PortKeyEmpty(kIp2, port))
    PutPortKeys(kAddr2, port);
  if (!Gates().r4) PutPortKeys(kFrameRelayTail, port);
  write_line();

  REmitString("PXA", PxaText(port));
  REmitPortKey(kBpt, port);
  WriteFrequencyRemarks(port);
  REmitPortKeys(kIpxTimers, port);
  if (isXfr) REmitPortKeys(kAddr2, port);
  REmitPortKeys(kFrameRelayTail, port);
}

/* ---- SDLC, bisync, RJE, asynchronous ----------------------------------- */

void WriteTsdlc(const TKolvField &unit, const TPortField &port) {
  PutSyncState(port);
  if (!Gates().r1) {
    PutPortKeys(kTsdlcFixed, port);
  } else {
    PutPortKeys(kSdlcRelease1, port);
    if (QVISTERMUNIT(unit.producttype)) PutPortKeys(kTsdlcTerminal, port);
  }
  write_line();
}

void WriteHsdlc(const TPortField &port) {
  PutSyncState(port);
  PutPortKeys(kHsdlcFixed, port);
  write_line();
}

void WriteTbsc(const TPortField &port) {
  PutSyncState(port);
  if (!Gates().r1) {
    PutPortKeys(kTbscFixed, port);
  } else {
    PutPortKeys(kTbscRelease1, port);
  }
  if (Writer().R5_or_later) PutPortKey(kIbs, port);
  write_line();
  if (!PortKeyEmpty(kTht, port)) RemColonPortKey(kTht, port, outbuf);
  RemColonPortKey(kPause, port, outbuf);
  REmitPortKey(kIbs, port);
}

void WriteHbsc(const TPortField &port) {
  PutSyncState(port);
  PutPortKeys(kHbscFixed, port);
  if (Writer().R5_or_later) PutPortKey(kIbs, port);
  write_line();
  REmitPortKey(kIbs, port);
}

void WriteRje(const TPortField &port) {
  if (Writer().R5plus_or_later) PutPortKeys(kRjeFixed, port);
  write_line();
}

void WriteAsync(const TPortField &port) {
  const WriterState &w = Writer();
  PutPortKeys(kAsyncLine, port);
  if (w.R5_or_later) {
    PutPortKey(kRtc, port);
    if (w.R5plus_or_later) PutPortKey(kOrt, port);
  }
  if (w.R6_or_later) PutPortKey(kPrt, port);
  write_line();
  REmitPortKeys(kAsyncRemarks, port);
}

/* ---- Dispatch ---------------------------------------------------------- */

bool Is(const TPortField &port, const char *protocol) {
  return strcasecmp(port.protocol, protocol) == 0;
}

}  // namespace

bool WriteProtocolSection(const TKolvField &unit, const TPortField &port) {
  if (Is(port, "TKR")) {
    WriteTokenRing(port);
  } else if (Is(port, "ENC")) {
    WriteEthernet(port);
  } else if (Is(port, "XDTE") || Is(port, "XDCE")) {
    WriteX25(port);
  } else if (Is(port, "XFR") ||
             (Is(port, "DBU") && Gates().tesk && NoneOfR1ToR4())) {
    WriteFrameRelay(unit, port);
  } else if (Is(port, "TSDLC")) {
    WriteTsdlc(unit, port);
  } else if (Is(port, "HSDLC")) {
    WriteHsdlc(port);
  } else if (Is(port, "TBSC")) {
    WriteTbsc(port);
  } else if (Is(port, "HBSC")) {
    WriteHbsc(port);
  } else if (Is(port, "PRJE") || Is(port, "SRJE")) {
    WriteRje(port);
  } else if (Is(port, "HASC") || Is(port, "TASC")) {
    WriteAsync(port);
  } else {
    return false;
  }
  return true;
}

void WriteDialBackup(const TKolvField &, const TPortField &port) {
  const WriterState &w = Writer();
  bool isdn = PortBegins(port.dev, "ISDN");
  auto isSet = [](const char *t) {
    return t[0] && strcmp(t, "0") != 0 && strcasecmp(t, "None") != 0;
  };
  if (Gates().tesk && w.R5_or_later) {
    SetLine(outbuf, "CFG POR %s TYP %s", port.portname, port.protocol);
    if (!isdn) PutPortKey(kDct, port);
    for (int n = 1; n <= kParallelCircuits; ++n) {
      if (n > kCircuitsBeforeR6 && !w.R6_or_later) break;
      const Pv &v = port.pv[n];
      char pvport[sizeof v.pvport + 1];
      CopyText(pvport,
               std::string_view(v.pvport, strnlen(v.pvport, sizeof v.pvport)));
      if (pvport[0] && strcmp(pvport, "0") != 0)
        AppendLine(outbuf, " PV%d %s,%d", n, pvport, int(int16_t(v.pvdlci)));
    }
    if (isSet(port.dpt)) PutPortKey(kDpt, port);
    if (isSet(port.dlp)) PutPortKey(kDlp, port);
    PutPortKeys(kBackupTimers, port);
    PutPortKeys(kModemTexts, port);
    PutPortKeys(kBackupTail, port);
    write_line();
  }
  if (!isdn) REmitPortKey(kDct, port);
  for (int n = 1; n <= kParallelCircuits; ++n) {
    const Pv &v = port.pv[n];
    char key[16];
    snprintf(key, sizeof key, "PV%dPORT", n);
    REmitString(
        key, std::string(v.pvport, strnlen(v.pvport, sizeof v.pvport)).c_str());
    snprintf(key, sizeof key, "PV%dDLCI", n);
    REmitUnsigned(key, v.pvdlci);
  }
  REmitPortKey(kDpt, port);
  REmitPortKey(kDlp, port);
  REmitPortKeys(kBackupTimers, port);
  for (const PortKey *row : kModemTexts)
    if (!PortKeyEmpty(*row, port)) REmitPortKey(*row, port);
  REmitPortKeys(kBackupTail, port);
  if (!PortKeyEmpty(kDcontype, port)) REmitPortKey(kDcontype, port);
}
