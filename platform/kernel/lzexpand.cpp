/*
 * This file contains the LZ expansion calls: the table of LZ handles (a
 * compressed file's descriptor and where its header starts), LZOpenFile,
 * LZInit, LZCopy, LZClose and GetExpandedName. The format itself is
 * unix/szdd's.
 */
#include "win/lzexpand.h"

#include <ctype.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "../unix/syscalls.h"
#include "../unix/szdd.h"
#include "drives.h"
#include "filehandle.h"

namespace {

// Lets callers read compressed and plain files through one kind of handle. LZInit looks for a
// header at the file's current position and returns either the source handle itself or, for
// compressed data, a number from a separate range that stands for a slot in g_slots. LZCopy and
// LZClose find that slot through SlotOf and treat any other handle as a plain one. The slot holds
// the source descriptor itself, not a duplicate, so closing the LZ handle closes the source.
struct LzSlot {
  bool used = false;
  int fd = -1;
  off_t base = 0;
};

LzSlot g_slots[LZ_MAX_HANDLES];

// A number in range whose slot is free gives null too, so a closed LZ handle is not accepted.
LzSlot *SlotOf(HFILE h) {
  if (h < LZ_MIN_HANDLE || h >= LZ_MIN_HANDLE + LZ_MAX_HANDLES) return nullptr;
  LzSlot &s = g_slots[h - LZ_MIN_HANDLE];
  return s.used ? &s : nullptr;
}

/* The most bytes a copy reports: LONG is 32 bits whatever the host's long. */
constexpr LONG kMaxReported = INT32_MAX;

LONG LzErrorOf(const kolv::CopyResult &r) {
  switch (r.fail) {
    case kolv::CopyFail::None:
      return r.written > kMaxReported ? kMaxReported
                                      : static_cast<LONG>(r.written);
    case kolv::CopyFail::Write:
      return LZERROR_WRITE;
    case kolv::CopyFail::Memory:
      return LZERROR_GLOBALLOC;
    default:
      return LZERROR_READ;
  }
}

constexpr UINT kNotForExpansion =
    OF_CREATE | OF_DELETE | OF_EXIST | OF_PARSE | OF_WRITE | OF_READWRITE;

}  // namespace

extern "C" HFILE LZInit(HFILE source) {
  if (!kolv::IsPlainHandle(source)) return LZERROR_BADINHANDLE;
  // The header is expected at the current position, not at byte 0, and the slot remembers this
  // offset for LZCopy.
  off_t base = kolv::sys().lseek(source, 0, SEEK_CUR);
  if (base < 0) return LZERROR_BADINHANDLE;
  kolv::SzddHeader header;
  if (!kolv::ReadSzddHeader(source, base, header)) return LZERROR_READ;
  if (!header.compressed) {
    // Reading the header may have moved the position; a plain file is handed back where the caller
    // left it.
    if (kolv::sys().lseek(source, base, SEEK_SET) < 0) return LZERROR_READ;
    return source;
  }
  for (int i = 0; i < LZ_MAX_HANDLES; ++i) {
    if (g_slots[i].used) continue;
    g_slots[i] = LzSlot{true, source, base};
    return LZ_MIN_HANDLE + i;
  }
  // With the table full, source stays open and still belongs to the caller.
  return LZERROR_GLOBALLOC;
}

extern "C" HFILE LZOpenFile(LPCSTR path, LPOFSTRUCT of, UINT style) {
  HFILE h = OpenFile(path, of, style);
  if (h == HFILE_ERROR || (style & kNotForExpansion)) return h;
  HFILE lz = LZInit(h);
  // LZInit does not close its source on failure, so the handle opened above is released here.
  if (lz < 0) _lclose(h);
  return lz;
}

extern "C" LONG LZCopy(HFILE source, HFILE dest) {
  try {
    if (!kolv::IsPlainHandle(dest)) return LZERROR_BADOUTHANDLE;
    if (LzSlot *s = SlotOf(source))
      return LzErrorOf(kolv::ExpandSzdd(s->fd, s->base, dest));
    if (!kolv::IsPlainHandle(source)) return LZERROR_BADINHANDLE;
    return LzErrorOf(kolv::CopyPlain(source, dest));
  } catch (...) {
    return LZERROR_GLOBALLOC;
  }
}

extern "C" void LZClose(HFILE file) {
  if (LzSlot *s = SlotOf(file)) {
    kolv::sys().close(s->fd);
    *s = LzSlot{};
    return;
  }
  _lclose(file);
}

extern "C" int GetExpandedName(LPCSTR source, LPSTR buffer) {
  if (!source || !buffer) return LZERROR_BADVALUE;
  size_t len = strlen(source);
  // The name is copied before the file is opened, so buffer holds it even when an error is
  // returned. It needs room for strlen(source) + 1 bytes and may be source itself.
  memmove(buffer, source, len + 1);
  try {
    std::string host;
    if (!kolv::ResolveDosPath(source, host)) return LZERROR_BADINHANDLE;
    int fd = kolv::sys().open(host.c_str(), O_RDONLY, 0);
    if (fd < 0) return LZERROR_BADINHANDLE;
    kolv::SzddHeader header;
    bool ok = kolv::ReadSzddHeader(fd, 0, header);
    kolv::sys().close(fd);
    if (!ok) return LZERROR_BADINHANDLE;
    if (header.compressed && header.missingChar && len > 0 &&
        buffer[len - 1] == '_') {
      // The stored character takes the case of the one before it: with 'E' stored, "setup.ex_"
      // becomes "setup.exe" and "SETUP.EX_" becomes "SETUP.EXE".
      char c = header.missingChar;
      if (len > 1 && islower(static_cast<unsigned char>(buffer[len - 2])))
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
      buffer[len - 1] = c;
    }
    return 1;
  } catch (...) {
    return LZERROR_BADINHANDLE;
  }
}
