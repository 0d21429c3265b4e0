/*
 * This header defines the LZ expansion services: files compressed in the
 * SZDD form (as made by a compress tool of the era or by Debian's
 * mscompress) are expanded while they are copied; any other file is copied
 * unchanged. Valid C99 and C++.
 *
 * Handles: LZOpenFile and LZInit give an LZ handle (LZ_MIN_HANDLE or above)
 * for a compressed file and the plain file handle (win/openfile.h) for any
 * other. Both kinds go to LZCopy as the source and are closed by LZClose.
 * At most LZ_MAX_HANDLES compressed files are open at once.
 *
 * Not built: LZRead, LZSeek and the opening of "NAME.EX_" when "NAME.EXE"
 * is asked for (LZOpenFile opens the name as given).
 */
#ifndef WIN_LZEXPAND_H
#define WIN_LZEXPAND_H

#include "openfile.h"
#include "wintypes.h"

WIN_BEGIN_DECLS

#define LZ_MIN_HANDLE 0x400
#define LZ_MAX_HANDLES 16

/* Negative results of the LZ calls. */
#define LZERROR_BADINHANDLE (-1)  /* the source is not an open handle */
#define LZERROR_BADOUTHANDLE (-2) /* the target is not an open handle */
#define LZERROR_READ (-3)         /* reading failed or the data is corrupt */
#define LZERROR_WRITE (-4)        /* writing failed (disk full, ...) */
#define LZERROR_GLOBALLOC (-5)    /* out of memory or handles */
#define LZERROR_GLOBLOCK (-6)
#define LZERROR_BADVALUE (-7)   /* a bad argument */
#define LZERROR_UNKNOWNALG (-8) /* a compressed form this layer cannot read */

/* Opens a file as OpenFile does (of may be NULL). With OF_READ (no
 * OF_CREATE, OF_DELETE, OF_EXIST or OF_PARSE) a compressed file gives an LZ
 * handle positioned at its start; everything else gives what OpenFile
 * gives. Returns the handle, or a negative LZERROR_* / HFILE_ERROR. */
WINAPI_EXPORT HFILE LZOpenFile(LPCSTR path, LPOFSTRUCT of, UINT style);

/* Takes a plain handle open for reading: when its file is compressed the
 * handle passes into a new LZ handle (LZClose closes both), else it is
 * returned unchanged. Negative LZERROR_* on failure (the handle stays
 * open). */
WINAPI_EXPORT HFILE LZInit(HFILE source);

/* Copies source to the plain handle dest, at dest's position: an LZ handle
 * is expanded from the start of its file, a plain handle copied from its
 * position to its end. Returns the bytes written (at most 0x7FFFFFFF is
 * reported), or a negative LZERROR_*; a compressed file whose data ends
 * early or runs past the length in its header gives LZERROR_READ. The
 * handles stay open. */
WINAPI_EXPORT LONG LZCopy(HFILE source, HFILE dest);

/* Closes an LZ handle or a plain handle. */
WINAPI_EXPORT void LZClose(HFILE file);

/* The name the file will have once expanded, into buffer (which must hold
 * strlen(source) + 1 characters: the name never grows). For a compressed
 * file whose name ends in '_', the '_' becomes the character kept in its
 * header (lower-cased after a lower-case letter); a header that kept no
 * character, an uncompressed file or a name without the '_' give the name
 * unchanged. Returns 1, or LZERROR_BADINHANDLE when the file cannot be
 * opened (buffer then holds the name unchanged). */
WINAPI_EXPORT int GetExpandedName(LPCSTR source, LPSTR buffer);

WIN_END_DECLS

#endif /* WIN_LZEXPAND_H */
