/*
 * This file contains the library search path handed to the main
 * installer (see LIBPATH.h).
 */
#include "LIBPATH.h"

#include <stdlib.h>
#include <sys/stat.h>

#include "win/dospath.h"

namespace bootstrap {

namespace {

constexpr const char *kSearchPath = "LD_LIBRARY_PATH";
constexpr size_t kHostPathSize = 4096;

}  // namespace

void ShareLibraryDir(const std::string &dir) {
  char host[kHostPathSize] = "";
  if (dir.empty() || DosToHostPath(dir.c_str(), host, sizeof host) == 0) return;
  struct stat st;
  if (stat(host, &st) != 0 || !S_ISDIR(st.st_mode)) return;
  std::string value = host;
  const char *old = getenv(kSearchPath);
  if (old && *old) value += std::string(":") + old;
  setenv(kSearchPath, value.c_str(), 1);
}

}  // namespace bootstrap
