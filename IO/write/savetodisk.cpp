/*
 * This file contains the frame of the writer: SAVEUNIT, and savetodisk,
 * which writes the staged unit entry as a configuration file in file
 * order (write/writer.h) and saves the override file after it.
 *
 * Both stored files are kept whole through a save: the configuration
 * file's text is written to a temporary file beside it; the override file
 * is then replaced (it too through a temporary file); last the
 * configuration file's temporary file is renamed over the stored one.
 * When that fails, the override file is put back as it was.
 */
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include <string>

#include "PELLAML.h"
#include "names/lookupmemo.h"
#include "names/names.h"
#include "ovr/ovrtables.h"
#include "stage/staging.h"
#include "text/checksum.h"
#include "text/fieldtext.h"
#include "win/dosfile.h"
#include "win/dospath.h"
#include "write/sections.h"
#include "write/writer.h"

namespace {

/* The tables saved for units above release level 3, in file order; each
 * with the gate that saves it. */
enum class OvrGate : uint8_t { Always, Counted, NotR4, R5plus, R5plusCounted };
struct OvrSave {
  OvrTable table;
  OvrGate gate;
};
const OvrSave kOvrSaves[] = {
    {OvrTable::ExcessBurstControl, OvrGate::Always},
    {OvrTable::IpRipControl, OvrGate::Always},
    {OvrTable::IpStaticRoute, OvrGate::Always},
    {OvrTable::IpBridgingControl, OvrGate::Always},
    {OvrTable::IpxBridgingControl, OvrGate::Always},
    {OvrTable::FilterIpxSap, OvrGate::Always},
    {OvrTable::FilterIpxRip, OvrGate::Always},
    {OvrTable::BridgedLlc2Priority, OvrGate::Always},
    {OvrTable::FilterMacAddress, OvrGate::Counted},
    {OvrTable::Llc2Bridging, OvrGate::Always},
    {OvrTable::Llc2TarnManBridging, OvrGate::Always},
    {OvrTable::BpduControl, OvrGate::Always},
    {OvrTable::IpxStaticRoutes, OvrGate::NotR4},
    {OvrTable::IpxStaticSaps, OvrGate::NotR4},
    {OvrTable::IpxSapsControl, OvrGate::NotR4},
    {OvrTable::IpxNetworkNumber, OvrGate::NotR4},
    {OvrTable::IpSubnetMask, OvrGate::NotR4},
    {OvrTable::ForwardMacAddress, OvrGate::R5plusCounted},
    {OvrTable::IpX25ARP, OvrGate::R5plus},
    {OvrTable::FrPvcInitState, OvrGate::R5plus},
};

/* Whether the gate saves its table for the unit being written. */
bool Saves(const OvrSave &s) {
  const WriterState &w = Writer();
  switch (s.gate) {
    case OvrGate::Always:
      return true;
    case OvrGate::Counted:
      return OvrStagedCount(s.table) > 0;
    case OvrGate::NotR4:
      return !w.gates.r4;
    case OvrGate::R5plus:
      return w.R5plus_or_later != 0;
    case OvrGate::R5plusCounted:
      return w.R5plus_or_later != 0 && OvrStagedCount(s.table) > 0;
  }
  return false;
}

/* Room for the text of the largest unit the records allow (about 290 KB),
 * so that it is not copied as it grows; room never written costs no
 * memory. */
constexpr size_t kTextRoom = size_t(512) * 1024;

/* A unit id stands in every "CFG PID" pair: it must be one word. */
bool UnitIdWritable(const std::string &id) {
  if (id.empty()) return false;
  for (unsigned char c : id)
    if (c == ' ' || c == ':' || c < 0x20 || c == 0x7F) return false;
  return true;
}

std::string UpperCase(const char *text) {
  std::string s(text);
  for (char &c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

/* The configuration file's text for the unit entry, checksum line last. */
void ComposeFile(TKolvField &unit, std::string &text) {
  WriterState &w = Writer();
  sumsval = 0;
  CopyText(lantype, sizeof lantype, "none");
  CopyText(w.unitdslan, "none");
  w.startcmd[0] = '\0';
  outbuf[0] = outbuf2[0] = '\0';
  w.cfgfh = &text;
  w.unit = &unit;
  w.gates = Staging().Gates();
  SetReleaseFlags(unit, w.gates);

  WriteHeader(unit);
  WriteUnitGroups(unit);
  WriteNetView(unit);
  WriteTesk(unit);
  WriteTesk4(unit);
  WriteManagement(unit);
  WritePortBlocks(unit);
  if (!w.gates.r1) write_map();
  WriteX25Pass();
  SetLine(outbuf, "cfg act");
  write_line();
  SetLine(outbuf, "cfg end");
  write_line();
  char sumline[32];
  FormatChkSumLine(sumline, sizeof sumline);
  text.append(sumline, strcspn(sumline, "\n"));
  text.append("\r\n");
  w.cfgfh = nullptr;
  w.unit = nullptr;
}

/* The stored override file's bytes, to put back when the save fails. */
struct OvrBackup {
  char path[DOS_MAX_PATH] = "";
  bool existed = false;
  std::string bytes;
};

bool ReadBackup(const char *cfgPath, OvrBackup &b) {
  if (!makeSysFile(cfgPath, b.path, sizeof b.path)) return false;
  if (!DosFileExists(b.path)) return true;
  FILE *f = DosOpen(b.path, "rb");
  if (!f) return false;
  char buf[8192];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) b.bytes.append(buf, n);
  bool ok = !ferror(f);
  fclose(f);
  b.existed = ok;
  return ok;
}

void RestoreBackup(const OvrBackup &b) {
  if (!b.existed) {
    DosRemove(b.path);
    return;
  }
  DosAtomicFile *f = DosOpenAtomic(b.path, "wb");
  if (!f) return;
  if (fwrite(b.bytes.data(), 1, b.bytes.size(), DosAtomicStream(f)) !=
      b.bytes.size()) {
    DosAbortAtomic(f);
    return;
  }
  DosCommitAtomic(f);
}

/* Saves the override file of cfgPath from the staged tables. */
bool SaveOverrides(const char *cfgPath, OvrBackup &backup) {
  if (!ReadBackup(cfgPath, backup)) return false;
  OvrTable order[sizeof kOvrSaves / sizeof kOvrSaves[0]];
  size_t n = 0;
  for (const OvrSave &s : kOvrSaves)
    if (Saves(s)) order[n++] = s.table;
  return SaveOverrideFile(cfgPath, order, n) == 1;
}

}  // namespace

int savetodisk(const char *unitpath, const char *ovrpath) {
  SaveLookups lookups; /* each name goes to the stores once a save */
  TKolvField *unit = Staging().Unit();
  if (!unit || !unitpath || !outbuf || !outbuf2) return 0;
  char name[DOS_MAXFILE] = "", ext[DOS_MAXEXT] = "";
  DosSplitPath(unitpath, nullptr, nullptr, name, ext);
  bool isCheckCopy = strcasecmp(ext, ".chk") == 0;
  if (!isCheckCopy && strcasecmp(unit->unitpath.c_str(), unitpath) != 0)
    return 0;
  WriterState &w = Writer();
  w.unitid = UpperCase(name);
  if (!UnitIdWritable(w.unitid) || Staging().mapoverflow) return 0;

  DosAtomicFile *cfg = DosOpenAtomic(unitpath, "wb");
  if (!cfg) return 0;
  std::string text;
  try {
    text.reserve(kTextRoom);
    ComposeFile(*unit, text);
  } catch (...) {
    w.cfgfh = nullptr;
    DosAbortAtomic(cfg);
    throw;
  }
  if (fwrite(text.data(), 1, text.size(), DosAtomicStream(cfg)) !=
      text.size()) {
    DosAbortAtomic(cfg);
    return 0;
  }
  const ProductGates &g = w.gates;
  OvrBackup backup;
  bool saveOverrides = !g.r1 && !g.r2 && !g.r3;
  if (saveOverrides && !SaveOverrides(ovrpath ? ovrpath : unitpath, backup)) {
    DosAbortAtomic(cfg);
    return 0;
  }
  if (!DosCommitAtomic(cfg)) {
    if (saveOverrides) RestoreBackup(backup);
    return 0;
  }
  return 1;
}

PELLAM_API int SAVEUNIT(char *unitpath) {
  if (!Staging().Root()) return 1;
  int rc = 0;
  try {
    rc = savetodisk(unitpath);
  } catch (...) {
    rc = 0;
  }
  CLOSEUNIT(unitpath);
  DELBUFS();
  return rc;
}
