/*
 * This header defines the module queries: the program's own file name in
 * DOS form, and the program start with WinExec.
 */
#ifndef WIN_MODULE_H
#define WIN_MODULE_H

#include "wintypes.h"

WIN_BEGIN_DECLS

/* DOS form of the running program's path ("C:\TARNMAN\MORVEL.EXE"); a host
 * path outside every mapped drive is given as it is. NULL module: the
 * program. Returns the length copied. */
WINAPI_EXPORT int GetModuleFileName(HINSTANCE module, LPSTR buf, int size);

WIN_END_DECLS

#endif /* WIN_MODULE_H */
