/*
 * This file contains the reading of a release description's protocol
 * permissions and limits (see imageini.h): its keys, one row each.
 */
#include "validate/imageini.h"

#include <stdio.h>
#include <string.h>

#include <string_view>

#include "QVUTILL.h"

namespace {

constexpr const char *kSection = "Protocols";

/* One key of the section and the member it sets. */
struct ImageKey {
  const char *key;
  int ImageProtocols::*member;
};

const ImageKey kImageKeys[] = {
    {"TBSC", &ImageProtocols::tbscok},   {"TSDLC", &ImageProtocols::tsdlcok},
    {"TASC", &ImageProtocols::tascok},   {"HBSC", &ImageProtocols::hbscok},
    {"HSDLC", &ImageProtocols::hsdlcok}, {"HASC", &ImageProtocols::hascok},
    {"PRJE", &ImageProtocols::prjeok},   {"SRJE", &ImageProtocols::srjeok},
    {"X25", &ImageProtocols::x25ok},     {"MAXLINE", &ImageProtocols::maxlinef},
    {"MAXPU", &ImageProtocols::maxpuf},  {"MAXDV", &ImageProtocols::maxdvf},
};

/* Whether the code version names one folder inside the release directory. */
bool NamesOneFolder(std::string_view cv) {
  return cv.find_first_of("\\/") == std::string_view::npos &&
         cv.find("..") == std::string_view::npos;
}

/* Room GETPRODUCTRELEASEPATH writes into. */
constexpr size_t kReleaseDirSize = 80;

}  // namespace

bool ImageIniPath(int16_t producttype, const char *codeversion, char *path,
                  size_t size) {
  if (!path || size == 0) return false;
  path[0] = '\0';
  const char *cv = codeversion ? codeversion : "";
  if (!NamesOneFolder(cv)) return false;
  char release[kReleaseDirSize] = "";
  if (GETPRODUCTRELEASEPATH(PRODTYPE2PRODMASK(producttype), release) <= 0)
    return false;
  int n = snprintf(path, size, "%s%s%simage.ini", release, cv, "\\");
  if (n < 0 || static_cast<size_t>(n) >= size) {
    path[0] = '\0';
    return false;
  }
  return true;
}

ImageProtocols ReadImageProtocols(int16_t producttype,
                                  const char *codeversion) {
  ImageProtocols v;
  char path[kImageIniPathSize];
  if (!ImageIniPath(producttype, codeversion, path, sizeof path)) return v;
  for (const ImageKey &k : kImageKeys)
    v.*k.member = QVGETPRIVATEPROFILEINT(kSection, k.key, v.*k.member, path);
  return v;
}
