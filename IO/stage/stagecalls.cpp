/*
 * This file contains the exported staging calls: PUTUNIT, PUTPORT, PUTPU,
 * PUTMAPENTRY, PUTX25PASS, CLOSEUNIT and DELBUFS (see PELLAML.h for their
 * contracts, stage/staging.h for the lifecycle). No exception leaves them.
 */
#include <string.h>

#include "PELLAML.h"
#include "lib/state.h"
#include "stage/fieldcopy.h"
#include "stage/maptable.h"
#include "stage/portrules.h"
#include "stage/staging.h"

namespace {

/* Copies one X.25 pass-through entry: its own fields and the hunt-group
 * members up to the first without an X.25 port; no connection id. */
void StageX25Pass(TX25PassEntry &dst, const TX25PassEntry &src) {
  memset(&dst, 0, sizeof dst);
  CopyText(dst.FrLanPort, FieldText(src.FrLanPort, sizeof src.FrLanPort));
  CopyText(dst.destname, FieldText(src.destname, sizeof src.destname));
  dst.ssap = src.ssap;
  dst.dsap = src.dsap;
  dst.dlci = src.dlci;
  CopyText(dst.farDTEName, FieldText(src.farDTEName, sizeof src.farDTEName));
  for (size_t i = 0; i < PELLAM_MAX_HUNT; ++i) {
    const THuntGroupMember &m = src.huntGroup[i];
    std::string_view port = FieldText(m.X25Port, sizeof m.X25Port);
    if (port.empty()) break;
    CopyText(dst.huntGroup[i].X25Port, port);
    CopyText(dst.huntGroup[i].DTEName, FieldText(m.DTEName, sizeof m.DTEName));
  }
}

}  // namespace

PELLAM_API int PUTUNIT(char *unitpath, tunit *kolvptr) {
  if (!unitpath || !kolvptr) return 0;
  try {
    Staging().StageUnit(unitpath, *kolvptr);
    return 1;
  } catch (...) {
    Staging().ReleaseTree();
    return 0;
  }
}

PELLAM_API int PUTPORT(char *unitpath, uint8_t portcount,
                       portarray *portarrayptr) {
  TKolvField *unit = Staging().FindUnit(unitpath);
  if (!unit || !portarrayptr) return 0;
  try {
    put_port_param(*unit, portcount, *portarrayptr);
    return 1;
  } catch (...) {
    return 0;
  }
}

PELLAM_API int PUTPU(char *unitpath, uint8_t portid, uint8_t pucnt,
                     puarray *puarrayptr) {
  if (!Staging().FindUnit(unitpath) || !puarrayptr) return 0;
  TPortField *port = Staging().FindPortForPus(portid);
  if (!port) return 0;
  try {
    put_pu_param(*port, portid, pucnt, *puarrayptr);
    return 1;
  } catch (...) {
    return 0;
  }
}

PELLAM_API int PUTMAPENTRY(char *, uint8_t mapcount, maparray *mptr) {
  if (mptr) AddMapEntryRows(mapcount, mptr->mapary);
  return 0;
}

PELLAM_API int PUTX25PASS(uint8_t passcount, TX25PassEntry *xptr) {
  size_t n = passcount < PELLAM_MAX_X25PASS ? passcount : PELLAM_MAX_X25PASS;
  if (!xptr || !X25PassArray) n = 0;
  for (size_t i = 0; i < n; ++i) StageX25Pass(X25PassArray[i], xptr[i]);
  X25PassCount = static_cast<int>(n);
  return 1;
}

PELLAM_API int CLOSEUNIT(char *) {
  return 1;
}

PELLAM_API void DELBUFS(void) {
  EndStaging();
}
