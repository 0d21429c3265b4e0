/*
 * This file contains ULVARL, the management database; only its central
 * database directory is used: [UlvarL] CentralDBDirectory of KOLVMAN.INI,
 * else the product directory's WORK\, created when first asked for.
 */
#include "../core/guard.h"
#include "../core/proddirs.h"
#include "ULVARL.h"

extern "C" int ULVGETCENTRALDBDIR(char *buf) {
  return outside::Guarded(0, [&] {
    return outside::HandOutDir(outside::CurrentDirs().centralDb, buf,
                               outside::kDirBufSize);
  });
}
