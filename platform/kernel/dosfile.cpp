/*
 * This file contains the DOS file calls: streams opened by DOS path with
 * DOS text mode, delete, rename, existence test, copy, and the atomic file
 * that is written whole or not at all.
 */
#include "win/dosfile.h"

#include <errno.h>
#include <string.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <new>
#include <string>

#include "../unix/hostfs.h"
#include "../unix/stream.h"
#include "../unix/syscalls.h"
#include "drives.h"

// Carries out file operations on DOS paths: each call that takes a path maps it with
// ResolveDosPath first and then works on the host name it got. Those calls catch exceptions and
// turn them into their failure result, so none of these leaves through the C interface. An atomic
// file is opened with DosOpenAtomic, written through the stream from DosAtomicStream, and ended by
// one call to either DosCommitAtomic or DosAbortAtomic, which both free the handle.
struct DosAtomicFile {
  kolv::HostAtomicFile *file;
};

using namespace kolv;

extern "C" {

FILE *DosOpen(const char *dospath, const char *mode) {
  try {
    std::string host;
    if (!ResolveDosPath(dospath, host)) {
      errno = ENOENT;
      return nullptr;
    }
    return OpenHostStream(host, mode);
  } catch (...) {
    errno = ENOMEM;
    return nullptr;
  }
}

int DosRemove(const char *dospath) {
  try {
    std::string host;
    if (!ResolveDosPath(dospath, host)) return 0;
    // A file that is already gone counts as removed, so the result is 1 for ENOENT too.
    return sys().unlink(host.c_str()) == 0 || errno == ENOENT ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int DosRename(const char *from, const char *to) {
  try {
    std::string src, dst;
    if (!ResolveDosPath(from, src) || !ResolveDosPath(to, dst)) return 0;
    struct stat st;
    if (::lstat(src.c_str(), &st) != 0) return 0;
    // This must come before the test of the target: the existing file would otherwise be found as
    // its own obstacle and the call would fail with EEXIST.
    if (src == dst)  // the same file spelled in another case
      return 1;
    // As on DOS, a rename never replaces an existing file.
    if (::lstat(dst.c_str(), &st) == 0) {
      errno = EEXIST;
      return 0;
    }
    return sys().rename(src.c_str(), dst.c_str()) == 0 ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int DosFileExists(const char *dospath) {
  try {
    std::string host;
    struct stat st;
    return ResolveDosPath(dospath, host) && ::stat(host.c_str(), &st) == 0 &&
                   S_ISREG(st.st_mode)
               ? 1
               : 0;
  } catch (...) {
    return 0;
  }
}

int DosCopyFile(const char *from, const char *to) {
  try {
    std::string src, dst, data;
    if (!ResolveDosPath(from, src) || !ResolveDosPath(to, dst) ||
        !ReadHostFile(src, data))
      return 0;
    HostAtomicFile *f = HostAtomicFile::Open(dst, "wb");
    if (!f) return 0;
    // Commit runs only when the stream took every byte. An empty source passes as 0 == 0 and
    // commits an empty file.
    bool ok = fwrite(data.data(), 1, data.size(), f->stream()) == data.size() &&
              f->Commit();
    delete f;
    return ok ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

// Works in place: out never gets ahead of in, so unread bytes are not overwritten. "a\r\nb" with n
// = 4 becomes "a\nb" and returns 3; no terminator is added.
size_t DosTextFromBytes(char *text, size_t n) {
  if (!text) return 0;
  char *out = text;
  const char *in = text;
  const char *end = text + n;
  while (in < end) {
    const char *cr = static_cast<const char *>(
        memchr(in, '\r', static_cast<size_t>(end - in)));
    size_t run = static_cast<size_t>((cr ? cr : end) - in);
    if (out != in) memmove(out, in, run);
    out += run;
    in += run;
    if (!cr) break;
    // A CR in the last byte has no successor to look at and is kept like any lone CR.
    if (in + 1 < end && in[1] == '\n') {
      *out++ = '\n';
      in += 2;
    } else {
      *out++ = '\r';
      in += 1;
    }
  }
  return static_cast<size_t>(out - text);
}

DosAtomicFile *DosOpenAtomic(const char *dospath, const char *mode) {
  try {
    std::string host;
    if (!ResolveDosPath(dospath, host)) return nullptr;
    HostAtomicFile *f = HostAtomicFile::Open(host, mode);
    if (!f) return nullptr;
    DosAtomicFile *a = new (std::nothrow) DosAtomicFile{f};
    if (!a) delete f;
    return a;
  } catch (...) {
    return nullptr;
  }
}

FILE *DosAtomicStream(DosAtomicFile *f) {
  return f ? f->file->stream() : nullptr;
}

// The handle is freed whether or not the commit succeeds, so it must not be used or aborted
// afterwards.
int DosCommitAtomic(DosAtomicFile *f) {
  if (!f) return 0;
  bool ok = f->file->Commit();
  delete f->file;
  delete f;
  return ok ? 1 : 0;
}

void DosAbortAtomic(DosAtomicFile *f) {
  if (!f) return;
  f->file->Abort();
  delete f->file;
  delete f;
}

}  // extern "C"
