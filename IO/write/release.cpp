/*
 * This file contains the release flags of the writer (see write/writer.h):
 * the step level of a code version from its release description image.ini,
 * the code version's major and minor number, and the flags that switch
 * keyword groups by release.
 */
#include <stdio.h>
#include <string.h>

#include <string_view>

#include "QVUTILL.h"
#include "text/fieldtext.h"
#include "write/writer.h"

namespace {

constexpr char kReleaseSection[] = "Release";
constexpr char kStepLevelKey[] = "StepLevel";
constexpr std::string_view kNoVersion = "None";
/* GETPRODUCTRELEASEPATH fills at least 80 bytes. */
constexpr size_t kReleasePathSize = 128;

/* A code version names a folder of the release directory: one that could
 * leave it names none. */
bool NamesOneFolder(std::string_view version) {
  return version.find_first_of("\\/") == std::string_view::npos &&
         version.find("..") == std::string_view::npos;
}

/* The decimal number of count characters of text from at (0 when none). */
int16_t NumberAt(const char *text, size_t at, size_t count) {
  size_t len = strlen(text);
  if (at >= len) return 0;
  return Atoi16(
      std::string_view(text + at, len - at < count ? len - at : count));
}

}  // namespace

int16_t StepLevel(uint8_t producttype, const char *codeversion) {
  std::string_view version = codeversion ? codeversion : "";
  if (StartsWithNoCase(version, kNoVersion) || !NamesOneFolder(version))
    return 0;
  char release[kReleasePathSize] = "";
  GETPRODUCTRELEASEPATH(PRODTYPE2PRODMASK(producttype), release);
  release[sizeof release - 1] = '\0';
  std::string file =
      std::string(release) + std::string(version) + "\\image.ini";
  return static_cast<int16_t>(
      QVGETPRIVATEPROFILEINT(kReleaseSection, kStepLevelKey, 0, file.c_str()));
}

void SetReleaseFlags(const TKolvField &unit, const ProductGates &g) {
  WriterState &w = Writer();
  w.majorver = NumberAt(unit.CodeVersion, 0, 2);
  w.minorver = NumberAt(unit.CodeVersion, 4, 2);
  w.steplevel = StepLevel(unit.ProductType, unit.CodeVersion);
  w.R5_or_later = !g.r1 && !g.r2 && !g.r3 && !g.r4;
  w.R5plus_or_later = (w.R5_or_later && w.steplevel == 5) || !g.r5;
  w.R6_or_later = w.R5_or_later && !g.r5;
  CopyText(w.SDLorPSD, w.R6_or_later ? "PSD" : "SDL");
}

int IsVersion10VELT2(const ProductGates &g) {
  const WriterState &w = Writer();
  return w.majorver == 10 && g.velt2r1 && w.minorver >= 37;
}
