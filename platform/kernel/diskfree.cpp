/*
 * This file contains the DOS free-space query: the free bytes of a drive,
 * read with statvfs on the drive's host folder and capped at the largest
 * signed 32-bit number, as the product's 32-bit sizes need.
 */
#include <errno.h>
#include <sys/statvfs.h>

#include <cstdint>
#include <string>

#include "../unix/syscalls.h"
#include "drives.h"
#include "win/dospath.h"

namespace {

constexpr LONG kMaxFree = 0x7FFFFFFF;
constexpr BYTE kLastDrive = 26;

}  // namespace

extern "C" LONG DosDiskFree(BYTE drive) {
  try {
    if (drive > kLastDrive) return -1;
    std::string host = ".";
    if (drive != 0) {
      char root[4] = {static_cast<char>('A' + drive - 1), ':', '\\', '\0'};
      if (!kolv::ResolveDosPath(root, host)) return -1;
    }
    /* A drive folder not made yet lies on its parent's disk. */
    struct statvfs st;
    while (kolv::sys().statvfs(host.c_str(), &st) != 0) {
      size_t slash = host.rfind('/');
      if (errno != ENOENT || slash == std::string::npos || host == "/")
        return -1;
      host.resize(slash ? slash : 1);
    }
    unsigned long long unit = st.f_frsize ? st.f_frsize : st.f_bsize;
    unsigned long long blocks = st.f_bavail;
    if (unit != 0 && blocks > static_cast<unsigned long long>(kMaxFree) / unit)
      return kMaxFree;
    return static_cast<LONG>(blocks * unit);
  } catch (...) {
    return -1;
  }
}
