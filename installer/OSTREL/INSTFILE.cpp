/*
 * This file contains the installer's file routines over the LZ expansion
 * services and the host file system.
 */
#include "INSTFILE.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "SETUP.h"
#include "win/dosfile.h"
#include "win/dospath.h"
#include "win/lzexpand.h"

namespace ostrel {
namespace {

constexpr const char *kLzCopyError = "Error using LZCopy";

// An empty result means that the DOS path has no host path.
std::string HostOf(const std::string &dos) {
  char host[4096];
  if (DosToHostPath(dos.c_str(), host, sizeof host) == 0) return std::string();
  return host;
}

/* Creates a new temporary file beside target; its descriptor, or -1. */
int CreateTempBeside(const std::string &target, std::string &temp) {
  // For "/c/BIN/A.EXE" the first name is "/c/BIN/.A.EXE.new", the process id and "-0". Staying in
  // the target's directory keeps the later rename within one file system.
  static unsigned counter = 0;
  size_t slash = target.find_last_of('/');
  std::string dir = target.substr(0, slash + 1);
  std::string base = target.substr(slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = dir + "." + base + ".new" + std::to_string(getpid()) + "-" +
           std::to_string(counter++);
    // O_EXCL makes the open fail on an existing name, so no other file is overwritten; the next
    // attempt takes a new counter value.
    int fd =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a name collision is worth another attempt; other errors end the search at once.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

void ExpandCopyFile(const std::string &source, const std::string &target) {
  std::string host = HostOf(target);
  if (host.empty()) throw InstallError("Unable to create " + target);
  HFILE in = LZOpenFile(source.c_str(), nullptr, OF_READ);
  if (in < 0) throw InstallError("Unable to open " + source);
  std::string temp;
  int out = CreateTempBeside(host, temp);
  if (out < 0) {
    LZClose(in);
    throw InstallError("Unable to create " + target);
  }
  LONG copied = LZCopy(in, out);
  LZClose(in);
  // The data is forced to disk before the rename, so the target's name never refers to a copy that
  // was not fully written.
  bool ok = copied >= 0 && ::fsync(out) == 0;
  // close stands on the left so that it runs even when the copy has failed.
  ok = ::close(out) == 0 && ok;
  if (!ok || ::rename(temp.c_str(), host.c_str()) != 0) {
    ::unlink(temp.c_str());
    throw InstallError(kLzCopyError);
  }
}

bool MoveFileExpanded(const std::string &source, const std::string &target) {
  // An existing target is never replaced here. False means nothing was done, while a failed copy
  // raises and leaves the source in place.
  if (!DosFileExists(source.c_str()) || DosFileExists(target.c_str()))
    return false;
  ExpandCopyFile(source, target);
  DosRemove(source.c_str());
  return true;
}

void DeleteFilesIn(const std::string &dir,
                   const std::function<void(const std::string &)> &deleted) {
  namespace fs = std::filesystem;
  std::string host = HostOf(dir);
  if (host.empty()) return;
  std::error_code ec;
  fs::directory_iterator it(host, ec), end;
  // A directory that cannot be opened or read further ends the loop without an error.
  for (; !ec && it != end; it.increment(ec)) {
    // symlink_status: a link is never followed, whatever it points at.
    std::error_code sec;
    if (!fs::is_regular_file(it->symlink_status(sec)) || sec) continue;
    std::string name = it->path().filename().string();
    // The callback may be empty, and it hears only of files really removed. The name is joined to
    // dir as it stands, hence the required trailing backslash.
    if (::unlink(it->path().c_str()) == 0 && deleted) deleted(dir + name);
  }
}

}  // namespace ostrel
