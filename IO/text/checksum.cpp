/*
 * This file contains the checksum of unit configuration files: the sum of
 * one line and the test of a stored file.
 */
#include "text/checksum.h"

#include <stdio.h>
#include <string.h>

#include <string_view>

#include "text/fieldtext.h"
#include "lib/state.h"
#include "text/unitlines.h"
#include "win/dosfile.h"

namespace {

constexpr int kLineEndValue = 13;
constexpr size_t kChkLineSize =
    512;  // the test reads at most 511 characters a line
constexpr std::string_view kVersionMark = "REM ConfigVer: 1.002";
constexpr std::string_view kChkSumMark = "REM CheckSum:";
constexpr size_t kChkSumValueAt = 14;  // the sum follows "REM CheckSum: "
constexpr char kChkSumFormat[] = "%lx";

/* The sum wraps like the 32-bit sum it is; no signed overflow. */
inline void addToSum(int value) {
  sumsval = static_cast<int32_t>(static_cast<uint32_t>(sumsval) +
                                 static_cast<uint32_t>(value));
}

struct FileCloser {
  FILE *f;
  ~FileCloser() {
    if (f) fclose(f);
  }
};

}  // namespace

int FormatChkSumLine(char *buf, size_t size) {
  char hex[16];
  snprintf(hex, sizeof hex, kChkSumFormat,
           static_cast<unsigned long>(static_cast<uint32_t>(sumsval)));
  return snprintf(buf, size, "REM CheckSum: %s\n", hex);
}

namespace {

/* The sum of n characters taken as signed bytes, eight at a time: the
 * unsigned byte sum of a word less 256 for each byte with its top bit set. */
uint32_t signedByteSum(const char *p, size_t n) {
  constexpr uint64_t kLowBytes = 0x00FF00FF00FF00FFull;
  constexpr uint64_t kTopBits = 0x8080808080808080ull;
  uint32_t sum = 0;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    memcpy(&w, p + i, 8);
    uint64_t pairs =
        (w & kLowBytes) + ((w >> 8) & kLowBytes);  // four 16-bit sums
    uint32_t bytes =
        static_cast<uint32_t>((pairs * 0x0001000100010001ull) >> 48);
    uint32_t negatives = static_cast<uint32_t>(
        (((w & kTopBits) >> 7) * 0x0101010101010101ull) >> 56);
    sum += bytes - 256u * negatives;
  }
  for (; i < n; ++i)
    sum +=
        static_cast<uint32_t>(static_cast<int>(static_cast<signed char>(p[i])));
  return sum;
}

/* The sum of one line as the file test reads it (at most 511 characters,
 * an LF only at its end): as chksum, over a text that need not end in NUL. */
void addLine(std::string_view line) {
  size_t body = line.size();
  bool hasLF = body > 0 && line[body - 1] == '\n';
  if (hasLF) --body;
  size_t n = body < kChkSumMaxChars ? body : kChkSumMaxChars;
  uint32_t sum = signedByteSum(line.data(), n);
  if (hasLF && body <= kChkSumMaxChars) sum += kLineEndValue;
  addToSum(static_cast<int>(sum));
}

}  // namespace

void chksum(const char *strp) {
  if (!strp) return;
  /* The text up to its first LF or its end, as far as it can be summed:
   * an LF counts when it comes within one past the summed characters. */
  std::string_view line(strp, strnlen(strp, kChkSumMaxChars + 1));
  size_t lf = line.find('\n');
  addLine(lf == std::string_view::npos ? line : line.substr(0, lf + 1));
}

namespace {

/* The file test over its lines in turn. */
class ChkSumTest {
 public:
  ChkSumTest() { sumsval = 0; }
  void Line(std::string_view text) {
    if (StartsWithNoCase(text, kVersionMark)) versionSeen_ = true;
    if (text.substr(0, kChkSumMark.size()) == kChkSumMark) {
      chkSumSeen_ = true;
      CopyText(kept_,
               text.size() > kChkSumValueAt ? text.substr(kChkSumValueAt) : "");
    } else {
      addLine(text);
    }
  }
  int Result() const {
    char sum[16];
    int n =
        snprintf(sum, sizeof sum, kChkSumFormat,
                 static_cast<unsigned long>(static_cast<uint32_t>(sumsval)));
    if (versionSeen_ && chkSumSeen_ &&
        strncmp(kept_, sum, static_cast<size_t>(n)) != 0)
      return 0;
    return 1;
  }

 private:
  bool versionSeen_ = false;
  bool chkSumSeen_ = false;
  char kept_[kChkLineSize] = "";
};

}  // namespace

int GetChkSum(const char *nameptr) {
  sumsval = 0;
  FileCloser file{nameptr ? DosOpen(nameptr, "r") : nullptr};
  if (!file.f) return 0;
  ChkSumTest test;
  char line[kChkLineSize];
  while (fgets(line, sizeof line, file.f)) test.Line(line);
  return test.Result();
}

int GetChkSumOfText(const UnitFile &file) {
  ChkSumTest test;
  UnitFile::Lines lines = file.Walk(kChkLineSize - 1);
  std::string_view line;
  while (lines.Next(line)) test.Line(line);
  return test.Result();
}
