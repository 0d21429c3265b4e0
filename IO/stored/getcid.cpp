/*
 * This file contains GETCID: the configuration id of the unit
 * "<dirpath><unit>.cfg", read with GETUNIT into the library's own unit
 * record kolvval (so the read's effects, such as the recorded product
 * type and the checksum warning, apply).
 */
#include <string.h>

#include <string>

#include "PELLAML.h"
#include "lib/state.h"
#include "stored/unitname.h"

namespace {

/* Characters of a configuration id. */
constexpr size_t kCidChars = 8;

int GetConfigId(const char *dirpath, const char *unitname, char *cfgid) {
  if (!dirpath || !cfgid || !kolvval || !UnitNameUsable(unitname)) return 0;
  std::string path = std::string(dirpath) + unitname + ".cfg";
  int rc = GETUNIT(path.data(), kolvval);
  // A failed read leaves the record as it was: the id is then the last
  // one read, meaningful only with the result 1.
  size_t n = strnlen(kolvval->cid, kCidChars);
  memcpy(cfgid, kolvval->cid, n);
  cfgid[n] = '\0';
  return rc;
}

}  // namespace

PELLAM_API int GETCID(char *dirpath, char *unitname, char *cfgid) {
  try {
    return GetConfigId(dirpath, unitname, cfgid);
  } catch (...) {
    return 0;
  }
}
