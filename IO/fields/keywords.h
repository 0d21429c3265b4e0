/*
 * This header defines the keyword index of the field catalogue: the rows
 * of one family that one kind of line reads, grouped by the first letter
 * of their keyword in catalogue order, and the match of a token against
 * them (Match in rules.h). A token can only match a keyword that begins
 * with its own first letter, so the first match is the same as over the
 * rows in order.
 *
 * The order matters only where one keyword is a prefix of another that
 * the same token can match; OrderFree says whether a set of rows has no
 * such pair, so that a test can hold a family to it.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_FIELDS_KEYWORDS_H
#define PELLAML_FIELDS_KEYWORDS_H

#include <stddef.h>
#include <stdint.h>

#include <string_view>
#include <vector>

#include "fields/rules.h"
#include "text/fieldtext.h"

namespace fields {

/*
 * Whether the token matches the keyword; slot := the number of a numbered
 * keyword (-1 when none follows), else -1. needDigit: a numbered keyword
 * matches only with its number.
 */
inline bool MatchToken(std::string_view keyword, Match match,
                       std::string_view token, bool needDigit, int &slot);

/* Whether a token exists that matches both keywords (a before b). */
bool MatchesOverlap(std::string_view a, Match ma, std::string_view b, Match mb,
                    bool needDigit);

/* Row: a catalogue row; MatchOf(row) the match of the kind indexed. */
template <class Row>
class KeywordIndex {
 public:
  using MatchOf = Match (*)(const Row &);

  /* The rows of rows[0..n) for which MatchOf gives a match, in order. */
  KeywordIndex(const Row *rows, size_t n, bool (*takes)(const Row &),
               MatchOf matchOf, bool needDigit)
      : needDigit_(needDigit) {
    for (size_t i = 0; i < n; ++i) {
      if (!takes(rows[i]) || rows[i].keyword.empty()) continue;
      unsigned char b = bucketOf(rows[i].keyword[0]);
      buckets_[b].push_back(Entry{&rows[i], rows[i].keyword, matchOf(rows[i])});
      for (unsigned char c : {b, lowerOf(b)})
        first_[c >> 6] |= uint64_t(1) << (c & 63);
    }
  }

  /* The first row the token matches, or null; slot as MatchToken. */
  const Row *Find(std::string_view token, int &slot) const {
    slot = -1;
    if (token.empty()) return nullptr;
    for (const Entry &e : buckets_[bucketOf(token[0])]) {
      if (MatchToken(e.keyword, e.match, token, needDigit_, slot)) return e.row;
    }
    return nullptr;
  }

  /* Whether some row's keyword begins with the letter (any case). */
  bool HasFirstLetter(char c) const {
    unsigned char u = static_cast<unsigned char>(c);
    return (first_[u >> 6] >> (u & 63)) & 1u;
  }

  /* Whether no token can match two rows, so that the order of the rows
   * decides nothing. */
  bool OrderFree() const {
    for (const auto &bucket : buckets_)
      for (size_t i = 0; i < bucket.size(); ++i)
        for (size_t j = 0; j < bucket.size(); ++j)
          if (i != j &&
              MatchesOverlap(bucket[i].keyword, bucket[i].match,
                             bucket[j].keyword, bucket[j].match, needDigit_))
            return false;
    return true;
  }

 private:
  static unsigned char bucketOf(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A')
                                  : u;
  }
  struct Entry {
    const Row *row;
    std::string_view keyword;
    Match match;
  };
  static unsigned char lowerOf(unsigned char u) {
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a')
                                  : u;
  }
  bool needDigit_;
  uint64_t first_[4] = {0, 0, 0, 0};  // the first letters, both cases
  std::vector<Entry> buckets_[256];
};

/* ---- Inline: every line of a unit file looks up its keywords ---------- */

inline bool MatchToken(std::string_view kw, Match match, std::string_view token,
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
    case Match::DigitFrom1:
      if (!KeyMatches(token, kw) || token.size() <= kw.size()) return false;
      if (token[kw.size()] < '1' || token[kw.size()] > '9') return false;
      slot = token[kw.size()] - '0';
      return true;
  }
  return false;
}

}  // namespace fields

#endif /* PELLAML_FIELDS_KEYWORDS_H */
