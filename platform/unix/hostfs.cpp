/*
 * This file contains the host file-system helpers: case-insensitive path
 * component lookup, folder creation, whole-file reads and the lock file.
 */
#include "hostfs.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "syscalls.h"

namespace kolv {

namespace {

// lstat does not follow links, so a symbolic link whose target is gone still counts as an entry.
bool EntryExists(const std::string &path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

/* The name in folder dir that matches name ignoring case, or "" when none. */
std::string FindCaseless(const std::string &dir, const std::string &name) {
  DIR *d = ::opendir(dir.empty() ? "/" : dir.c_str());
  if (!d) return std::string();
  std::string best;
  while (struct dirent *e = ::readdir(d)) {
    // When several names match, the first in byte order is taken, so the result does not depend on
    // the order of readdir: "README" wins over "Readme".
    if (::strcasecmp(e->d_name, name.c_str()) == 0 &&
        (best.empty() || best.compare(e->d_name) > 0))
      best = e->d_name;
  }
  ::closedir(d);
  return best;
}

// Joins the first count parts and adds a slash only where one is lacking: "/" and "a" give "/a",
// and so does an empty base.
std::string Join(const std::string &base, const std::vector<std::string> &parts,
                 size_t count) {
  std::string out = base;
  for (size_t i = 0; i < count; ++i) {
    if (out.empty() || out.back() != '/') out += '/';
    out += parts[i];
  }
  return out;
}

}  // namespace

// Names that exist are replaced by their spelling on disk; from the first missing one on, names
// stay as given. If /data holds "docs" without "new", then "Docs", "new", "X.txt" under /data give
// /data/docs/new/X.txt.
std::string ResolveComponents(const std::string &base,
                              const std::vector<std::string> &components) {
  std::vector<std::string> done;
  bool matching = IsHostDir(base.empty() ? "/" : base);
  for (const std::string &c : components) {
    if (c.empty() || c == ".") continue;
    if (c == "..") {
      // Extra ".." parts are dropped, so they can't climb above base. Going up may also leave a
      // missing part behind, so the lookup is decided again.
      if (!done.empty()) done.pop_back();
      matching = IsHostDir(Join(base, done, done.size()));
      continue;
    }
    if (matching) {
      std::string dir = Join(base, done, done.size());
      std::string cand = dir;
      if (cand.empty() || cand.back() != '/') cand += '/';
      cand += c;
      // An exact name wins over one that differs in case, and the folder need not be searched.
      if (EntryExists(cand)) {
        done.push_back(c);
        continue;
      }
      std::string found = FindCaseless(dir, c);
      if (!found.empty()) {
        done.push_back(found);
        continue;
      }
      matching = false;
    }
    done.push_back(c);
  }
  return Join(base, done, done.size());
}

// stat follows links, so a link to a folder counts as a folder.
bool IsHostDir(const std::string &path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates missing parents first by recursion, which stops at an existing folder or at the root.
// After a failure, parents already made stay.
bool MakeHostDirs(const std::string &path) {
  if (path.empty()) return false;
  if (IsHostDir(path)) return true;
  size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 &&
      !MakeHostDirs(path.substr(0, slash)))
    return false;
  // Another program may create the folder between the check and mkdir, so EEXIST is accepted. The
  // last check then tells a folder from a file of that name.
  if (sys().mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return false;
  return IsHostDir(path);
}

// missing is set only when the file does not exist, so callers can tell that from other errors.
// After a read error, out holds the part read so far.
bool ReadHostFile(const std::string &path, std::string &out, bool *missing) {
  out.clear();
  if (missing) *missing = false;
  int fd = sys().open(path.c_str(), O_RDONLY, 0);
  if (fd < 0) {
    if (missing && errno == ENOENT) *missing = true;
    return false;
  }
  char buf[8192];
  for (;;) {
    ssize_t n = sys().read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // close may change errno, so the read's error is put back for the caller.
      int err = errno;
      sys().close(fd);
      errno = err;
      return false;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  sys().close(fd);
  return true;
}

// Waits until no one else holds the lock, starting again when a signal interrupts. On failure fd_
// is negative and no lock is held. flock binds only programs that also ask for it.
HostFileLock::HostFileLock(const std::string &lockPath) {
  fd_ = sys().open(lockPath.c_str(), O_RDWR | O_CREAT, 0666);
  if (fd_ < 0) return;
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno != EINTR) {
      sys().close(fd_);
      fd_ = -1;
      return;
    }
  }
}

// The lock file stays on disk: if it were removed, a program could lock a new file of that name
// while another still held the old one.
HostFileLock::~HostFileLock() {
  if (fd_ >= 0) {
    ::flock(fd_, LOCK_UN);
    sys().close(fd_);
  }
}

}  // namespace kolv
