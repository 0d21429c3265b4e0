/*
 * This header defines the rule vocabulary of the field catalogue: how a
 * keyword's value read from a unit file sets its record field (Rule), what
 * a keyword without a value does (Missing), how a token is matched against
 * a keyword (Match), where a field lies (FieldRef), the one number store
 * every reader uses, and the written form of a field (Written) from which a
 * writer formats a keyword's value.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_FIELDS_RULES_H
#define PELLAML_FIELDS_RULES_H

#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "fields/valtables.h"
#include "text/fieldtext.h"

namespace fields {

/* How a value sets its field. */
enum class Rule : uint8_t {
  None,       // the keyword is not read by this kind of file
  Copy,       // the value
  CopyZero,   // the value; "0" and "0.0.0.0" give ""
  Yes,        // 1 when the value begins "YES" (any case), else 0
  One,        // 1 when the value begins "1", else 0
  Dec,        // decimal, kept in the field's width
  Hex,        // hexadecimal, kept in the field's width
  Hex8,       // hexadecimal, its low 8 bits
  Table,      // the canonical form of a value table
  TableZero,  // as Table; "" when the value or the text stored is a zero value
  TableZeroOfText,  // as Table; "" when the canonical form is a zero value
  Lookup,           // the out text of a pair table
  NoLeadingZeros,   // without leading '0' characters
  AddrName,         // the name of the address (AddrToName, frame relay)
  Special,          // a named function of its own
};

/* What a keyword without a value does to its field. */
enum class Missing : uint8_t { Unchanged, Empty, Text, Number };

/* How a token matches a keyword (case-insensitively). */
enum class Match : uint8_t {
  Prefix,      // the token begins with the keyword
  Whole,       // the token is the keyword
  Numbered,    // the keyword, then a number: the slot (none: slot -1)
  DigitAfter,  // the keyword, then a digit 2 to 9: the slot
  DigitFrom1,  // the keyword, then a digit 1 to 9 (the slot: that digit)
};

/* Which block a field lies in: the record read, or the unit context
 * (lib/state.h) that the unit reader keeps for the readers after it. */
enum class Where : uint8_t { Record, Context };

/* A field: its offset and width in its block. Width 0: no field of its
 * own (a special rule knows where it writes). A numbered keyword's field
 * is one of an array: slot n lies n * stride bytes after the offset. */
struct FieldRef {
  uint16_t offset = 0;
  uint16_t width = 0;
  Where where = Where::Record;
  uint16_t stride = 0;
};

/* The FieldRef of an offset and width (and the stride of a slot field). */
constexpr FieldRef FieldAt(size_t offset, size_t width,
                           Where where = Where::Record, size_t stride = 0) {
  return FieldRef{static_cast<uint16_t>(offset), static_cast<uint16_t>(width),
                  where, static_cast<uint16_t>(stride)};
}

}  // namespace fields

/* The FieldRef of member f of Rec (f may name a member of a member);
 * a further argument names the block (Where::Context). */
#define FIELD_OF_RECORD(Rec, f, ...)                                         \
  ::fields::FieldAt(offsetof(Rec, f), sizeof(static_cast<Rec *>(nullptr)->f) \
                                          __VA_OPT__(, ) __VA_ARGS__)

namespace fields {

/*
 * The one number store: value taken as 16 bits, stored little-endian in
 * the field's width; a 1-byte field keeps the low 8 bits, a 4-byte field
 * the 16 bits zero-extended.
 */
void StoreNumber(char *field, size_t width, int32_t value);

/* What a value set by rule, table and pairs does to the field (rules
 * Copy to NoLeadingZeros; AddrName and Special are the callers'). */
struct ValueRule {
  Rule rule = Rule::None;
  const char *const *table = nullptr;  // Table, TableZero, TableZeroOfText
  const translate *pairs = nullptr;    // Lookup
};
void ApplyValue(const ValueRule &r, char *field, size_t width,
                std::string_view value);
/* Missing::Text writes text, Missing::Number number. */
void ApplyMissing(Missing m, char *field, size_t width, const char *text,
                  int32_t number);

/*
 * What the keyword reads of the unit, port and PU families share. Read is
 * the family's read (derived from KeywordRead<Read, Special>), Special its
 * named-rule function: the rule with its value table, pair table or named
 * function, the match, and the text or number a missing value writes.
 * The families act on a missing value differently: the unit and port reads
 * take one action (MissingRead), the PU remarks two of their own.
 */
template <class Read, class Special>
struct KeywordRead {
  using SpecialFn = Special;

  Rule rule = Rule::None;
  Match match = Match::Prefix;
  const char *const *table = nullptr;  // Table, TableZero, TableZeroOfText
  const translate *pairs = nullptr;    // Lookup
  Special special = nullptr;           // Special
  const char *missText = nullptr;      // what Missing::Text writes
  int32_t missNumber = 0;              // what Missing::Number writes

  constexpr Read Whole() const { return matching(Match::Whole); }
  constexpr Read Numbered() const { return matching(Match::Numbered); }
  constexpr Read DigitAfter() const { return matching(Match::DigitAfter); }
  constexpr Read DigitFrom1() const { return matching(Match::DigitFrom1); }

 private:
  constexpr Read matching(Match m) const {
    Read k = static_cast<const Read &>(*this);
    k.match = m;
    return k;
  }
};

/* A read whose missing value takes one action: leaves the field, empties
 * it, or writes a text or a number. */
template <class Read, class Special>
struct MissingRead : KeywordRead<Read, Special> {
  Missing missing = Missing::Unchanged;

  constexpr Read Empty() const { return missingAs(Missing::Empty); }
  constexpr Read Text(const char *t) const {
    Read k = missingAs(Missing::Text);
    k.missText = t;
    return k;
  }
  constexpr Read Number(int32_t n) const {
    Read k = missingAs(Missing::Number);
    k.missNumber = n;
    return k;
  }

 private:
  constexpr Read missingAs(Missing m) const {
    Read k = static_cast<const Read &>(*this);
    k.missing = m;
    return k;
  }
};

/* The builder of a family's reads: by a rule, a named function, a value
 * table (with its rule, Table unless given) or a pair table (Lookup). Each
 * family gives it the names its rows use. */
template <class Read>
struct ReadOf {
  constexpr Read operator()(Rule r) const {
    Read k;
    k.rule = r;
    return k;
  }
  constexpr Read operator()(typename Read::SpecialFn fn) const {
    Read k;
    k.rule = Rule::Special;
    k.special = fn;
    return k;
  }
  constexpr Read operator()(const char *const *table,
                            Rule r = Rule::Table) const {
    Read k;
    k.rule = r;
    k.table = table;
    return k;
  }
  constexpr Read operator()(const translate *pairs) const {
    Read k;
    k.rule = Rule::Lookup;
    k.pairs = pairs;
    return k;
  }
};

/* A field's default, as every family's rows give it: none, a text or a
 * number; Target, the unit's bridging target, a port text and a DLCI. */
struct Default {
  enum class Kind : uint8_t { None, Text, Number, Target };
  Kind kind = Kind::None;
  const char *text = nullptr;
  int32_t number = 0;
};
/* Sets a Text or Number default into the field (others: the caller's);
 * inline, as the defaults are set for every row of every record read. */
inline void ApplyDefault(const Default &d, char *field, size_t width) {
  if (d.kind == Default::Kind::Text)
    CopyText(field, width, d.text);
  else if (d.kind == Default::Kind::Number)
    StoreNumber(field, width, d.number);
}

/*
 * The written form of a field: how its value is formatted and on which
 * lines of the current kind it is written. A writer builds a line from the
 * row's keyword and FormatValue; the gates (release, model) stay in the
 * writer.
 *   Text      %s, the text as stored
 *   Dec       %d, signed 16-bit
 *   Unsigned  %u, unsigned 16-bit
 *   Long      %lu, unsigned 32-bit
 *   Hex       %X, upper case without leading zeros
 *   Flag      "YES" when non-zero, else "NO"
 *   Dec2      %2.2d, signed 16-bit, at least two digits
 *   Times20   a text timer: its decimal value times 20, as %d of 16 bits
 *   Hex2      %2.2X of the low 8 bits
 * Lines (bits): kRemColon "REM <keyword>: <value>" (the remark header),
 * kRemPair "REM <keyword> <value>", kCfgPair " <keyword> <value>" behind a
 * command line's head (left out when a text is empty), kOwnLine
 * "CFG <keyword> <value>" on a line of its own.
 */
enum class Value : uint8_t {
  None,
  Text,
  Dec,
  Unsigned,
  Long,
  Hex,
  Flag,
  Dec2,
  Times20,
  Hex2,
};
enum WrittenLines : uint8_t {
  kNotWritten = 0,
  kRemColon = 1,
  kRemPair = 2,
  kCfgPair = 4,
  kOwnLine = 8,
};
struct Written {
  Value value = Value::None;
  uint8_t lines = kNotWritten;
};

/* The field's value in its written form into out (size bytes, always
 * terminated); false for Value::None. */
bool FormatValue(const Written &w, const char *field, size_t width, char *out,
                 size_t size);

}  // namespace fields

#endif /* PELLAML_FIELDS_RULES_H */
