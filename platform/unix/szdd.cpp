/*
 * This file contains the SZDD expansion over libmspack: a libmspack
 * "system" whose files are host descriptors read and written through the
 * system-call seam with large buffers, so the decompressor's small reads and
 * writes cost few system calls. The header is read here field by field;
 * libmspack does the decompression.
 */
#include "szdd.h"

#include <errno.h>
#include <mspack.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "syscalls.h"

namespace kolv {

namespace {

/* SZDD header: 8 signature bytes, the method, the name's last character and
 * the expanded length as 32-bit little-endian. */
constexpr unsigned char kSignature[] = {'S',  'Z',  'D',  'D',
                                        0x88, 0xF0, 0x27, 0x33};
constexpr size_t kSignatureLen = sizeof kSignature;
constexpr size_t kMethodOffset = 8;
constexpr size_t kMissingCharOffset = 9;
constexpr size_t kLengthOffset = 10;
constexpr size_t kHeaderLen = 14;
constexpr unsigned char kMethodLzss = 'A';

constexpr size_t kBufferSize = 1 << 16;

/* What the decompressor's "file name" points at: the descriptor and where
 * the file starts in it. */
struct FdTarget {
  // Offsets handed to the decompressor count from base, so a compressed file may start anywhere in
  // the descriptor.
  int fd;
  off_t base;
};

struct CopySystem;

/* One open descriptor of the decompressor, buffered one way. */
struct FdFile {
  CopySystem *owner = nullptr;
  int fd = -1;
  off_t base = 0;
  bool writer = false;
  std::vector<unsigned char> buf;
  off_t bufPos = 0;  /* logical offset of buf[0] (reader) */
  size_t bufLen = 0; /* bytes held */
  size_t bufAt = 0;  /* next byte to hand out (reader) */
  // The start value of -1 equals no valid offset, so the first fill does an lseek wherever the
  // header read left the descriptor.
  off_t fdPos = -1;  /* logical offset the descriptor stands at (reader) */
  int err = 0;
  long long written = 0;
};

// Loops over short reads, so a true result with *got below n means end of file. On failure *got
// still counts the bytes that arrived.
bool ReadFull(int fd, unsigned char *p, size_t n, size_t *got) {
  *got = 0;
  while (*got < n) {
    ssize_t r = sys().read(fd, p + *got, n - *got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return false;
    if (r == 0) break;
    *got += static_cast<size_t>(r);
  }
  return true;
}

bool WriteFull(int fd, const unsigned char *p, size_t n) {
  while (n > 0) {
    ssize_t w = sys().write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      // A write that takes nothing sets no errno and would keep the loop turning forever, so it is
      // reported as EIO.
      if (w == 0) errno = EIO;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

bool Flush(FdFile *f) {
  if (!f->writer || f->bufLen == 0) return f->err == 0;
  if (!WriteFull(f->fd, f->buf.data(), f->bufLen)) {
    f->err = errno;
    return false;
  }
  // Counted after the whole buffer went out, so written leaves out a buffer that failed part way.
  f->written += static_cast<long long>(f->bufLen);
  f->bufLen = 0;
  return true;
}

/* The decompressor's system, first member so its callbacks find the rest:
 * what the files it closed leave behind (errno, bytes written). */
struct CopySystem {
  mspack_system sys;
  int readErr = 0, writeErr = 0;
  long long written = 0;
};

// The name is no string: ExpandSzdd passes the address of an FdTarget cast to const char *, and it
// is cast back here. The descriptor is borrowed; SysClose frees the FdFile but leaves the
// descriptor open for the caller.
mspack_file *SysOpen(mspack_system *self, const char *name, int mode) {
  const FdTarget *target = reinterpret_cast<const FdTarget *>(name);
  auto *f = new (std::nothrow) FdFile;
  if (!f) return nullptr;
  f->owner = reinterpret_cast<CopySystem *>(self);
  f->fd = target->fd;
  f->base = target->base;
  f->writer = mode != MSPACK_SYS_OPEN_READ;
  f->buf.resize(kBufferSize);
  return reinterpret_cast<mspack_file *>(f);
}

void SysClose(mspack_file *file) {
  auto *f = reinterpret_cast<FdFile *>(file);
  // The last bytes of the output reach the descriptor here. libmspack gets no result from a close,
  // so a failure is kept in err and handed to the owner, where ExpandSzdd finds it after the
  // FdFile is gone.
  Flush(f);
  if (f->writer) {
    f->owner->writeErr = f->err;
    f->owner->written += f->written;
  } else if (f->err) {
    f->owner->readErr = f->err;
  }
  delete f;
}

// Returns fewer bytes than asked at end of file, 0 when nothing is left, and -1 on error.
int SysRead(mspack_file *file, void *buffer, int bytes) {
  auto *f = reinterpret_cast<FdFile *>(file);
  if (f->writer || bytes < 0) return -1;
  auto *out = static_cast<unsigned char *>(buffer);
  size_t want = static_cast<size_t>(bytes), done = 0;
  while (done < want) {
    if (f->bufAt == f->bufLen) {
      // The offset just past the held bytes. In sequential reading it equals fdPos and the lseek
      // is skipped; after a seek out of the buffer bufLen is 0, so it is the seek target and the
      // descriptor is moved.
      off_t next = f->bufPos + static_cast<off_t>(f->bufLen);
      if (f->fdPos != next &&
          sys().lseek(f->fd, f->base + next, SEEK_SET) < 0) {
        f->err = errno;
        return -1;
      }
      size_t got = 0;
      bool ok = ReadFull(f->fd, f->buf.data(), f->buf.size(), &got);
      if (!ok) {
        f->err = errno;
        return -1;
      }
      f->bufPos = next;
      f->bufLen = got;
      f->bufAt = 0;
      f->fdPos = next + static_cast<off_t>(got);
      if (got == 0) break;
    }
    size_t n = std::min(want - done, f->bufLen - f->bufAt);
    memcpy(out + done, f->buf.data() + f->bufAt, n);
    f->bufAt += n;
    done += n;
  }
  return static_cast<int>(done);
}

// A positive result means the bytes were accepted, not that they were written: a full disk may
// show up in a later write or at the close.
int SysWrite(mspack_file *file, void *buffer, int bytes) {
  auto *f = reinterpret_cast<FdFile *>(file);
  if (!f->writer || bytes < 0) return -1;
  const auto *in = static_cast<const unsigned char *>(buffer);
  size_t n = static_cast<size_t>(bytes);
  // With 65000 bytes held and 1000 more coming, the sum passes 65536, so the held bytes go out
  // first and the new ones start an empty buffer.
  if (f->bufLen + n > f->buf.size() && !Flush(f)) return -1;
  // A block as large as the buffer skips the copy. Held bytes were flushed just above, so the
  // output order is kept.
  if (n >= f->buf.size()) {
    if (!WriteFull(f->fd, in, n)) {
      f->err = errno;
      return -1;
    }
    f->written += static_cast<long long>(n);
    return bytes;
  }
  memcpy(f->buf.data() + f->bufLen, in, n);
  f->bufLen += n;
  return bytes;
}

/* Only the reader seeks (to the data after the header). */
int SysSeek(mspack_file *file, off_t offset, int mode) {
  auto *f = reinterpret_cast<FdFile *>(file);
  if (f->writer) return -1;
  off_t now = f->bufPos + static_cast<off_t>(f->bufAt);
  off_t to = mode == MSPACK_SYS_SEEK_START ? offset
             : mode == MSPACK_SYS_SEEK_CUR ? now + offset
                                           : -1;
  if (to < 0) return -1;
  // The upper end is included: a seek to just past the held bytes leaves the buffer used up, and
  // the next read refills it. After a first fill from offset 0, a seek to 14 costs no system call.
  if (to >= f->bufPos && to <= f->bufPos + static_cast<off_t>(f->bufLen)) {
    f->bufAt = static_cast<size_t>(to - f->bufPos);
  } else {
    // No lseek is done here; dropping the buffer makes the next SysRead move the descriptor.
    f->bufPos = to;
    f->bufLen = f->bufAt = 0;
  }
  return 0;
}

off_t SysTell(mspack_file *file) {
  auto *f = reinterpret_cast<FdFile *>(file);
  if (f->writer) return static_cast<off_t>(f->written + f->bufLen);
  return f->bufPos + static_cast<off_t>(f->bufAt);
}

void SysMessage(mspack_file *, const char *, ...) {}
void *SysAlloc(mspack_system *, size_t bytes) {
  return malloc(bytes);
}
void SysFree(void *p) {
  free(p);
}
// The source comes first here, the reverse of memmove's order.
void SysCopy(void *src, void *dst, size_t bytes) {
  memmove(dst, src, bytes);
}

void InitSystem(CopySystem &c) {
  mspack_system &s = c.sys;
  s = mspack_system{};
  s.open = SysOpen;
  s.close = SysClose;
  s.read = SysRead;
  s.write = SysWrite;
  s.seek = SysSeek;
  s.tell = SysTell;
  s.message = SysMessage;
  s.alloc = SysAlloc;
  s.free = SysFree;
  s.copy = SysCopy;
  s.null_ptr = nullptr;
}

}  // namespace

// Moves the descriptor to base and then past the bytes read, so a caller that goes on to CopyPlain
// must seek back first.
bool ReadSzddHeader(int fd, off_t base, SzddHeader &header) {
  header = SzddHeader{};
  if (sys().lseek(fd, base, SEEK_SET) < 0) return false;
  unsigned char b[kHeaderLen];
  size_t got = 0;
  if (!ReadFull(fd, b, sizeof b, &got)) return false;
  if (got < kHeaderLen || memcmp(b, kSignature, kSignatureLen) != 0)
    return true;
  header.compressed = true;
  header.missingChar = static_cast<char>(b[kMissingCharOffset]);
  // Bytes 10 27 00 00 (hexadecimal) give 0x2710, or 10000. Widening before the shift keeps a last
  // byte of 0x80 or more from turning the length negative.
  header.length = static_cast<long long>(b[kLengthOffset]) |
                  static_cast<long long>(b[kLengthOffset + 1]) << 8 |
                  static_cast<long long>(b[kLengthOffset + 2]) << 16 |
                  static_cast<long long>(b[kLengthOffset + 3]) << 24;
  // Another method counts as not compressed, though missingChar and length stay filled in;
  // ExpandSzdd then answers Corrupt.
  if (b[kMethodOffset] != kMethodLzss) header.compressed = false;
  return true;
}

CopyResult ExpandSzdd(int in, off_t base, int out) {
  CopyResult result;
  SzddHeader header;
  if (!ReadSzddHeader(in, base, header)) {
    result.fail = CopyFail::Read;
    result.err = errno;
    return result;
  }
  if (!header.compressed) {
    result.fail = CopyFail::Corrupt;
    return result;
  }
  CopySystem system;
  InitSystem(system);
  msszdd_decompressor *d = mspack_create_szdd_decompressor(&system.sys);
  if (!d) {
    result.fail = CopyFail::Memory;
    return result;
  }
  // Both targets must outlive the decompress call, since SysOpen reads them through the pointers
  // passed as names.
  FdTarget inTarget{in, base};
  FdTarget outTarget{out, 0};
  int rc = d->decompress(d, reinterpret_cast<const char *>(&inTarget),
                         reinterpret_cast<const char *>(&outTarget));
  mspack_destroy_szdd_decompressor(d);
  int writerErr = system.writeErr, readerErr = system.readErr;
  long long writerCount = system.written;
  result.written = writerCount;
  // The writer's error is looked at first because the final flush happens in the close, when
  // decompression may already have ended with MSPACK_ERR_OK.
  if (writerErr) {
    result.fail = CopyFail::Write;
    result.err = writerErr;
  } else if (readerErr || rc == MSPACK_ERR_READ || rc == MSPACK_ERR_OPEN ||
             rc == MSPACK_ERR_SEEK) {
    result.fail = CopyFail::Read;
    result.err = readerErr ? readerErr : EIO;
  } else if (rc == MSPACK_ERR_NOMEMORY) {
    result.fail = CopyFail::Memory;
  } else if (rc == MSPACK_ERR_WRITE) {
    result.fail = CopyFail::Write;
    result.err = EIO;
  } else if (rc != MSPACK_ERR_OK || result.written != header.length) {
    // Also reached when libmspack reports success but the input ended early: 9000 bytes written
    // against a header length of 10000 is Corrupt.
    result.fail = CopyFail::Corrupt;
  }
  return result;
}

CopyResult CopyPlain(int in, int out) {
  CopyResult result;
  std::vector<unsigned char> buf(kBufferSize);
  for (;;) {
    ssize_t r = sys().read(in, buf.data(), buf.size());
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      result.fail = CopyFail::Read;
      result.err = errno;
      return result;
    }
    if (r == 0) return result;
    // Short reads need no special care, as whatever arrived is written at once. On failure the
    // earlier blocks stay in out and written counts them.
    if (!WriteFull(out, buf.data(), static_cast<size_t>(r))) {
      result.fail = CopyFail::Write;
      result.err = errno;
      return result;
    }
    result.written += r;
  }
}

}  // namespace kolv
