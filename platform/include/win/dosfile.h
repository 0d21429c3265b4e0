/*
 * This header defines the interface to files as DOS keeps them. A stream
 * opened in text mode (no 'b' in the mode) reads CR LF as LF (a lone CR is
 * kept) and writes LF as CR LF; in binary mode bytes pass unchanged. The
 * streams are ordinary stdio FILE streams, so fgets, fprintf and fclose
 * work on them.
 */
#ifndef WIN_DOSFILE_H
#define WIN_DOSFILE_H

#include <stdio.h>

#include "wintypes.h"

WIN_BEGIN_DECLS

/* fopen on a DOS path. Modes as fopen, plus 't' for text (the default). */
WINAPI_EXPORT FILE *DosOpen(const char *dospath, const char *mode);

/* Deletes, renames, tests and copies by DOS path. Return 1 on success
 * (DosRemove also when the file was already missing). As on DOS, DosRename
 * never replaces an existing file. */
WINAPI_EXPORT int DosRemove(const char *dospath);
WINAPI_EXPORT int DosRename(const char *from, const char *to);
WINAPI_EXPORT int DosFileExists(const char *dospath);
WINAPI_EXPORT int DosCopyFile(const char *from, const char *to);

/* Turns bytes read in binary mode into what a text-mode read gives, in
 * place: a CR before an LF is dropped, any other CR kept (also one at the
 * end). Returns the new length. For readers that take a whole file at once. */
WINAPI_EXPORT size_t DosTextFromBytes(char *text, size_t n);

/*
 * A file kept by the product is written whole or not at all: DosOpenAtomic
 * opens a temporary file in the same folder as dospath; DosCommitAtomic
 * flushes and closes it and renames it over dospath (1 on success);
 * DosAbortAtomic closes and removes it, leaving dospath as it was.
 */
typedef struct DosAtomicFile DosAtomicFile;
WINAPI_EXPORT DosAtomicFile *DosOpenAtomic(const char *dospath,
                                           const char *mode);
WINAPI_EXPORT FILE *DosAtomicStream(DosAtomicFile *f);
WINAPI_EXPORT int DosCommitAtomic(DosAtomicFile *f);
WINAPI_EXPORT void DosAbortAtomic(DosAtomicFile *f);

WIN_END_DECLS

#endif /* WIN_DOSFILE_H */
