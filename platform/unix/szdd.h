/*
 * This header defines the expansion of SZDD-compressed files on host
 * descriptors, over libmspack's SZDD decompressor, and the plain copy that
 * stands in for it when a file is not compressed. Every read and write goes
 * through the system-call seam (syscalls.h). No Windows types here.
 */
#ifndef KOLV_UNIX_SZDD_H
#define KOLV_UNIX_SZDD_H

#include <sys/types.h>

namespace kolv {

/* What the first bytes of a file say. */
struct SzddHeader {
  bool compressed = false; /* an SZDD signature was found */
  char missingChar = 0;    /* the last character of the name; 0 when not kept */
  long long length = 0;    /* the expanded length */
};

/* Reads the header of the file at offset base of fd. False (errno set) when
 * the file cannot be read; a file too short for a header or with another
 * signature is read as not compressed. */
bool ReadSzddHeader(int fd, off_t base, SzddHeader &header);

/* How a copy ended. */
enum class CopyFail { None, Read, Corrupt, Write, Memory };
struct CopyResult {
  CopyFail fail = CopyFail::None;
  int err = 0;           /* errno of a failed read or write */
  long long written = 0; /* bytes written to out */
};

/* Expands the compressed file at offset base of in into out, at out's
 * position. A result shorter or longer than the header's length is
 * Corrupt. */
CopyResult ExpandSzdd(int in, off_t base, int out);

/* Copies in from its position to its end into out. */
CopyResult CopyPlain(int in, int out);

}  // namespace kolv

#endif /* KOLV_UNIX_SZDD_H */
