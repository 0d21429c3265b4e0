/*
 * This header defines the module queries: the program's own file name in
 * DOS form, and the program start with WinExec, whose started instance
 * GetModuleFileName names for as long as it runs.
 */
#ifndef WIN_MODULE_H
#define WIN_MODULE_H

#include "wintypes.h"

WIN_BEGIN_DECLS

/* NULL module: DOS form of the running program's path
 * ("C:\TARNMAN\MORVEL.EXE"; a host path outside every mapped drive is given
 * as it is). An instance started by WinExec: its program's path while it
 * runs; once it has ended (it is then reaped and forgotten), or for any
 * other handle, 0 and an empty buf. Returns the length copied (cut to
 * size - 1). */
WINAPI_EXPORT int GetModuleFileName(HINSTANCE module, LPSTR buf, int size);

/* Results of WinExec below 32. */
#define WINEXEC_NO_RESOURCES 0 /* out of memory, processes or descriptors */
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3 /* also an unmapped drive */
#define ERROR_ACCESS_DENIED 5  /* the file is not executable */
#define ERROR_BAD_FORMAT 11    /* not a program the host can run */

/*
 * Starts a program. cmdLine is the program's DOS path, then, after the
 * blanks that follow it, the rest of the line as the program's one
 * argument (none when the rest is empty): no shell runs, nothing is split
 * at blanks, no wildcard or quote is interpreted. The program inherits the
 * environment, the current folder and the terminal: while a dialog layer
 * runs on the terminal it hands the terminal over (the screen is restored
 * for the program) and takes it back, redrawn, once every program it
 * started has ended. cmdShow is accepted and not used.
 *
 * Returns 32 or more on success: cast to HINSTANCE it names the started
 * instance (GetModuleFileName). Below 32: one of the codes above.
 */
WINAPI_EXPORT UINT WinExec(LPCSTR cmdLine, UINT cmdShow);

WIN_END_DECLS

#endif /* WIN_MODULE_H */
