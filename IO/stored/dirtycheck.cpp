/*
 * This file contains the dirty check, ISDIRTY (stored/dirtycheck.h): the
 * staged unit is written as "<name>.chk" and "chk_.sys" beside the
 * configuration file and compared with the stored files; RetainCHK
 * ([Marsel], default 1) 0 removes the scratch files afterwards.
 */
#include "stored/dirtycheck.h"

#include <string.h>
#include <strings.h>

#include "CUTILS.h"
#include "PELLAML.h"
#include "QVUTILL.h"
#include "stage/staging.h"
#include "win/dosfile.h"
#include "win/dospath.h"
#include "write/writer.h"

namespace {

constexpr const char kCheckExt[] = ".chk";
constexpr const char kCheckSysName[] = "chk_";
constexpr const char kCheckSys[] = "chk_.sys";
constexpr const char kTempSys[] = "temp_.sys";

/* Whether the scratch files are kept after the comparison. */
bool RetainScratch() {
  return QVGETPROFILEINT("Marsel", "RetainCHK", 1) != 0;
}

/* Whether the unit's own override file is compared too. */
bool ComparesOverrides(int prodType) {
  int16_t t = static_cast<int16_t>(prodType);
  return !QVISR1(t) && !QVISR2(t) && !QVISR3(t);
}

/* 0 when both scratch files match the stored ones, else 1. */
int Compare(const char *cfgPath, const DirtyScratch &s, int prodType) {
  // A leftover chk_.sys must not stand in for one the writer did not write.
  if (!DosRemove(s.checkSys.c_str())) return 1;
  if (savetodisk(s.check.c_str(), s.checkSys.c_str()) != 1) return 1;
  if (!FileCmp(cfgPath, s.check.c_str())) return 1;
  if (ComparesOverrides(prodType) &&
      !FileCmp(s.storedSys.c_str(), s.checkSys.c_str()))
    return 1;
  return 0;
}

}  // namespace

bool FormDirtyScratch(const char *cfgPath, DirtyScratch &out) {
  if (!cfgPath) return false;
  char drive[DOS_MAXDRIVE], dir[DOS_MAXDIR], name[DOS_MAXFILE], ext[DOS_MAXEXT];
  DosSplitPath(cfgPath, drive, dir, name, ext);
  std::string folder = std::string(drive) + dir;
  // A part cut by the split would name another file.
  if (folder.size() + strlen(name) + strlen(ext) != strlen(cfgPath))
    return false;
  if (name[0] == '\0' || strcasecmp(ext, kCheckExt) == 0 ||
      strcasecmp(name, kCheckSysName) == 0)
    return false;
  out.storedSys = folder + name + ".sys";
  out.check = folder + name + kCheckExt;
  out.checkSys = folder + kCheckSys;
  out.tempSys = folder + kTempSys;
  return true;
}

int DirtyCheck(const char *cfgPath, int prodType) {
  if (!Staging().Root()) return 1;
  int rc = 1;
  DirtyScratch s;
  if (FormDirtyScratch(cfgPath, s)) {
    rc = Compare(cfgPath, s, prodType);
    if (!RetainScratch()) {
      DosRemove(s.check.c_str());
      DosRemove(s.checkSys.c_str());
    }
  }
  DELBUFS();
  return rc;
}

PELLAM_API int ISDIRTY(char *CfgPath, int ProdType) {
  try {
    return DirtyCheck(CfgPath, ProdType);
  } catch (...) {
    DELBUFS();
    return 1;
  }
}
