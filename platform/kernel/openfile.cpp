/*
 * This file contains the kernel's file handles: OpenFile on DOS paths, with
 * its actions (parse, test, delete, create, open), and _lclose. A handle is
 * the host descriptor; one that would collide with the LZ handles is
 * refused.
 */
#include "win/openfile.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "drives.h"
#include "filehandle.h"
#include "../unix/syscalls.h"
#include "win/lzexpand.h"

namespace {

/* DOS error codes OpenFile reports. */
constexpr WORD kDosFileNotFound = 2;
constexpr WORD kDosPathNotFound = 3;
constexpr WORD kDosTooManyOpen = 4;
constexpr WORD kDosAccessDenied = 5;

// The low two bits of the style hold the access mode as one number, not as separate flags, so they
// are masked out and compared whole.
constexpr UINT kAccessMask = 0x0003;

// The path goes through a local copy before the memset, so it may point into of->szPathName
// itself. A path longer than OFS_MAXPATHNAME - 1 is cut. The memset also leaves nErrCode at 0
// until Fail sets it.
void FillOf(LPOFSTRUCT of, const char *path) {
  if (!of) return;
  char name[OFS_MAXPATHNAME];
  size_t n = strnlen(path, sizeof name - 1);
  memcpy(name, path, n);
  name[n] = '\0';
  memset(of, 0, sizeof *of);
  of->cBytes = static_cast<BYTE>(sizeof *of);
  of->fFixedDisk = 1;
  memcpy(of->szPathName, name, n + 1);
}

HFILE Fail(LPOFSTRUCT of, WORD code) {
  if (of) of->nErrCode = code;
  return HFILE_ERROR;
}

// OF_CREATE is tested first and overrides the access bits: a created file is opened for reading
// and writing, and an old one is emptied.
int OpenFlags(UINT style) {
  if (style & OF_CREATE) return O_RDWR | O_CREAT | O_TRUNC;
  switch (style & kAccessMask) {
    case OF_WRITE:
      return O_WRONLY;
    case OF_READWRITE:
      return O_RDWR;
    default:
      return O_RDONLY;
  }
}

}  // namespace

namespace kolv {

WORD DosErrorOf(int err) {
  switch (err) {
    case ENOENT:
      return kDosFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
      return kDosPathNotFound;
    case EMFILE:
    case ENFILE:
      return kDosTooManyOpen;
    default:
      return kDosAccessDenied;
  }
}

// F_GETFD succeeds only on an open descriptor, so a stale number is refused before it is used.
bool IsPlainHandle(HFILE file) {
  return file >= 0 && file < LZ_MIN_HANDLE && fcntl(file, F_GETFD) >= 0;
}

}  // namespace kolv

extern "C" HFILE OpenFile(LPCSTR path, LPOFSTRUCT of, UINT style) {
  try {
    std::string given;
    if ((style & OF_REOPEN) && of)
      given.assign(of->szPathName, strnlen(of->szPathName, OFS_MAXPATHNAME));
    else
      given = path ? path : "";
    // The name for OF_REOPEN must be taken before this call, which clears the structure.
    FillOf(of, given.c_str());
    std::string host;
    if (!kolv::ResolveDosPath(given.c_str(), host))
      return Fail(of, kDosPathNotFound);
    // Here, and after OF_DELETE or OF_EXIST, 1 only means success; it is not a handle to close.
    if (style & OF_PARSE) return 1;
    if (style & OF_DELETE) {
      if (kolv::sys().unlink(host.c_str()) != 0)
        return Fail(of, kolv::DosErrorOf(errno));
      return 1;
    }
    int fd = kolv::sys().open(host.c_str(), OpenFlags(style), 0666);
    if (fd < 0) return Fail(of, kolv::DosErrorOf(errno));
    // Existence is tested by really opening with the given style, so together with OF_CREATE the
    // file is created or emptied first.
    if (style & OF_EXIST) {
      kolv::sys().close(fd);
      return 1;
    }
    if (fd >= LZ_MIN_HANDLE) {
      kolv::sys().close(fd);
      return Fail(of, kDosTooManyOpen);
    }
    return fd;
  } catch (...) {
    return Fail(of, kDosTooManyOpen);
  }
}

extern "C" HFILE _lclose(HFILE file) {
  if (!kolv::IsPlainHandle(file)) return HFILE_ERROR;
  return kolv::sys().close(file) == 0 ? 0 : HFILE_ERROR;
}
