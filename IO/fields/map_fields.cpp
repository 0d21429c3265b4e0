/*
 * This file contains the map-entry family of the field catalogue (see
 * map_fields.h): the rows of the three remark lines and of the older
 * kind's port-line keywords, their index and reads.
 */
#include "fields/map_fields.h"

#include <stddef.h>

#include "fields/valtables.h"
#include "text/fieldtext.h"

namespace fields {

namespace {

// Offsets in the tables below count from the record named here, so an E field belongs to a
// MapEntry and must not be used with the writer's view.
#define E(f) FIELD_OF_RECORD(MapEntry, f)
#define V(f) FIELD_OF_RECORD(MapRemarkView, f)
// Goes through the view's row member, so its offset counts from MapRemarkView just as V's does and
// one table can mix both.
#define R(f) FIELD_OF_RECORD(MapRemarkView, row.f)

/* Reads: a text whose empty marks give t ("" or "None"), a text as
 * written, a SAP whose empty marks give 4, a named rule. */
constexpr PosRead Text(const char *t) {
  return ReadAs(Rule::Copy, Marks::Empty, Missing::Text, t);
}
constexpr PosRead Literal() {
  return ReadAs(Rule::Copy);
}
// A token that counts as empty gives the number 4; the null text is unused because Missing::Number
// selects the number.
constexpr PosRead Sap() {
  return ReadAs(Rule::Hex8, Marks::Empty, Missing::Number, nullptr, 4);
}
// With the defaults no mark counts as missing, so fn gets the token as it stands; mapDteNameRule
// is used that way.
constexpr PosRead Named(PosSpecial fn, Marks m = Marks::None,
                        Missing miss = Missing::Unchanged,
                        const char *t = nullptr) {
  PosRead k = ReadAs(Rule::Special, m, miss, t);
  k.special = fn;
  return k;
}

// Row order is token order on the line, so inserting or moving a row changes how stored files are
// read. The fourth column is set before the tokens: a line that ends before slx leaves "No" there.
// srcdsap is written from the view's stagedRsap, not from row.rsap.
const PosRow kSourceRows[] = {
    {"srcxid", E(srcxid), Text(""), nullptr, R(xid), WText("-1")},
    {"srcport", E(srcport), Named(mapPortRule, Marks::Empty, Missing::Empty),
     nullptr, V(pname), WText("0")},
    {"srcmac", E(srcmac), Text(""), nullptr, R(mac), WText("-1")},
    {"srcdsap", E(srcdsap), Sap(), nullptr, V(stagedRsap), WNum(Value::Hex2)},
    {"srcssap", E(srcssap), Sap(), nullptr, R(ssap), WNum(Value::Hex2)},
    {"nau", E(nau), Text(""), "", R(nau), WText("-1")},
    {"srcdlci", E(srcdlci), Text(""), "", R(srcdlci), WText("-1")},
    {"slx", E(slx), Literal(), "No", R(slx), WText("No")},
    {"calldir", E(calldir), Literal(), "<--", R(calldir), WText("<--")},
    {"dbuport", E(dbuport), ZeroIsNone(), nullptr, R(dbuport), WText("0")},
    {"ica", E(ica), Named(mapIcaRule, Marks::Zero, Missing::Text, "None"),
     nullptr, R(ica), WName("0")},
};

// nau is the same MapEntry field as in the source rows, so reading this line after the source line
// first resets it to "" and then takes this line's token.
const PosRow kDestRows[] = {
    {"destxid", E(destxid), Text(""), nullptr, R(xid), WText("-1")},
    {"destport", E(destport), Named(mapPortRule, Marks::Empty, Missing::Empty),
     nullptr, V(pname), WText("0")},
    {"destname", E(destname), Text("None"), nullptr, R(destname), WName("-1")},
    {"destssap", E(destssap), Sap(), nullptr, R(ssap), WNum(Value::Hex2)},
    {"nau", E(nau), Text(""), "", R(nau), WText("-1")},
    {"destdlci", E(destdlci), Text(""), "", R(destdlci), WText("-1")},
    {"wanaddr", E(wanaddr), Text(""), "", R(wanaddr), WText("0")},
    {"dbudestname", E(dbudestname), Text("None"), nullptr, R(dbudestname),
     WName("-1")},
    {"DteName", E(DteName), Named(mapDteNameRule), nullptr, V(dte), WText("0")},
};

const PosRow kAltDestRows[] = {
    {"destprd", E(destprd), Text(""), nullptr, R(prd), WText("-1")},
    {"altdestname", E(altdestname), Text("None"), nullptr, R(altdestname),
     WName("-1")},
    {"destasd", E(destasd), Text(""), nullptr, R(asd), WText("-1")},
    {"tpr", E(tpr), Text(""), nullptr, R(tpr), WText("-1")},
    {"bad", E(bad), Named(mapBadRule, Marks::Empty, Missing::Number), nullptr,
     R(bad), WNum(Value::Dec)},
    {"altdbudestname", E(altdbudestname), Text("None"), nullptr,
     R(altdbudestname), WName("-1")},
};

#undef E
#undef V
#undef R

// Indexed by the value of MapLine, so the order must stay Source, Dest, AltDest.
const PosLine kLines[] = {
    Line("REM SOURCEMAP", "REM SOURCEMAP:", kSourceRows),
    Line("REM DESTMAP", "REM DESTMAP:", kDestRows),
    Line("REM ADESTMAP", "REM ADESTMAP:", kAltDestRows),
};

/* ---- Older kind ----------------------------------------------------------- */

#define S(f) FIELD_OF_RECORD(scratchmap, f)
// Counts from maptbl itself, not from MapRemarkView, because FormatMapWritten is handed the bare
// row.
#define M(f) FIELD_OF_RECORD(maptbl, f)

constexpr MapOlderRow Older(std::string_view keyword, FieldRef scratch,
                            Rule rule) {
  return MapOlderRow{keyword, scratch, rule,       nullptr,
                     nullptr, nullptr, FieldRef{}, Written{}};
}
constexpr MapOlderRow Older(std::string_view keyword, FieldRef scratch,
                            MapOlderSpecial fn) {
  return MapOlderRow{keyword, scratch, Rule::Special, nullptr,
                     nullptr, fn,      FieldRef{},    Written{}};
}
// Takes the row by value and returns the changed copy, so these helpers nest inside a constant
// initializer. The table matters for Rule::Table, as pairs do for Rule::Lookup.
constexpr MapOlderRow Table(MapOlderRow r, const char *const *table) {
  r.table = table;
  return r;
}
constexpr MapOlderRow Pairs(MapOlderRow r, const translate *pairs) {
  r.pairs = pairs;
  return r;
}
constexpr MapOlderRow Writes(MapOlderRow r, FieldRef from, Value v) {
  r.staged = from;
  r.written = Written{v, kCfgPair};
  return r;
}
// An empty reference marks a value with no maptbl member behind it; FormatMapWritten then needs
// its field argument.
constexpr FieldRef Derived() {
  return FieldRef{};
}

// FCU, XCU and LCU have separate scratch fields but are all written from puref. SDL and PSD share
// one scratch field, so the later of the two on a port's lines wins. The keywords are distinct and
// matched whole, so row order decides nothing.
const MapOlderRow kOlderRows[] = {
    Writes(Older("FCU", S(FCU), Rule::Copy), M(puref), Value::Hex2),
    Writes(Older("XCU", S(XCU), Rule::Copy), M(puref), Value::Hex2),
    Writes(Older("LCU", S(LCU), mapLcuRule), M(puref), Value::Hex2),
    Writes(Older("XID", S(XID), mapZeroEmptyRule), M(xid), Value::Text),
    Writes(Older("SDL", S(SDL), Rule::NoLeadingZeros), Derived(), Value::Text),
    Writes(Older("PSD", S(SDL), Rule::NoLeadingZeros), Derived(), Value::Text),
    Writes(Older("SSA", S(SSA), Rule::Copy), M(ssap), Value::Hex2),
    Writes(Older("RSA", S(RSA), Rule::Copy), M(rsap), Value::Hex2),
    Writes(Older("RMA", S(RMA), Rule::Copy), M(mac), Value::Text),
    Writes(Table(Older("SLX", S(SLX), Rule::Table), yesnoTable), M(slx),
           Value::Text),
    Writes(Older("NAU", S(NAU), mapZeroEmptyRule), M(nau), Value::Text),
    Writes(Older("PRD", S(PRD), Rule::NoLeadingZeros), M(prd), Value::Text),
    Writes(Older("ASD", S(ASD), Rule::NoLeadingZeros), M(asd), Value::Text),
    Writes(Older("AMA", S(AMA), Rule::Copy), M(altmac), Value::Text),
    Writes(Table(Older("TPR", S(TPR), Rule::Table), priorityTable), M(tpr),
           Value::Text),
    Writes(Older("BAD", S(BroadcastAllDlci), Rule::Copy), M(bad), Value::Flag),
    Writes(Pairs(Older("ICA", S(ICA), Rule::Lookup), UndNoneTable), M(ica),
           Value::Text),
};

#undef S
#undef M

constexpr size_t kOlderCount = sizeof kOlderRows / sizeof kOlderRows[0];

bool takesOlder(const MapOlderRow &r) {
  return r.rule != Rule::None;
}
// "SDL" matches but "SDLX" does not, and no number is split off, so the index's needDigit setting
// has no effect here.
Match wholeMatch(const MapOlderRow &) {
  return Match::Whole;
}

}  // namespace

const PosLine &MapRemarkLine(MapLine line) {
  return kLines[static_cast<size_t>(line)];
}

const MapOlderRow *MapOlderRows(size_t &count) {
  count = kOlderCount;
  return kOlderRows;
}

// Built on the first call and kept until the program ends. Its entries point into kOlderRows,
// which lives as long.
const KeywordIndex<MapOlderRow> &MapOlderIndex() {
  static const KeywordIndex<MapOlderRow> index(kOlderRows, kOlderCount,
                                               takesOlder, wholeMatch, false);
  return index;
}

void ApplyMapOlder(const MapOlderRow &row, scratchmap &s,
                   std::string_view value) {
  // Named rules get the whole scratch slot and choose their own field, so they must leave before
  // the generic path. A special row without a function changes nothing.
  if (row.rule == Rule::Special) {
    if (row.special) row.special(row, s, value);
    return;
  }
  // The offset is in bytes from the start of the slot, hence the char pointer; the width passed
  // along tells ApplyValue the field's size.
  char *field = reinterpret_cast<char *>(&s) + row.scratch.offset;
  ApplyValue(ValueRule{row.rule, row.table, row.pairs}, field,
             row.scratch.width, value);
}

const MapOlderRow *FindWrittenMapRow(std::string_view keyword) {
  // Every written keyword is read too, and the index is order-free.
  int slot;
  const MapOlderRow *r = MapOlderIndex().Find(keyword, slot);
  // The index ignores case, so the exact comparison is what turns "fcu" away while "FCU" gets its
  // row.
  return r && r->written.lines && r->keyword == keyword ? r : nullptr;
}

void FormatMapWritten(const MapOlderRow &row, const maptbl &m, char *out,
                      size_t size, const char *field, size_t width) {
  // A caller's field takes precedence over the row's member. Rows made with Derived, such as SDL
  // and PSD, must come with one, since their staged reference names no member.
  if (!field) {
    field = reinterpret_cast<const char *>(&m) + row.staged.offset;
    width = row.staged.width;
  }
  // When no value can be formatted the output becomes an empty text, unless size is 0 and there is
  // no byte to write.
  if (!FormatValue(row.written, field, width, out, size) && size) out[0] = 0;
}

}  // namespace fields
