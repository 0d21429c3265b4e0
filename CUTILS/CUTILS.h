/*
 * This header defines the product's small file and text helpers. Paths
 * are DOS paths or native absolute paths (see win/dospath.h).
 *
 * abs(int) is the C library's, from <stdlib.h>.
 */
#ifndef CUTILS_CUTILS_H
#define CUTILS_CUTILS_H

#include <stdint.h>
#include <stdlib.h>

/* Runs an initialise function when made and a terminate function when
 * destroyed; either may be null. */
class ModuleInit {
 public:
  typedef void (*Func)();
  ModuleInit(Func initFunc, Func termFunc);
  ~ModuleInit();
  ModuleInit(const ModuleInit &) = delete;
  ModuleInit &operator=(const ModuleInit &) = delete;

 private:
  Func TerminateFunc;
};

/* 1 when both files can be opened and have the same size and bytes, else 0. */
int FileCmp(const char *Path1, const char *Path2);

/* 1 when the path can be accessed. */
int FileExists(const char *Path);

/* 1 when the path's directory exists and the file is missing or writable. */
int CanWriteFile(const char *Path);

/* X rounded half away from zero (limited to the range of int). */
int Round(double X);

/* The angle in whole degrees, taken modulo 360 as a non-negative number,
 * in radians. */
double Radians(double A);

/*
 * Copies at most Len characters of Src into Dest and always stores a
 * terminator at Dest[Len], so Dest must hold Len + 1 bytes; with Len <= 0
 * only the terminator is stored (at Dest[0]). Returns Dest.
 */
char *strlcpy(char *Dest, const char *Src, int Len);

/* Appends Src so that Dest holds at most Len characters; terminator at
 * Dest[Len] when the text reaches it. Dest must hold Len + 1 bytes.
 * Returns Dest. */
char *strlcat(char *Dest, const char *Src, int Len);

/* Pointer to the terminator of Str. */
const char *strend(const char *Str);
char *strend(char *Str);

/* A heap copy of Str, or null for a null or empty text; free it with
 * strdispose (null allowed). */
char *strnew(const char *Str);
void strdispose(char *Str);

/*
 * The sum, modulo 65535, of the characters (taken unsigned; LF not
 * counted) of every line of the text file that does not begin with
 * ChecksumTag (compared case-insensitively over the tag's length); 0 when
 * the file cannot be opened.
 */
uint16_t AsciiChecksum(const char *Path, const char *ChecksumTag);

/* 1 when the decimal number after the tag on the tag line equals
 * AsciiChecksum of the file, else 0 (also without a tag line). */
int ValidAsciiChecksum(const char *Path, const char *ChecksumTag);

#endif /* CUTILS_CUTILS_H */
