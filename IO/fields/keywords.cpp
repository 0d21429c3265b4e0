/*
 * This file contains the token match of the keyword index (see
 * keywords.h).
 */
#include "fields/keywords.h"

namespace fields {

bool MatchToken(std::string_view kw, Match match, std::string_view token,
                bool needDigit, int &slot) {
  slot = -1;
  switch (match) {
    case Match::Prefix:
      return KeyMatches(token, kw);
    case Match::Whole:
      return token.size() == kw.size() && KeyMatches(token, kw);
    case Match::Numbered: {
      if (!KeyMatches(token, kw)) return false;
      std::string_view rest = token.substr(kw.size());
      size_t digits = 0;
      int number = 0;
      while (digits < rest.size() && rest[digits] >= '0' &&
             rest[digits] <= '9') {
        if (number < 1000) number = number * 10 + (rest[digits] - '0');
        ++digits;
      }
      if (digits == 0) return !needDigit;
      slot = number;
      return true;
    }
    case Match::DigitAfter:
      if (!KeyMatches(token, kw) || token.size() <= kw.size()) return false;
      if (token[kw.size()] < '2' || token[kw.size()] > '9') return false;
      slot = token[kw.size()] - '0';
      return true;
  }
  return false;
}

namespace {

/* Whether a token that b (longer, beginning with a) matches, which begins
 * with b, can also match a. */
bool longerCanFollow(std::string_view a, Match ma, std::string_view b,
                     bool needDigit) {
  char next = b[a.size()];
  bool digit = next >= '0' && next <= '9';
  switch (ma) {
    case Match::Prefix:
      return true;
    case Match::Whole:
      return false;
    case Match::Numbered:
      return digit || !needDigit;
    case Match::DigitAfter:
      return next >= '2' && next <= '9';
  }
  return true;
}

}  // namespace

bool MatchesOverlap(std::string_view a, Match ma, std::string_view b, Match mb,
                    bool needDigit) {
  // Only when one keyword begins with the other can one token match both.
  if (a.size() <= b.size()) {
    if (!KeyMatches(b, a)) return false;
    if (a.size() == b.size()) return true;  // one keyword twice
    return longerCanFollow(a, ma, b, needDigit);
  }
  return MatchesOverlap(b, mb, a, ma, needDigit);
}

}  // namespace fields
