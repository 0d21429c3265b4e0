/*
 * This file contains the test of a unit configuration file's kind.
 */
#include "text/filekind.h"

#include <string_view>

#include "text/fieldtext.h"

namespace {
// Classifies a configuration file by how its text begins; the stream form reads a short probe,
// rewinds and hands it to the text form, so both apply one rule.
constexpr size_t kKindProbeBytes = 80;
constexpr std::string_view kCurrentMark = "REM ConfigVer:";
constexpr std::string_view kOlderMark = "ProductType";
}  // namespace

int typeOfConfigFile(FILE *fh) {
  if (!fh) return kConfigNeither;
  char head[kKindProbeBytes];
  size_t n = fread(head, 1, sizeof head, fh);
  rewind(fh);
  // The probe has no terminating NUL, so the view is bounded by n.
  return KindOfText(std::string_view(head, n));
}

int KindOfText(std::string_view head) {
  std::string_view text = head.substr(0, kKindProbeBytes);
  if (StartsWithNoCase(text, kCurrentMark)) return kConfigCurrent;
  if (StartsWithNoCase(text, kOlderMark)) return kConfigOlder;
  return kConfigNeither;
}
