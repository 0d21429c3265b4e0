/*
 * This file contains the text helpers of the unit configuration readers
 * (see fieldtext.h).
 */
#include "text/fieldtext.h"

#include "text/linetok.h"

#include <string.h>

namespace {

// Turns pieces of a configuration line into field values: bounded text, 16-bit numbers and 0/1
// flags. Both number conversions strip blanks and a sign first, accumulate the digits unsigned and
// pass the result through wrap16. Nothing here reports an error: malformed input yields a shorter
// text, 0 or an unset flag.
inline char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

inline int hexDigit(char c) {
  if (isDigit(c)) return c - '0';
  c = lowerAscii(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

/* Skips leading blanks and a sign; returns the sign. */
int skipBlanksAndSign(std::string_view &text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  int sign = 1;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') sign = -1;
    ++i;
  }
  text.remove_prefix(i);
  return sign;
}

// Negates in unsigned arithmetic and keeps the low 16 bits, so out-of-range input wraps instead of
// saturating: "40000" becomes -25536 and "-40000" becomes 25536.
int16_t wrap16(uint32_t value, int sign) {
  uint16_t bits = static_cast<uint16_t>(sign < 0 ? 0u - value : value);
  return static_cast<int16_t>(bits);
}

}  // namespace

void CopyText(char *dst, size_t size, std::string_view src) {
  if (!dst || size == 0) return;
  size_t n = src.size() < size - 1 ? src.size() : size - 1;
  // memmove allows src to lie inside dst; the test skips an empty view, whose data pointer may be
  // null.
  if (n) memmove(dst, src.data(), n);
  dst[n] = '\0';
}

bool IsZeroValue(std::string_view value) {
  return value == "0" || value == "0.0.0.0";
}

std::string_view NoLeadingZeros(std::string_view value) {
  size_t i = 0;
  while (i < value.size() && value[i] == '0') ++i;
  return value.substr(i);
}

int16_t Atoi16(std::string_view text) {
  int sign = skipBlanksAndSign(text);
  uint32_t value = 0;
  for (char c : text) {
    if (!isDigit(c)) break;
    value = value * 10u + static_cast<uint32_t>(c - '0');
  }
  return wrap16(value, sign);
}

int16_t Htoi16(std::string_view text) {
  int sign = skipBlanksAndSign(text);
  uint32_t value = 0;
  for (char c : text) {
    int d = hexDigit(c);
    // The first non-hex character ends the number, so "0x1F" gives 0: the scan stops at the x.
    if (d < 0) break;
    value = value * 16u + static_cast<uint32_t>(d);
  }
  return wrap16(value, sign);
}

int16_t YesFlag(std::string_view value) {
  return StartsWithNoCase(value, "YES") ? 1 : 0;
}

int16_t OneFlag(std::string_view value) {
  return (!value.empty() && value[0] == '1') ? 1 : 0;
}

std::string_view StripLF(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  return text;
}

// For "REM CheckSum: 1a2b" the key is "CheckSum" and the value "1a2b"; both are views into line,
// whose text must outlive them.
RemarkParts SplitRemark(std::string_view line) {
  RemarkParts parts;
  // A remark's words end at a blank, colon, CR or LF, as most values do.
  LineTokens cursor(line, LineTokens::kValueSet);
  std::string_view token;
  if (!cursor.Next(token)) return parts;  // "REM"
  if (!cursor.Next(token)) return parts;
  parts.hasKey = true;
  parts.key = token;
  if (cursor.Next(token)) {
    parts.hasValue = true;
    parts.value = token;
  }
  return parts;
}
