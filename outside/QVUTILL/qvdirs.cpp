/*
 * This file contains QVUTILL's directory calls: the log directory, a
 * product's release directory, and the count of code versions installed
 * there (the subfolders that hold an image.ini, matched ignoring case as
 * DOS would).
 */
#include <strings.h>

#include <filesystem>
#include <string>

#include "../core/guard.h"
#include "../core/proddirs.h"
#include "prodtable.h"
#include "win/dospath.h"

namespace {

constexpr const char *kReleaseDescription = "image.ini";

/* The release directory text of a row. */
std::string ReleasePathOf(const qvTProdInfo &row) {
  return outside::CurrentDirs().release + row.ReleaseDir + "\\";
}

/* True when folder holds a regular file named image.ini in any case. */
bool HoldsReleaseDescription(const std::filesystem::path &folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (strcasecmp(it->path().filename().c_str(), kReleaseDescription) == 0 &&
        it->is_regular_file(ec))
      return true;
  }
  return false;
}

}  // namespace

extern "C" {

int GETLOGFILEDIR(char *buf) {
  return outside::Guarded(0, [&] {
    return outside::HandOutDir(outside::CurrentDirs().log, buf,
                               outside::kDirBufSize);
  });
}

int GETPRODUCTRELEASEPATH(uint32_t prodMask, char *buf) {
  return outside::Guarded(0, [&] {
    if (!buf) return 0;
    buf[0] = '\0';
    const qvTProdInfo *row = qvutill::FindProductByMask(prodMask);
    if (!row || prodMask == 0) return 0;
    return outside::HandOutDir(ReleasePathOf(*row), buf, outside::kDirBufSize);
  });
}

int16_t QVGETCODEVERCNT(int16_t prodType) {
  return outside::Guarded<int16_t>(0, [&]() -> int16_t {
    const qvTProdInfo *row = qvutill::FindProduct(prodType);
    if (!row) return 0;
    std::string dos = ReleasePathOf(*row);
    char host[4096] = "";
    if (!outside::EnsureDosDir(dos) ||
        DosToHostPath(dos.c_str(), host, sizeof host) == 0)
      return 0;
    int16_t count = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(host, ec), end;
         !ec && it != end; it.increment(ec)) {
      std::error_code dirEc;
      if (it->is_directory(dirEc) && HoldsReleaseDescription(it->path()) &&
          count < INT16_MAX)
        ++count;
    }
    return count;
  });
}

}  // extern "C"
