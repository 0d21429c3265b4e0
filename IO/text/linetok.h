/*
 * This header defines the one token cursor with which the readers walk the
 * lines of a unit configuration file, and its one delimiter set type: the
 * delimiters may change from one token to the next, as the file's values
 * end at different characters than its keywords; a cursor may also be
 * bound to one set for the calls that name none.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_TEXT_LINETOK_H
#define PELLAML_TEXT_LINETOK_H

#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "text/fieldtext.h"

/* Takes the next token of rest: skips delimiters, gives the run up to the
 * next delimiter, and leaves rest at that delimiter (empty at the end).
 * False when no token is left. Inline: the readers take a few tokens of
 * every line. */
template <class IsDelim>
inline bool TakeToken(std::string_view &rest, std::string_view &token,
                      const IsDelim &isDelim) {
  const char *p = rest.data();
  const char *end = p + rest.size();
  while (p != end && isDelim(*p)) ++p;
  if (p == end) {
    rest = std::string_view();
    return false;
  }
  const char *start = p;
  while (p != end && !isDelim(*p)) ++p;
  token = std::string_view(start, static_cast<size_t>(p - start));
  rest = std::string_view(p, static_cast<size_t>(end - p));
  return true;
}

/* A set of delimiter characters, tested by table: every token cursor of
 * the readers splits its lines at one of these, so the test stays one
 * load. Made once (constexpr), not per token. */
class DelimSet {
 public:
  constexpr explicit DelimSet(std::string_view chars) : in_{} {
    for (char c : chars) in_[static_cast<unsigned char>(c)] = true;
  }
  constexpr bool operator()(char c) const {
    return in_[static_cast<unsigned char>(c)];
  }

 private:
  bool in_[256];
};

/*
 * Splits a line into tokens the way the unit reads it: each call skips the
 * delimiters it is given, takes the token up to the next of them and
 * consumes that one delimiter character. Empty tokens are skipped.
 */
class LineTokens {
 public:
  /* Keywords end at a blank, CR or LF; most values at a colon too. */
  static constexpr DelimSet kKeySet{" \r\n"};
  static constexpr DelimSet kValueSet{": \r\n"};

  /* The calls that name no delimiters split at fixed; it outlives the
   * cursor (a constant, as the readers keep them). */
  explicit LineTokens(std::string_view line, const DelimSet &fixed = kKeySet)
      : rest_(line), fixed_(&fixed) {}
  bool Next(const DelimSet &delims, std::string_view &token) {
    if (!TakeToken(rest_, token, delims)) return false;
    if (!rest_.empty()) rest_.remove_prefix(1);  // the delimiter that ended it
    return true;
  }
  /* The next token ending at one of the cursor's fixed delimiters. */
  bool Next(std::string_view &token) { return Next(*fixed_, token); }
  bool NextKey(std::string_view &token) { return Next(kKeySet, token); }
  bool NextValue(std::string_view &token) { return Next(kValueSet, token); }
  /* What follows the last token and its delimiter. */
  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
  const DelimSet *fixed_;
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
