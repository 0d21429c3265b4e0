/*
 * This header defines the version library's file installation:
 * VerInstallFile expands a distribution file (win/lzexpand.h) into the
 * destination directory and installs it unless it conflicts with the file
 * there. Valid C99 and C++.
 *
 * Steps: the source is expanded into a new temporary file in the
 * destination directory (created exclusively, mode 0666 less the umask, the
 * run bits added when the source has one, its modification time set to the
 * source's); when nothing conflicts, or the call is forced, the temporary
 * file is renamed over the destination in one step. A conflict leaves the
 * temporary file in place and names it (bare name) in tmpFile. A failure
 * removes it. Files carry no version resource here: the age of a file is
 * its modification time, and a language never differs.
 */
#ifndef WIN_VER_H
#define WIN_VER_H

#include "wintypes.h"

WIN_BEGIN_DECLS

/* Flags of the call. */
#define VIFF_FORCEINSTALL 0x0001  /* install over a conflicting file */
#define VIFF_DONTDELETEOLD 0x0002 /* keep the copy in curDir */

/* Result bits. */
#define VIF_TEMPFILE 0x00000001L /* a temporary file is left: see tmpFile */
#define VIF_MISMATCH 0x00000002L /* never set (no version resources) */
#define VIF_SRCOLD 0x00000004L   /* the destination is newer than the source */
#define VIF_DIFFLANG 0x00000008L /* never set */
#define VIF_DIFFCODEPG 0x00000010L /* never set */
#define VIF_DIFFTYPE 0x00000020L   /* never set */
#define VIF_WRITEPROT \
  0x00000040L /* the destination's owner write bit is clear */
#define VIF_FILEINUSE \
  0x00000080L /* the destination runs or is held open or mapped by another process */
#define VIF_OUTOFSPACE 0x00000100L       /* the disk or quota is full */
#define VIF_ACCESSVIOLATION 0x00000200L  /* permission denied */
#define VIF_SHARINGVIOLATION 0x00000400L /* never set */
#define VIF_CANNOTCREATE \
  0x00000800L /* the temporary file cannot be made or written */
#define VIF_CANNOTDELETE 0x00001000L /* the destination cannot be replaced */
#define VIF_CANNOTRENAME 0x00002000L /* never set (the rename replaces) */
#define VIF_CANNOTDELETECUR \
  0x00004000L /* the copy in curDir cannot be deleted */
#define VIF_OUTOFMEMORY 0x00008000L
#define VIF_CANNOTREADSRC \
  0x00010000L /* the source is missing, unreadable or corrupt */
#define VIF_CANNOTREADDST 0x00020000L /* the destination cannot be examined */
#define VIF_BUFFTOOSMALL 0x00040000L  /* tmpFile cannot hold the name */

/*
 * Installs srcDir\srcFileName as destDir\destFileName. Both file names must
 * be plain names (no '\', '/', ':' or ".."), else VIF_CANNOTREADSRC or
 * VIF_CANNOTCREATE; the directories are DOS paths (empty or NULL: the
 * current directory). curDir (may be NULL) names where an older copy lies:
 * when it differs from destDir the copy there is deleted after a successful
 * install unless VIFF_DONTDELETEOLD is given.
 *
 * Conflicts: VIF_SRCOLD, VIF_WRITEPROT, VIF_FILEINUSE. Without
 * VIFF_FORCEINSTALL any of them leaves the destination untouched, the
 * temporary file in destDir and VIF_TEMPFILE set. tmpFile[*tmpFileLen]
 * receives the temporary file's bare name whenever VIF_TEMPFILE is set, and
 * *tmpFileLen its length plus one; when the name does not fit, the file is
 * removed and VIF_BUFFTOOSMALL set instead (with *tmpFileLen the size
 * needed). Returns 0 when the file was installed.
 */
WINAPI_EXPORT DWORD VerInstallFile(UINT flags, LPCSTR srcFileName,
                                   LPCSTR destFileName, LPCSTR srcDir,
                                   LPCSTR destDir, LPCSTR curDir, LPSTR tmpFile,
                                   UINT *tmpFileLen);

WIN_END_DECLS

#endif /* WIN_VER_H */
