/*
 * This file contains the remark header of a configuration file: the 26
 * lines from "REM ConfigVer: 1.002" to "cfg ent clr".
 */
#include "write/sections.h"
#include "write/unitkeys.h"
#include "write/writer.h"

namespace {

/* The header keywords after the description, in file order. */
const char *const kHeaderKeys[] = {
    "ENANV1",      "ENANV2",      "NVMAP1",       "NVMAP2",
    "NVDLCI1",     "NVDLCI2",     "NVSSAP1",      "NVSSAP2",
    "NVHSDLCTPA1", "NVHSDLCTPA2", "NVHSDLCTGPA1", "NVHSDLCTGPA2",
    "NVPRD1",      "NVPRD2",      "IMAISTRFMT",   "SLO",
    "SCO",         "ALLOWASDEST", "BIMA",         "MGRCONNECTION",
    "ENAMGMTGTWY",
};

/* The writer writes IMA values whole, so the file says so whatever the
 * unit record staged: with 0 a reader drops the last character of every
 * IMA value. */
constexpr int16_t kImaWholeText = 1;

}  // namespace

void WriteHeader(const TKolvField &unit) {
  SetLine(outbuf, "REM ConfigVer: 1.002");
  write_line();
  SetLine(outbuf, "REM ProductType: %d", unit.ProductType);
  write_line();
  SetLine(outbuf, "REM CodeVersion: %s", unit.CodeVersion);
  write_line();
  SetLine(outbuf, "REM Cfg_Descrip: %s", unit.Description);
  write_line();
  tunit shown = unit;
  shown.imaistrfmt = kImaWholeText;
  for (const char *key : kHeaderKeys) RemColonKey(key, shown);
  SetLine(outbuf, "cfg ent clr");
  write_line();
}
