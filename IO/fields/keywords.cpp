/*
 * This file contains the token match of the keyword index (see
 * keywords.h).
 */
#include "fields/keywords.h"

namespace fields {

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
    case Match::DigitFrom1:
      return next >= '1' && next <= '9';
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
