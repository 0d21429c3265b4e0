/*
 * This file contains the runtime directory: where it is, its creation
 * with mode 0700, and the owner and mode check made before every use.
 */
#include "rundir.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolv {

namespace {

std::string BasePath() {
  const char *over = getenv("KOLVMAN_RUNDIR");
  if (over && *over) return over;
  const char *xdg = getenv("XDG_RUNTIME_DIR");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/kolvman";
  return "/tmp/kolvman-" +
         std::to_string(static_cast<unsigned long>(geteuid()));
}

}  // namespace

bool CheckRuntimeDir(const std::string &path, std::string *error) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) {
    *error = path + ": " + strerror(errno);
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    *error = path + ": not a directory";
    return false;
  }
  if (st.st_uid != geteuid()) {
    *error = path + ": owned by another user";
    return false;
  }
  if (st.st_mode & (S_IRWXG | S_IRWXO)) {
    *error = path + ": open to other users (mode must be 0700)";
    return false;
  }
  return true;
}

bool RuntimeDir(std::string *path, std::string *error) {
  std::string p = BasePath();
  if (mkdir(p.c_str(), 0700) != 0 && errno != EEXIST) {
    *error = p + ": " + strerror(errno);
    return false;
  }
  if (!CheckRuntimeDir(p, error)) return false;
  *path = p;
  return true;
}

}  // namespace kolv
