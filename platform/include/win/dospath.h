/*
 * This header defines the interface that maps the product's DOS paths
 * ("C:\TARNMAN\WORK\UNIT1.CFG") onto the host file system, and the Windows
 * directory queries.
 *
 * The product root is $KOLVMAN_HOME (default: $HOME/.kolvman). Drive C: is
 * its folder drive_c; further drive letters are mapped by the file "drives"
 * in the product root, one "X=/host/folder" line each. A path is resolved
 * component by component, case-insensitively (an exact match wins; a missing
 * component keeps the spelling given). Both '\' and '/' separate components.
 * A native absolute path ("/...") is used as it is. A relative path is taken
 * relative to the process's current directory, also case-insensitively.
 */
#ifndef WIN_DOSPATH_H
#define WIN_DOSPATH_H

#include "wintypes.h"

WIN_BEGIN_DECLS

/* Host path of a DOS path into host[size]. Returns the length, or 0 when the
 * path is empty, its drive is not mapped, or the result does not fit. */
WINAPI_EXPORT size_t DosToHostPath(const char *dospath, char *host,
                                   size_t size);

/* The product root folder (no trailing '/'), created when missing. */
WINAPI_EXPORT const char *KolvmanHome(void);

/* "C:\WINDOWS" and "C:\WINDOWS\SYSTEM" (no trailing backslash), as Windows
 * gives them. Return the length; 0 when size is too small. The folders are
 * created on the host when missing. */
WINAPI_EXPORT UINT GetWindowsDirectory(LPSTR buf, UINT size);
WINAPI_EXPORT UINT GetSystemDirectory(LPSTR buf, UINT size);

/* Drive letter of the temporary-files drive: always 'C'. */
WINAPI_EXPORT BYTE GetTempDrive(char driveLetter);

/* DOS free-space query: the bytes free for the user on a drive (0: the
 * current folder's drive, 1: A:, ... 26: Z:), capped at 0x7FFFFFFF so a
 * large disk never reads negative; -1 when the drive is not mapped or its
 * space cannot be read. */
WINAPI_EXPORT LONG DosDiskFree(BYTE drive);

/* Split a path on either separator into drive ("C:"), directory (with its
 * trailing separator), name and extension (with its dot). Any output may be
 * NULL; each is cut to its size and always terminated. Sizes are the
 * arrays' sizes. */
#define DOS_MAXDRIVE 3
#define DOS_MAXDIR 256
#define DOS_MAXFILE 256
#define DOS_MAXEXT 256
WINAPI_EXPORT void DosSplitPath(const char *path, char *drive, char *dir,
                                char *name, char *ext);

/* Creates every missing folder of a DOS directory path. Returns 1 on success. */
WINAPI_EXPORT int DosMakeDirs(const char *dosdir);

WIN_END_DECLS

#endif /* WIN_DOSPATH_H */
