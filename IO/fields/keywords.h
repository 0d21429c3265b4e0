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
bool MatchToken(std::string_view keyword, Match match, std::string_view token,
                bool needDigit, int &slot);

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
      : matchOf_(matchOf), needDigit_(needDigit) {
    for (size_t i = 0; i < n; ++i) {
      if (!takes(rows[i]) || rows[i].keyword.empty()) continue;
      buckets_[bucketOf(rows[i].keyword[0])].push_back(&rows[i]);
    }
  }

  /* The first row the token matches, or null; slot as MatchToken. */
  const Row *Find(std::string_view token, int &slot) const {
    slot = -1;
    if (token.empty()) return nullptr;
    for (const Row *r : buckets_[bucketOf(token[0])]) {
      if (MatchToken(r->keyword, matchOf_(*r), token, needDigit_, slot))
        return r;
    }
    return nullptr;
  }

  /* Whether no token can match two rows, so that the order of the rows
   * decides nothing. */
  bool OrderFree() const {
    for (const auto &bucket : buckets_)
      for (size_t i = 0; i < bucket.size(); ++i)
        for (size_t j = 0; j < bucket.size(); ++j)
          if (i != j && MatchesOverlap(bucket[i]->keyword, matchOf_(*bucket[i]),
                                       bucket[j]->keyword, matchOf_(*bucket[j]),
                                       needDigit_))
            return false;
    return true;
  }

 private:
  static unsigned char bucketOf(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A')
                                  : u;
  }
  MatchOf matchOf_;
  bool needDigit_;
  std::vector<const Row *> buckets_[256];
};

}  // namespace fields

#endif /* PELLAML_FIELDS_KEYWORDS_H */
