/*
 * This file contains GETUNIT, the export that reads the unit-wide settings
 * of a unit configuration file of either kind.
 */
#include <stdio.h>

#include "NOSTRAL.h"
#include "PELLAML.h"
#include "text/checksum.h"
#include "text/filekind.h"
#include "read/unit_older.h"
#include "lib/state.h"
#include "read/unit_current.h"
#include "text/unitlines.h"
#include "win/msgbox.h"

namespace {

constexpr char kChkSumWarning[] = "GetUnit: Checksum mismatch: %s;\n";
constexpr char kChkSumCaption[] = "GetUnit";

/* Shows the checksum warning; the caller reads on after it. */
void warnChecksum(const char *unitpath) {
  char local[kDbgBufSize];
  char *text = dbgbuf ? dbgbuf : local;
  snprintf(text, kDbgBufSize, kChkSumWarning, unitpath);
  MessageBox(nullptr, text, kChkSumCaption, MB_OK | MB_ICONSTOP);
}

/* The unit read from its stored text: one read of the file serves the
 * checksum test and the fields. */
int readUnit(UnitFile &file, const char *unitpath, tunit *inkolvptr) {
  if (!GetChkSumOfText(file)) warnChecksum(unitpath);
  InitUnit(inkolvptr);
  switch (file.Kind()) {
    case kConfigCurrent:
      return GetUnitCfgText(file, inkolvptr);
    case kConfigOlder:
      return GetUnitConText(UnitText(file), inkolvptr);
    default:
      return 0;
  }
}

}  // namespace

PELLAM_API int GETUNIT(char *unitpath, tunit *inkolvptr) {
  if (!unitpath || !inkolvptr) return 0;
  // A read that fails leaves what the last good read set for the readers
  // that follow; the defaults of a file of neither kind set them too.
  const UnitContext last = unitContext;
  int result = 0;
  try {
    INITNOSTRA();
    // A read error ends the text where it happened, as a line-by-line
    // read ends; only a file that cannot be opened is not read.
    UnitFile file;
    if (file.Open(unitpath, true)) {
      result = readUnit(file, unitpath, inkolvptr);
    } else {
      sumsval = 0;
      warnChecksum(unitpath);  // the checksum test fails on such a file
    }
  } catch (...) {
    result = 0;
  }
  if (result) {
    // The readers that follow consult the type of this unit, never the last one's.
    ptype = inkolvptr->producttype;
  } else {
    unitContext = last;
  }
  return result;
}
