/*
 * This file contains VerInstallFile: the source is expanded into a new
 * temporary file in the destination directory, the destination is examined
 * for conflicts (newer, write-protected, in use), and the temporary file is
 * renamed over the destination or left for the caller. Every result bit
 * comes from what was found or what failed.
 */
#include "win/ver.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "../unix/hostfs.h"
#include "../unix/procuse.h"
#include "../unix/syscalls.h"
#include "../unix/szdd.h"
#include "drives.h"

namespace {

// Bounds the retries after name collisions, so CreateTemp gives up with EEXIST instead of looping
// forever.
constexpr int kTempAttempts = 64;
constexpr mode_t kFileMode = 0666;
constexpr mode_t kRunBits = 0111;

// Names must stay inside the directory they are joined to: separators, a drive colon and ".." are
// refused. The ".." test looks anywhere in the name, so "a..b" is refused too.
bool IsPlainName(const char *name) {
  if (!name || !*name) return false;
  if (strpbrk(name, "\\/:")) return false;
  return strstr(name, "..") == nullptr && strcmp(name, ".") != 0;
}

// A null or empty directory stands for the current one.
bool ResolveDir(const char *dir, std::string &host) {
  return kolv::ResolveDosPath(dir && *dir ? dir : ".", host);
}

std::string Join(const std::string &dir, const char *name) {
  return kolv::ResolveComponents(dir, {name});
}

DWORD CreateFailure(int err) {
  DWORD flags = VIF_CANNOTCREATE;
  if (err == ENOSPC || err == EDQUOT) flags |= VIF_OUTOFSPACE;
  if (err == EACCES || err == EPERM || err == EROFS)
    flags |= VIF_ACCESSVIOLATION;
  return flags;
}

// Unlike CreateFailure, a full disk or quota gives VIF_OUTOFSPACE alone, since the file had
// already been created by then.
DWORD WriteFailure(int err) {
  if (err == ENOSPC || err == EDQUOT) return VIF_OUTOFSPACE;
  return CreateFailure(err);
}

DWORD ReplaceFailure(int err) {
  DWORD flags = VIF_CANNOTDELETE;
  if (err == EACCES || err == EPERM || err == EROFS)
    flags |= VIF_ACCESSVIOLATION;
  if (err == ENOSPC || err == EDQUOT) flags |= VIF_OUTOFSPACE;
  return flags;
}

// Equal times are not newer. As FillTemp copies the source's time, installing the same file again
// does not raise VIF_SRCOLD, provided that time could be set.
bool Newer(const struct stat &a, const struct stat &b) {
  if (a.st_mtim.tv_sec != b.st_mtim.tv_sec)
    return a.st_mtim.tv_sec > b.st_mtim.tv_sec;
  return a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

/* A bare 8.3 name that no file in the folder has yet is found by O_EXCL. */
int CreateTemp(const std::string &dir, mode_t mode, std::string &name,
               int *err) {
  static unsigned counter;
  for (int i = 0; i < kTempAttempts; ++i) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    // The counter changes the value between attempts even when the clock reading does not. Only
    // the low 20 bits are used: five hex digits after "VER" keep the base name at 8 characters.
    unsigned v = static_cast<unsigned>(getpid()) * 2654435761u ^
                 static_cast<unsigned>(ts.tv_nsec) ^ (++counter * 40503u);
    char buf[16];
    snprintf(buf, sizeof buf, "VER%05X.TMP", v & 0xFFFFFu);
    std::string path = dir + "/" + buf;
    int fd = kolv::sys().open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
    if (fd >= 0) {
      name = buf;
      return fd;
    }
    // Only a name collision is worth another try; other errors would meet the next name as well.
    if (errno != EEXIST) {
      *err = errno;
      return -1;
    }
  }
  *err = EEXIST;
  return -1;
}

/* Expands (or copies) src into the open temporary file and gives it the
 * source's modification time; 0 or the failure's bits. */
DWORD FillTemp(int src, int tmp, const struct stat &srcSt) {
  kolv::SzddHeader header;
  if (!kolv::ReadSzddHeader(src, 0, header)) return VIF_CANNOTREADSRC;
  kolv::CopyResult r;
  if (header.compressed) {
    r = kolv::ExpandSzdd(src, 0, tmp);
  } else {
    // The rewind makes the plain copy start at byte 0, wherever reading the header left the file
    // position.
    if (kolv::sys().lseek(src, 0, SEEK_SET) < 0) return VIF_CANNOTREADSRC;
    r = kolv::CopyPlain(src, tmp);
  }
  switch (r.fail) {
    case kolv::CopyFail::None:
      break;
    case kolv::CopyFail::Write:
      return WriteFailure(r.err);
    case kolv::CopyFail::Memory:
      return VIF_OUTOFMEMORY;
    default:
      return VIF_CANNOTREADSRC;
  }
  /* The copy takes the source's age, so a reinstall compares like with
   * like; a host that cannot set it only loses that comparison. */
  timespec times[2] = {{0, UTIME_OMIT}, srcSt.st_mtim};
  kolv::sys().futimens(tmp, times);
  // The data is flushed before Install renames the file, so a crash cannot leave the destination
  // name on contents that never reached the disk. Setting the time first lets this flush cover it
  // too.
  if (kolv::sys().fsync(tmp) != 0) return WriteFailure(errno);
  return 0;
}

// The rename is a change to the directory, so the directory needs its own fsync to make it
// durable. Errors are ignored because the new file is already in place.
void SyncDir(const std::string &dir) {
  int fd = kolv::sys().open(dir.c_str(), O_RDONLY | O_DIRECTORY, 0);
  if (fd < 0) return;
  kolv::sys().fsync(fd);
  kolv::sys().close(fd);
}

// Device and inode are compared, so two spellings or a symbolic link to one directory still match.
// If either stat fails, the answer is false.
bool SameDir(const std::string &a, const std::string &b) {
  struct stat sa, sb;
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

/* Deletes the older copy in curDir; 0 or VIF_CANNOTDELETECUR. */
DWORD DeleteCurrent(const char *curDir, const std::string &destDir,
                    const char *name) {
  std::string cur;
  // When curDir is the destination, the file found there is the one just installed, so it must not
  // be deleted.
  if (!curDir || !*curDir || !ResolveDir(curDir, cur) || SameDir(cur, destDir))
    return 0;
  std::string old = Join(cur, name);
  struct stat st;
  // lstat looks at the entry itself, so a dangling symbolic link counts as an old copy and is
  // removed.
  if (lstat(old.c_str(), &st) != 0) return 0;
  return kolv::sys().unlink(old.c_str()) == 0 ? 0 : VIF_CANNOTDELETECUR;
}

DWORD Install(UINT flags, const char *srcName, const char *destName,
              const char *srcDir, const char *destDir, const char *curDir,
              char *tmpFile, UINT *tmpFileLen) {
  // *tmpFileLen is the buffer's capacity on entry and may be overwritten with the needed size
  // later, so it is read now. Without both pointers the room is 0.
  UINT room = tmpFile && tmpFileLen ? *tmpFileLen : 0;
  if (room > 0) tmpFile[0] = '\0';
  if (!IsPlainName(srcName)) return VIF_CANNOTREADSRC;
  if (!IsPlainName(destName)) return VIF_CANNOTCREATE;

  std::string srcHostDir, destHostDir;
  if (!ResolveDir(srcDir, srcHostDir)) return VIF_CANNOTREADSRC;
  if (!ResolveDir(destDir, destHostDir) || !kolv::IsHostDir(destHostDir))
    return VIF_CANNOTCREATE;
  std::string srcPath = Join(srcHostDir, srcName);
  std::string destPath = Join(destHostDir, destName);

  int src = kolv::sys().open(srcPath.c_str(), O_RDONLY, 0);
  if (src < 0) return VIF_CANNOTREADSRC;
  struct stat srcSt;
  // A directory can be opened read-only without an error, so the file type must be checked
  // separately.
  if (kolv::sys().fstat(src, &srcSt) != 0 || !S_ISREG(srcSt.st_mode)) {
    kolv::sys().close(src);
    return VIF_CANNOTREADSRC;
  }

  // Conflicts are gathered rather than returned at once, so the caller learns of all that apply.
  // An absent destination has none.
  DWORD conflicts = 0;
  struct stat destSt;
  if (stat(destPath.c_str(), &destSt) == 0) {
    if (S_ISDIR(destSt.st_mode)) {
      kolv::sys().close(src);
      return VIF_CANNOTDELETE;
    }
    if (Newer(destSt, srcSt)) conflicts |= VIF_SRCOLD;
    if (!(destSt.st_mode & S_IWUSR)) conflicts |= VIF_WRITEPROT;
    if (kolv::HostFileInUse(destSt.st_dev, destSt.st_ino))
      conflicts |= VIF_FILEINUSE;
  } else if (errno != ENOENT) {
    kolv::sys().close(src);
    return VIF_CANNOTREADDST;
  }

  // One execute bit in the source grants all three: 0744 gives 0777 and 0644 gives 0666, before
  // the umask is applied.
  mode_t mode = kFileMode | ((srcSt.st_mode & kRunBits) ? kRunBits : 0);
  std::string tmpName;
  int err = 0;
  // The temporary file is made in the destination directory because rename cannot cross file
  // systems.
  int tmp = CreateTemp(destHostDir, mode, tmpName, &err);
  if (tmp < 0) {
    kolv::sys().close(src);
    return CreateFailure(err);
  }
  std::string tmpPath = destHostDir + "/" + tmpName;
  DWORD failed = FillTemp(src, tmp, srcSt);
  kolv::sys().close(src);
  // A delayed write error may show only at close, so it counts as a failure, but it does not
  // replace an earlier one.
  if (kolv::sys().close(tmp) != 0 && !failed) failed = WriteFailure(errno);
  if (failed) {
    kolv::sys().unlink(tmpPath.c_str());
    return failed;
  }

  // The needed size includes the NUL. "VER0A1B2.TMP" needs 13 bytes: with room for 12 the file is
  // deleted and 13 is reported; with 13 the file stays and the caller must deal with it. A missing
  // buffer has room 0 and takes the first path.
  if (conflicts && !(flags & VIFF_FORCEINSTALL)) {
    size_t need = tmpName.size() + 1;
    if (tmpFileLen) *tmpFileLen = static_cast<UINT>(need);
    if (need > room) {
      kolv::sys().unlink(tmpPath.c_str());
      return conflicts | VIF_BUFFTOOSMALL;
    }
    memcpy(tmpFile, tmpName.c_str(), need);
    return conflicts | VIF_TEMPFILE;
  }
  // rename swaps the file in one step, so other programs see either the old file or the complete
  // new one.
  if (kolv::sys().rename(tmpPath.c_str(), destPath.c_str()) != 0) {
    DWORD f = ReplaceFailure(errno);
    kolv::sys().unlink(tmpPath.c_str());
    return f;
  }
  SyncDir(destHostDir);
  if (flags & VIFF_DONTDELETEOLD) return 0;
  return DeleteCurrent(curDir, destHostDir, destName);
}

}  // namespace

extern "C" DWORD VerInstallFile(UINT flags, LPCSTR srcFileName,
                                LPCSTR destFileName, LPCSTR srcDir,
                                LPCSTR destDir, LPCSTR curDir, LPSTR tmpFile,
                                UINT *tmpFileLen) {
  try {
    return Install(flags, srcFileName, destFileName, srcDir, destDir, curDir,
                   tmpFile, tmpFileLen);
  } catch (...) {
    return VIF_OUTOFMEMORY;
  }
}
