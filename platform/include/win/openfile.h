/*
 * This header defines the kernel's file handles as the LZ and version
 * services take them: OpenFile with its OF_* flags and _lclose. A handle is
 * an ordinary host descriptor below LZ_MIN_HANDLE (win/lzexpand.h). Valid
 * C99 and C++.
 */
#ifndef WIN_OPENFILE_H
#define WIN_OPENFILE_H

#include "wintypes.h"

WIN_BEGIN_DECLS

typedef int HFILE;
#define HFILE_ERROR ((HFILE)-1)

/* Longest path OFSTRUCT holds, terminator included. */
#define OFS_MAXPATHNAME 128

/* What OpenFile reports besides the handle. nErrCode is the DOS error code
 * of a failure (2 file not found, 3 path not found, 5 access denied), 0 on
 * success; szPathName the DOS path as given, cut to OFS_MAXPATHNAME - 1. */
typedef struct tagOFSTRUCT {
  BYTE cBytes; /* size of the structure */
  BYTE fFixedDisk;
  WORD nErrCode;
  BYTE reserved[4];
  char szPathName[OFS_MAXPATHNAME];
} OFSTRUCT, *LPOFSTRUCT;

/* Access modes (one of). */
#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
/* Sharing modes: accepted and ignored (the host has no DOS sharing). */
#define OF_SHARE_COMPAT 0x0000
#define OF_SHARE_EXCLUSIVE 0x0010
#define OF_SHARE_DENY_WRITE 0x0020
#define OF_SHARE_DENY_READ 0x0030
#define OF_SHARE_DENY_NONE 0x0040
/* Actions. */
#define OF_PARSE 0x0100  /* fills szPathName only; no file is touched */
#define OF_DELETE 0x0200 /* deletes the file; result 1 or HFILE_ERROR */
#define OF_VERIFY 0x0400 /* accepted and ignored */
#define OF_CANCEL 0x0800 /* accepted and ignored */
#define OF_CREATE 0x1000 /* creates the file, or empties an existing one */
#define OF_PROMPT 0x2000 /* accepted and ignored: no disk is asked for */
#define OF_EXIST 0x4000  /* opens and closes: result 1 or HFILE_ERROR */
#define OF_REOPEN 0x8000 /* opens szPathName of the given OFSTRUCT */

/* Opens, creates, deletes or tests a file by DOS path. Returns the handle
 * (OF_DELETE, OF_EXIST and OF_PARSE: 1) or HFILE_ERROR; of may be NULL. A
 * created file gets mode 0666 less the umask. */
WINAPI_EXPORT HFILE OpenFile(LPCSTR path, LPOFSTRUCT of, UINT style);

/* Closes a handle of OpenFile. Returns 0, or HFILE_ERROR. */
WINAPI_EXPORT HFILE _lclose(HFILE file);

WIN_END_DECLS

#endif /* WIN_OPENFILE_H */
