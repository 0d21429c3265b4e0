/*
 * This file contains the X.25 pass-through family of the field catalogue
 * (see x25_fields.h): the rows of its two remark lines and of the older
 * kind's port-line keywords, their indexes and reads.
 */
#include "fields/x25_fields.h"

#include <stddef.h>

#include "names/names.h"
#include "text/fieldtext.h"

namespace fields {

namespace {

// Ties X.25 pass-through keywords and line positions to record fields through constant row tables,
// so that reading and writing work from the same description. For the older kind, a line's role
// selects an index, the row found there is resolved to an address inside the entry, and the row's
// rule converts the text into it. Writing goes the other way, from a row that has a written form
// back to text. Rows hold offsets, not pointers, so one table serves every entry.
#define X(f) FIELD_OF_RECORD(TX25PassEntry, f)
// These offsets count from the start of a hunt member, not of the entry, so a row using them for
// older lines must have member set.
#define H(f) FIELD_OF_RECORD(THuntGroupMember, f)

/* Every absent text of these lines is written "0". */
constexpr PosWritten WText() {
  // The qualifier is needed: an unqualified call would find only this function, which takes no
  // argument.
  return fields::WText("0");
}
constexpr PosWritten WName() {
  return fields::WName("0");
}

// Row order is the token order on the line, so moving a row changes the file format.
const PosRow kPassRows[] = {
    {"FrLanPort", X(FrLanPort), ReadAs(Rule::Copy), nullptr, X(FrLanPort),
     WText()},
    // A destination "0" reads back as "0".
    {"destname", X(destname), ReadAs(Rule::Copy), nullptr, X(destname),
     WName()},
    {"ssap", X(ssap), ReadAs(Rule::Hex8), nullptr, X(ssap), WNum(Value::Hex2)},
    {"dlci", X(dlci), ReadAs(Rule::Dec), nullptr, X(dlci),
     WNum(Value::Unsigned)},
    {"farDTEName", X(farDTEName), ZeroIsNone(), "None", X(farDTEName), WName()},
    {"dsap", X(dsap), ReadAs(Rule::Hex8), nullptr, X(dsap), WNum(Value::Hex2)},
};

const PosRow kHuntRows[] = {
    {"X25Port", H(X25Port), ReadAs(Rule::Copy), nullptr, H(X25Port), WText()},
    {"DTEName", H(DTEName), ZeroIsNone(), nullptr, H(DTEName), WName()},
};

// Indexed by the value of X25Line, so Pass must stay first and Hunt second.
const PosLine kLines[] = {
    Line("REM X25PMAP", "REM X25PMAP:", kPassRows),
    Line("REM X25PHUNT", "REM X25PHUNT:", kHuntRows),
};

/* ---- Older kind ----------------------------------------------------------- */

constexpr uint8_t kX25Cu = kX25Fcu | kX25Lcu;
constexpr uint8_t kX25Any = kX25Cu | kX25Xcu;

constexpr X25OlderRow Older(std::string_view keyword, uint8_t roles,
                            bool member, FieldRef field, Rule rule,
                            X25Special fn = nullptr) {
  return X25OlderRow{keyword, roles, member,     field,
                     rule,    fn,    FieldRef{}, Written{}};
}
// Works on a copy of the row, so calls can nest inside the constant table below.
constexpr X25OlderRow Writes(X25OlderRow r, FieldRef from, Value v) {
  r.staged = from;
  r.written = Written{v, kCfgPair};
  return r;
}

// POR and RMA each have two rows, kept apart by roles that share no bit (3 and 4), so no
// single-role index holds both. SRA reads in every role and goes to the entry even from an XCU
// line.
const X25OlderRow kOlderRows[] = {
    Writes(Older("POR", kX25Cu, false, X(FrLanPort), Rule::Special,
                 x25PortNameRule),
           X(FrLanPort), Value::Text),
    Older("POR", kX25Xcu, true, H(X25Port), Rule::Special, x25PortNameRule),
    Older("RMA", kX25Cu, false, X(destname), Rule::AddrName),
    Older("RMA", kX25Xcu, true, H(DTEName), Rule::AddrName),
    Writes(Older("SSA", kX25Cu, false, X(ssap), Rule::Hex8), X(ssap),
           Value::Hex2),
    Writes(Older("RSA", kX25Cu, false, X(dsap), Rule::Hex8), X(dsap),
           Value::Hex2),
    Writes(Older("SDL", kX25Fcu, false, X(dlci), Rule::Dec), X(dlci),
           Value::Unsigned),
    Writes(Older("PSD", kX25Fcu, false, X(dlci), Rule::Dec), X(dlci),
           Value::Unsigned),
    Older("SRA", kX25Any, false, X(farDTEName), Rule::Special, x25FarDteRule),
};

#undef X
#undef H

constexpr size_t kOlderCount = sizeof kOlderRows / sizeof kOlderRows[0];

Match prefixMatch(const X25OlderRow &) {
  return Match::Prefix;
}

template <uint8_t Role>
bool takesRole(const X25OlderRow &r) {
  return (r.roles & Role) != 0;
}

// Each role gets its own static index, built on the first call and kept, so the returned reference
// stays valid.
template <uint8_t Role>
const KeywordIndex<X25OlderRow> &roleIndex() {
  static const KeywordIndex<X25OlderRow> index(
      kOlderRows, kOlderCount, takesRole<Role>, prefixMatch, false);
  return index;
}

/* The field a row reads into: the entry's, or the first member's among
 * the older kind's whose field is still empty (null: none left). */
char *TargetOf(const X25OlderRow &row, TX25PassEntry *e) {
  if (!row.member) return reinterpret_cast<char *>(e) + row.field.offset;
  // Port and name search separately, so they pair up by order of arrival: with X25Port set in
  // members 0 and 1, the next port goes to member 2.
  for (unsigned m = 0; m < kX25OlderMembers; ++m) {
    char *field = reinterpret_cast<char *>(&e->huntGroup[m]) + row.field.offset;
    // A zero first byte marks a free slot, so the members must be cleared before the first line is
    // read.
    if (!field[0]) return field;
  }
  return nullptr;
}

}  // namespace

const PosLine &X25RemarkLine(X25Line line) {
  return kLines[static_cast<size_t>(line)];
}

const X25OlderRow *X25OlderRows(size_t &count) {
  count = kOlderCount;
  return kOlderRows;
}

// Takes one role bit at a time. A combined value such as kX25Cu (3) falls to the default, whose
// index is empty because no role masked with 0 is nonzero.
const KeywordIndex<X25OlderRow> &X25OlderIndex(uint8_t role) {
  switch (role) {
    case kX25Fcu:
      return roleIndex<kX25Fcu>();
    case kX25Lcu:
      return roleIndex<kX25Lcu>();
    case kX25Xcu:
      return roleIndex<kX25Xcu>();
    default:
      return roleIndex<0>();
  }
}

void ApplyX25Older(const X25OlderRow &row, const X25Value &in) {
  char *field = in.entry ? TargetOf(row, in.entry) : nullptr;
  // A pair with no entry, or one for a ninth member, is dropped silently.
  if (!field) return;
  switch (row.rule) {
    case Rule::Special:
      if (row.special) row.special(row, field, in);
      break;
    case Rule::AddrName: {
      char addr[80];
      // The value is a view that need not end in a null, so it is copied, cut to the buffer,
      // before being passed on as a C string.
      CopyText(addr, in.value);
      AddrToName(addr, in.protocol ? in.protocol : "", field, row.field.width);
      break;
    }
    default:
      ApplyValue(ValueRule{row.rule}, field, row.field.width, in.value);
      break;
  }
}

// Rows without a written form are skipped, so "RMA" gives null although two rows read it.
const X25OlderRow *FindWrittenX25Row(std::string_view keyword) {
  for (const X25OlderRow &r : kOlderRows)
    if (r.written.lines && r.keyword == keyword) return &r;
  return nullptr;
}

// Expects a row that went through Writes, since staged is left empty in the others.
void FormatX25Written(const X25OlderRow &row, const TX25PassEntry &e, char *out,
                      size_t size) {
  const char *field = reinterpret_cast<const char *>(&e) + row.staged.offset;
  // A failed format leaves an empty string, and a zero size keeps even that byte from being
  // written.
  if (!FormatValue(row.written, field, row.staged.width, out, size) && size)
    out[0] = '\0';
}

}  // namespace fields
