/*
 * This header defines the text helpers that every reader of the unit
 * configuration file uses to take a line apart and to put its values into
 * the records: bounded copies into fixed-width fields, the library's own
 * 16-bit number conversions, keyword matching, the remark-line split and
 * the value rules shared by the readers ("0 = empty", YES, 1 flag, no
 * leading zeros). Lines are split into tokens by text/linetok.h.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_TEXT_FIELDTEXT_H
#define PELLAML_TEXT_FIELDTEXT_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <string_view>

/* Copies src into dst[size], cut to size-1 characters, always terminated. */
void CopyText(char *dst, size_t size, std::string_view src);

template <size_t N>
inline void CopyText(char (&dst)[N], std::string_view src) {
  CopyText(dst, N, src);
}

/* "0" and "0.0.0.0" are the empty value of many text fields. */
bool IsZeroValue(std::string_view value);

/* As CopyText, but the value "0" or "0.0.0.0" gives the empty text. */
template <size_t N>
inline void CopyTextZeroEmpty(char (&dst)[N], std::string_view value) {
  CopyText(dst, N, IsZeroValue(value) ? std::string_view() : value);
}

/* The value without its leading '0' characters ("0" gives ""). */
std::string_view NoLeadingZeros(std::string_view value);

/*
 * Decimal and hexadecimal numbers as the unit files hold them: leading
 * blanks and a sign are accepted, digits are taken up to the first other
 * character, no digit gives 0. The result wraps to 16 bits; callers keep
 * the width of their field (an 8-bit field the low 8 bits).
 */
int16_t Atoi16(std::string_view text);
int16_t Htoi16(std::string_view text);

/* 1 when the value begins with "YES" in any case, else 0. */
int16_t YesFlag(std::string_view value);
/* 1 when the value begins with "1", else 0. */
int16_t OneFlag(std::string_view value);

/* Whether text begins with prefix, compared case-insensitively (ASCII
 * letters only). Inline: every reader tests each line with it. */
inline bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char a = text[i], b = prefix[i];
    if (a == b) continue;
    char la = (a >= 'A' && a <= 'Z') ? static_cast<char>(a - 'A' + 'a') : a;
    char lb = (b >= 'A' && b <= 'Z') ? static_cast<char>(b - 'A' + 'a') : b;
    if (la != lb) return false;
  }
  return true;
}

/* The text with its ASCII letters in lower case: the key under which a
 * case-insensitive index keeps a text. */
inline std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char &c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

/* A key or keyword token matches a keyword when it begins with it,
 * compared case-insensitively over the keyword's length. */
inline bool KeyMatches(std::string_view key, std::string_view keyword) {
  return StartsWithNoCase(key, keyword);
}

/* The text without one trailing LF, when it has one. */
std::string_view StripLF(std::string_view text);

/*
 * A remark line ("REM" in its first three characters, any case) split at
 * blanks and colons: the key is the second token, the value the third
 * (which ends at a blank, colon, CR or LF).
 */
struct RemarkParts {
  bool hasKey = false;
  bool hasValue = false;
  std::string_view key;
  std::string_view value;
};
inline bool IsRemarkLine(std::string_view line) {
  return StartsWithNoCase(line, "REM");
}
RemarkParts SplitRemark(std::string_view line);

/* Whether the line begins "CFG" in any case. */
inline bool IsCfgLine(std::string_view line) {
  return StartsWithNoCase(line, "CFG");
}

#endif /* PELLAML_TEXT_FIELDTEXT_H */
