/*
 * This file contains GARRINL, the Windows utilities; only file deletion by
 * DOS path is used. A file that is already missing is no error.
 */
#include "../core/guard.h"
#include "GARRINL.h"
#include "win/dosfile.h"

extern "C" int DELETEFILE(const char *path) {
  return outside::Guarded(
      0, [&] { return path && *path && DosRemove(path) == 1 ? 1 : 0; });
}
