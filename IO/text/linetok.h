/*
 * This header defines the token cursor with which the readers of the
 * older kind and the port reader walk the lines of a unit configuration
 * file: its delimiters may change from one token to the next, as the
 * file's values end at different characters than its keywords.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_TEXT_LINETOK_H
#define PELLAML_TEXT_LINETOK_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include <string_view>
#include <vector>

#include "text/fieldtext.h"

/* Delimiters of keywords and of most values. */
inline constexpr std::string_view kKeyDelims = " \r\n";
inline constexpr std::string_view kValueDelims = ": \r\n";

/* The delimiters as a set for LineTokens::Next; every delimiter of the
 * file is a character below 64, one bit each. */
consteval uint64_t DelimSet(std::string_view delims) {
  uint64_t set = 0;
  for (char c : delims) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 64) throw "a delimiter set holds characters below 64 only";
    set |= uint64_t(1) << u;
  }
  return set;
}

/*
 * Splits a line into tokens the way the unit reads it: each call skips the
 * delimiters it is given, takes the token up to the next of them and
 * consumes that one delimiter character.
 */
class LineTokens {
 public:
  explicit LineTokens(std::string_view line) : rest_(line) {}
  bool Next(std::string_view delims, std::string_view &token) {
    uint64_t set = 0;
    for (char c : delims) {
      unsigned char u = static_cast<unsigned char>(c);
      if (u >= 64) return nextAny(delims, token);
      set |= uint64_t(1) << u;
    }
    return Next(set, token);
  }
  /* As Next, with the delimiters as a set of characters below 64 (DelimSet). */
  bool Next(uint64_t set, std::string_view &token) {
    auto isDelim = [set](char c) {
      unsigned char u = static_cast<unsigned char>(c);
      return u < 64 && ((set >> u) & 1u);
    };
    if (!TakeToken(rest_, token, isDelim)) return false;
    if (!rest_.empty()) rest_.remove_prefix(1);  // the delimiter that ended it
    return true;
  }
  bool NextKey(std::string_view &token) {
    return Next(DelimSet(kKeyDelims), token);
  }
  bool NextValue(std::string_view &token) {
    return Next(DelimSet(kValueDelims), token);
  }
  /* What follows the last token and its delimiter. */
  std::string_view Rest() const { return rest_; }

 private:
  bool nextAny(std::string_view delims, std::string_view &token) {
    size_t start = rest_.find_first_not_of(delims);
    if (start == std::string_view::npos) {
      rest_ = std::string_view();
      return false;
    }
    size_t end = rest_.find_first_of(delims, start);
    if (end == std::string_view::npos) {
      token = rest_.substr(start);
      rest_ = std::string_view();
    } else {
      token = rest_.substr(start, end - start);
      rest_.remove_prefix(end + 1);
    }
    return true;
  }
  std::string_view rest_;
};

/* Whether a equals b, ignoring case. */
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithNoCase(a, b);
}

/* The value split at its first comma: the text before it (all of it when
 * there is none) and the decimal number after it (0 when there is none).
 * Never looks past the value. */
struct CommaPair {
  std::string_view first;
  int16_t number;
  bool hasComma;
};
CommaPair SplitAtComma(std::string_view value);

#endif /* PELLAML_TEXT_LINETOK_H */
