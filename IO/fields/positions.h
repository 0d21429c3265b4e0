/*
 * This header defines the positional remark lines of the field catalogue:
 * the current kind's map-entry and X.25 pass-through remarks ("REM
 * SOURCEMAP:", "REM X25PMAP:", ...) carry their values as blank-separated
 * tokens in a fixed order, one row per position. A row says the record
 * field it reads, how its token is read (a rule of rules.h, the tokens that
 * mark an absent value and what such a mark reads as), the value the line
 * sets before its tokens are read, the member of the view the writer
 * writes there and its written form with the mark of an absent value.
 *
 * A reader splits these lines at blanks, so no position is ever written
 * empty: an empty text (for a name also "None") writes its absent mark.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_FIELDS_POSITIONS_H
#define PELLAML_FIELDS_POSITIONS_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <string_view>

#include "fields/rules.h"

namespace fields {

struct PosRow;

/* A named rule of a position: record is the record read. */
typedef void (*PosSpecial)(const PosRow &row, char *record,
                           std::string_view token);

/* The tokens that stand for an absent value. */
enum class Marks : uint8_t {
  None,   // none: every token is a value
  Zero,   // "0"
  Empty,  // "0", and any token beginning "-1"
};
bool IsMark(Marks m, std::string_view token);

/* How a position's token is read: a mark does what missing says, any
 * other token is read by rule (Copy, Dec, Hex8, or Special). */
struct PosRead {
  Rule rule = Rule::None;
  PosSpecial special = nullptr;
  Marks marks = Marks::None;
  Missing missing = Missing::Unchanged;
  const char *missText = nullptr;  // Missing::Text
  int32_t missNumber = 0;          // Missing::Number
};

/* How a position is written: value Text, Dec, Unsigned or Hex2; a text
 * that is empty (a name: empty or "None", any case) writes absent. */
struct PosWritten {
  Value value = Value::None;
  bool name = false;
  const char *absent = nullptr;
};

/* The reads and written forms the families' rows share: a token read by
 * rule, whose marks do what miss says (with text or number); a name whose
 * "0" reads as "None"; a text, a name or a number written, with the mark
 * an absent text or name writes. */
constexpr PosRead ReadAs(Rule r, Marks m = Marks::None,
                         Missing miss = Missing::Unchanged,
                         const char *text = nullptr, int32_t number = 0) {
  return PosRead{.rule = r,
                 .marks = m,
                 .missing = miss,
                 .missText = text,
                 .missNumber = number};
}
constexpr PosRead ZeroIsNone() {
  return ReadAs(Rule::Copy, Marks::Zero, Missing::Text, "None");
}
constexpr PosWritten WText(const char *absent) {
  return PosWritten{Value::Text, false, absent};
}
constexpr PosWritten WName(const char *absent) {
  return PosWritten{Value::Text, true, absent};
}
constexpr PosWritten WNum(Value v) {
  return PosWritten{v, false, nullptr};
}

struct PosRow {
  const char *name;  // the record field's name, for tests and traces
  FieldRef field;    // in the record read
  PosRead read;
  const char *init;  // set as the line opens (null: left as it is)
  FieldRef staged;   // in the writer's view of the record
  PosWritten written;
};

/* The rows of one positional line: its mark (what a line begins with, any
 * case), its written head and its rows in position order. */
struct PosLine {
  std::string_view mark;  // "REM SOURCEMAP"
  const char *head;       // "REM SOURCEMAP:"
  const PosRow *rows;
  size_t count;
};

template <size_t N>
constexpr PosLine Line(std::string_view mark, const char *head,
                       const PosRow (&rows)[N]) {
  return PosLine{mark, head, rows, N};
}

/* The field of a row in record; null for none. */
char *PosField(const PosRow &row, void *record);

/* Reads one token into the row's field. */
void ReadPosition(const PosRow &row, void *record, std::string_view token);

/* Reads a line: the line's defaults first, then its blank-separated token
 * i + 2 (after "REM" and the key) into row i, as far as the tokens go. */
void ReadPositionalLine(const PosLine &line, void *record,
                        std::string_view text);

/* The row's value, as written, from view (the writer's view of the
 * record) into out (size bytes, always terminated). */
void FormatPosition(const PosRow &row, const void *view, char *out,
                    size_t size);

/* The positions of a line as written after its head: " v1 v2 ...". */
std::string PositionsText(const PosLine &line, const void *view);

}  // namespace fields

#endif /* PELLAML_FIELDS_POSITIONS_H */
