/*
 * This header defines what the kernel's file-handle modules share: the DOS
 * error code of a host error and the test for a plain (non-LZ) handle.
 */
#ifndef KOLV_KERNEL_FILEHANDLE_H
#define KOLV_KERNEL_FILEHANDLE_H

#include "win/openfile.h"

namespace kolv {

/* DOS error code for an errno (2, 3, 4 or 5). */
WORD DosErrorOf(int err);

/* True when file is an open host descriptor below the LZ handles. */
bool IsPlainHandle(HFILE file);

}  // namespace kolv

#endif /* KOLV_KERNEL_FILEHANDLE_H */
