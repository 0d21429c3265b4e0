/*
 * This header defines the one token cursor with which the readers walk the
 * lines of a unit configuration file: its delimiters (a DelimSet,
 * text/fieldtext.h) may change from one token to the next, as the file's
 * values end at different characters than its keywords. (TokenCursor in
 * fieldtext.h is the same scan with one set of delimiters.)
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

/*
 * Splits a line into tokens the way the unit reads it: each call skips the
 * delimiters it is given, takes the token up to the next of them and
 * consumes that one delimiter character.
 */
class LineTokens {
 public:
  explicit LineTokens(std::string_view line) : rest_(line) {}
  bool Next(const DelimSet &delims, std::string_view &token) {
    if (!TakeToken(rest_, token, delims)) return false;
    if (!rest_.empty()) rest_.remove_prefix(1);  // the delimiter that ended it
    return true;
  }
  bool NextKey(std::string_view &token) { return Next(kKeySet, token); }
  /* The next token ending at a blank, CR or LF. */
  bool Next(std::string_view &token) { return NextKey(token); }
  bool NextValue(std::string_view &token) { return Next(kValueSet, token); }
  /* What follows the last token and its delimiter. */
  std::string_view Rest() const { return rest_; }

  /* Keywords end at a blank, CR or LF; most values at a colon too. */
  static constexpr DelimSet kKeySet{kKeyDelims};
  static constexpr DelimSet kValueSet{kValueDelims};

 private:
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
