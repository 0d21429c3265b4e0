/*
 * This header defines the Windows private-profile (INI file) functions.
 * Section and key names are case-insensitive; a bare file name names a file
 * in the Windows directory. Writes go to a temporary file in the same folder
 * that is renamed over the file, under a lock, so a reader never sees half a
 * file. A name or value holding CR or LF is refused.
 */
#ifndef WIN_PROFILE_H
#define WIN_PROFILE_H

#include "wintypes.h"

WIN_BEGIN_DECLS

/* Copies the value (blanks and one pair of enclosing quotes removed) or the
 * default into ret, cut to size-1 characters. A NULL section lists the
 * section names, a NULL key the keys of the section, each terminated, the
 * list ending in an extra NUL. Returns the characters copied. */
WINAPI_EXPORT int GetPrivateProfileString(LPCSTR section, LPCSTR key,
                                          LPCSTR def, LPSTR ret, int size,
                                          LPCSTR file);

/* Copies the entries of the first section named section into ret as
 * "key=value" lines (key and value without their surrounding blanks, quotes
 * kept; comments, blank lines and lines without "=" left out), each
 * terminated, the list ending in an extra NUL. When they do not fit, the
 * list is cut and size-2 returned; otherwise the characters copied, 0 for a
 * missing or empty section. */
WINAPI_EXPORT int GetPrivateProfileSection(LPCSTR section, LPSTR ret, int size,
                                           LPCSTR file);

/* The value read as a decimal integer (leading digits), def when the key is
 * missing, 0 when its value does not start with a number. */
WINAPI_EXPORT UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int def,
                                        LPCSTR file);

/* Sets key to value; a NULL value deletes the key, a NULL key erases the
 * section. A new key goes at the end of its section, a new section at the
 * end of the file. Returns nonzero on success. */
WINAPI_EXPORT BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key,
                                             LPCSTR value, LPCSTR file);

/* The same on WIN.INI in the Windows directory. */
WINAPI_EXPORT int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR def,
                                   LPSTR ret, int size);
WINAPI_EXPORT UINT GetProfileInt(LPCSTR section, LPCSTR key, int def);
WINAPI_EXPORT BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);

WIN_END_DECLS

#endif /* WIN_PROFILE_H */
