/*
 * This file contains the checksum of unit configuration files: the sum of
 * one line and the test of a stored file.
 */
#include "checksum.h"

#include <stdio.h>
#include <string.h>

#include <string_view>

#include "fieldtext.h"
#include "state.h"
#include "win/dosfile.h"

namespace {

constexpr int kLineEndValue = 13;
constexpr size_t kChkLineSize = 512;  // the test reads at most 511 characters a line
constexpr std::string_view kVersionMark = "REM ConfigVer: 1.002";
constexpr std::string_view kChkSumMark = "REM CheckSum:";
constexpr size_t kChkSumValueAt = 14;  // the sum follows "REM CheckSum: "
constexpr char kChkSumFormat[] = "%lx";

/* The sum wraps like the 32-bit sum it is; no signed overflow. */
inline void addToSum(int value) {
  sumsval = static_cast<int32_t>(static_cast<uint32_t>(sumsval) + static_cast<uint32_t>(value));
}

struct FileCloser {
  FILE *f;
  ~FileCloser() {
    if (f) fclose(f);
  }
};

}  // namespace

void chksum(const char *strp) {
  if (!strp) return;
  for (size_t i = 0; i <= kChkSumMaxChars; ++i) {
    char c = strp[i];
    if (c == '\n') {
      addToSum(kLineEndValue);
      return;
    }
    if (c == '\0' || i == kChkSumMaxChars) return;
    addToSum(static_cast<signed char>(c));
  }
}

int FormatChkSumLine(char *buf, size_t size) {
  char hex[16];
  snprintf(hex, sizeof hex, kChkSumFormat,
           static_cast<unsigned long>(static_cast<uint32_t>(sumsval)));
  return snprintf(buf, size, "REM CheckSum: %s\n", hex);
}

int GetChkSum(const char *nameptr) {
  sumsval = 0;
  FileCloser file{nameptr ? DosOpen(nameptr, "r") : nullptr};
  if (!file.f) return 0;

  bool versionSeen = false;
  bool chkSumSeen = false;
  char kept[kChkLineSize] = "";
  char line[kChkLineSize];
  while (fgets(line, sizeof line, file.f)) {
    std::string_view text(line);
    if (StartsWithNoCase(text, kVersionMark)) versionSeen = true;
    if (text.substr(0, kChkSumMark.size()) == kChkSumMark) {
      chkSumSeen = true;
      CopyText(kept, text.size() > kChkSumValueAt ? text.substr(kChkSumValueAt) : "");
    } else {
      chksum(line);
    }
  }

  char sum[16];
  int n = snprintf(sum, sizeof sum, kChkSumFormat,
                   static_cast<unsigned long>(static_cast<uint32_t>(sumsval)));
  if (versionSeen && chkSumSeen && strncmp(kept, sum, static_cast<size_t>(n)) != 0) return 0;
  return 1;
}
