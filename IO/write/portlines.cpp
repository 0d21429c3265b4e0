/*
 * This file contains the port loop of the writer (see write/portlines.h):
 * WritePortBlocks walks the staged ports in staging order and writes each
 * port's block: the head of its first command line with the LAN port's
 * release-1 lines before it, the NAU name and control signals, the
 * protocol section, the dial-backup definition, the remarks every port
 * has, the ISDN line, and last the port's PU and device lines.
 */
#include "write/portlines.h"

#include <string.h>
#include <strings.h>

#include <algorithm>
#include <vector>

#include "names/names.h"
#include "text/fieldtext.h"
#include "write/mapdest.h"
#include "write/portkeys.h"
#include "write/writer.h"

namespace {

using namespace portkey;

/* Control signals of a serial port's command line (TESK and VELT units
 * from release 5 on), in line order; DCD is its own rule. */
const PortKey *const kSignalsBeforeDcd[] = {&kCts};
const PortKey *const kSignalsAfterDcd[] = {&kDsr, &kDtr, &kRts, &kRcl};

/* Control-signal remarks of every port that is no ISDN device. */
const PortKey *const kSignalRemarks[] = {&kCts, &kDcd, &kDsr,      &kDtr,
                                         &kRts, &kRcl, &kIrequired};

/* The ISDN keys, in the order of the ISDN line and of its remarks. */
const PortKey *const kIsdnKeys[] = {&kIst, &kIct, &kIra, &kIcd,
                                    &kIft, &kIfp, &kIls, &kLid};

/* Port of the ISDN line. */
constexpr uint8_t kIsdnPortId = 11;

/* The release-1 management lines of the LAN port, each with its member:
 * the gateway is written IPG there. */
struct OwnLine {
  const char *keyword;
  const PortKey *row;
};
const OwnLine kRelease1IpLines[] = {
    {"IPA", &kIpa}, {"NMK", &kNmk}, {"IPG", &kDfg}};

bool IsLanProtocol(const char *protocol) {
  return PortBegins(protocol, "TKR") || PortBegins(protocol, "ENC");
}

bool IsIsdnDevice(const TPortField &port) {
  return PortBegins(port.dev, "ISDN");
}

/* The LAN port's lines before its head on release-1 units, then its head
 * into outbuf; lantype and unitdslan take its protocol. */
void StartLanPort(const TPortField &port) {
  WriterState &w = Writer();
  if (w.gates.r1) {
    bool any = false;
    for (const OwnLine &l : kRelease1IpLines) {
      if (PortKeyEmpty(*l.row, port)) continue;
      SetLine(outbuf, "CFG %s %.*s", l.keyword,
              int(PortKeyText(*l.row, port).size()),
              PortKeyText(*l.row, port).data());
      write_line();
      any = true;
    }
    if (any) {
      SetLine(outbuf, "CFG IPS");
      write_line();
    }
    if (PortBegins(port.protocol, "TKR")) {
      StartPidLine();
      PutPortKey(kSlt, port);
      PutPortKey(kBct, port);
      write_line();
    }
    SetLine(outbuf, "CFG LAN TYP %s", port.protocol);
  } else {
    SetLine(outbuf, "CFG POR LAN TYP %s", port.protocol);
  }
  CopyText(lantype, sizeof lantype, port.protocol);
  CopyText(w.unitdslan, port.protocol);
}

/* Control signals on the first command line of a serial port. */
void PutControlSignals(const TPortField &port) {
  const WriterState &w = Writer();
  if (!(w.gates.tesk || w.gates.velt) || IsLanProtocol(port.protocol) ||
      IsIsdnDevice(port) || !w.R5_or_later)
    return;
  PutPortKeys(kSignalsBeforeDcd, port);
  /* An externally clocked line reports its carrier as the ISDN flag. */
  EmitBoolean(kDcd.key,
              PortBegins(port.clocking, "X") ? port.irequired : port.dcd);
  PutPortKeys(kSignalsAfterDcd, port);
}

/* The ISDN line of port 11 and its remarks. */
void WriteIsdn(const TPortField &port) {
  if (port.PortID != kIsdnPortId || strcasecmp(port.dev, "ISDN") != 0) return;
  RestartPortLine();
  PutPortKeys(kIsdnKeys, port);
  write_line();
  REmitPortKeys(kIsdnKeys, port);
}

/* One port's block. */
void WritePortBlock(const TKolvField &unit, const TPortField &port,
                    const std::vector<THostDestRec> &dests) {
  WriterState &w = Writer();
  if (IsLanProtocol(port.protocol))
    StartLanPort(port);
  else
    SetLine(outbuf, "CFG POR %s TYP %s", port.portname, port.protocol);
  CopyText(w.startcmd, outbuf);
  PutPortKey(w.gates.r1 ? kLnm : kNau, port);
  PutControlSignals(port);

  WriteProtocolSection(unit, port);
  if (strcasecmp(port.protocol, "DBU") == 0) WriteDialBackup(unit, port);

  if (!IsIsdnDevice(port)) REmitPortKeys(kSignalRemarks, port);
  WriteIsdn(port);
  REmitPortKey(kDevPhysType, port);
  WritePuLines(port, dests);
}

}  // namespace

bool PortBegins(const char *text, const char *prefix) {
  return text && strncasecmp(text, prefix, strlen(prefix)) == 0;
}

void RestartPortLine() {
  SetLine(outbuf, "%s", Writer().startcmd);
}

void WritePortBlocks(const TKolvField &unit) {
  auto written = [](const TPortField &p) { return p.PortID < kFirstNoPortId; };
  /* The PUs of every port take their destinations from one copy of the
   * list: the store is asked once a save, not once a port. */
  std::vector<THostDestRec> dests;
  if (std::any_of(
          unit.ports.begin(), unit.ports.end(),
          [&](const TPortField &p) { return written(p) && !p.cus.empty(); }))
    dests = ReadDestinationList();
  for (const TPortField &port : unit.ports)
    if (written(port)) WritePortBlock(unit, port, dests);
}
