/*
 * This header defines the unit family of the field catalogue: one row per
 * keyword of the unit-wide settings (tunit and the unit context), saying
 * in one place its record field, how each kind of unit file reads it, its
 * unit default and its written form.
 *
 * The current kind holds a setting on a remark line ("REM <key>: <value>"
 * or "REM <key> <value>", place Remark), as a pair of the "CFG PID" line
 * (place Pid), and for some on a line of their own ("CFG <key> <rest>",
 * ownLine). The older kind holds every setting as a pair of any "CFG" line
 * but the port and "ENT" lines (older). A KindRead with Rule::None means
 * the kind does not read the keyword.
 *
 * A row reads: keyword; field (U(member) of tunit, C(member) of the unit
 * context, or none); current (with its place), ownLine and older; init,
 * the unit default (InitUnit sets every row's default); written, the form
 * a writer gives the value (fields/rules.h). Keywords with a rule of their
 * own name a function (Rule::Special), declared below and defined with the
 * reader of their kind (read/unit_current.cpp, read/unit_older.cpp) or, when
 * both kinds share it, with the catalogue.
 *
 * Each index matches in catalogue order; the unit keywords of each kind
 * are order-free (no token matches two rows of one index), which the
 * catalogue's test holds them to.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_FIELDS_UNIT_FIELDS_H
#define PELLAML_FIELDS_UNIT_FIELDS_H

#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "PELLAMREC.h"
#include "fields/keywords.h"
#include "fields/rules.h"

namespace fields {

struct UnitRow;

/* The NetView ids that the older kind's NC1 and NC2 give. */
struct NetViewIds {
  char id[2][5] = {{0}, {0}};
};

/* What a rule of the unit keywords sees. */
struct UnitValue {
  tunit *unit;
  std::string_view line;  // the whole line
  bool hasValue;
  std::string_view value;  // the value, when there is one
  int slot;                // a numbered keyword's number (-1: none)
  std::string_view rest;   // older kind: the line after the keyword
  NetViewIds *netView;     // older kind: the NetView ids read so far
};
typedef void (*UnitSpecial)(const UnitRow &row, const UnitValue &in);

/* How one kind of file reads a keyword. */
struct KindRead : MissingRead<KindRead, UnitSpecial> {
  enum class Place : uint8_t { None, Remark, Pid, OwnLine, Cfg };
  Place place = Place::None;
  bool blankEnds =
      false;              // the value ends at a blank, CR or LF, not at a colon
  bool endsLine = false;  // the rule takes the rest of the line itself

  constexpr KindRead BlankEnds() const {
    KindRead k = *this;
    k.blankEnds = true;
    return k;
  }
  constexpr KindRead EndsLine() const {
    KindRead k = *this;
    k.endsLine = true;
    return k;
  }
};

/* By(rule), By(named rule), ByTable(table, rule). */
inline constexpr ReadOf<KindRead> By{}, ByTable{};

/* A unit default: a text, a number, or a bridging target's port text and
 * DLCI (the target's flag stays 0). */
constexpr Default Text(const char *t) {
  return Default{Default::Kind::Text, t, 0};
}
constexpr Default Number(int32_t n) {
  return Default{Default::Kind::Number, nullptr, n};
}
constexpr Default Target(const char *port, int32_t dlci) {
  return Default{Default::Kind::Target, port, dlci};
}

struct UnitRow {
  std::string_view keyword;
  FieldRef field;
  KindRead current;  // remark or "CFG PID" pair
  KindRead own;      // current kind's line of its own
  KindRead older;
  Default init;
  Written written;

  constexpr UnitRow Remark(KindRead k) const {
    return cur(k, KindRead::Place::Remark);
  }
  constexpr UnitRow Pid(KindRead k) const {
    return cur(k, KindRead::Place::Pid);
  }
  constexpr UnitRow OwnLine(KindRead k) const {
    UnitRow r = *this;
    r.own = k;
    r.own.place = KindRead::Place::OwnLine;
    return r;
  }
  constexpr UnitRow Older(KindRead k) const {
    UnitRow r = *this;
    r.older = k;
    r.older.place = KindRead::Place::Cfg;
    return r;
  }
  constexpr UnitRow Init(Default d) const {
    UnitRow r = *this;
    r.init = d;
    return r;
  }
  constexpr UnitRow Writes(Value v, uint8_t lines) const {
    UnitRow r = *this;
    r.written = Written{v, lines};
    return r;
  }

 private:
  constexpr UnitRow cur(KindRead k, KindRead::Place p) const {
    UnitRow r = *this;
    r.current = k;
    r.current.place = p;
    return r;
  }
};

/* Bridging targets: the flag (int), the port text of 5 and the DLCI word
 * one after another from the row's field. */
constexpr size_t kTargetPortAt = 2;
constexpr size_t kTargetPortSize = 5;
constexpr size_t kTargetDlciAt = 7;

/* The rows, in catalogue order. */
const UnitRow *UnitRows(size_t &count);

/* The rows each kind's lines read, with their matches. */
const KeywordIndex<UnitRow> &CurrentRemarkIndex();
const KeywordIndex<UnitRow> &CurrentPidIndex();
const KeywordIndex<UnitRow> &CurrentOwnLineIndex();
const KeywordIndex<UnitRow> &OlderIndex();

/* The field of a row in the unit or the unit context (of slot slot for a
 * numbered keyword's array); null for none. */
char *UnitField(const UnitRow &row, tunit *unit, int slot = 0);

/* Applies the kind's read of the row: its rule with the value, or its
 * missing-value action. */
void ApplyUnitRead(const UnitRow &row, const KindRead &k, const UnitValue &in);

/* ---- Named rules --------------------------------------------------------
 * Shared by both kinds (with the catalogue). */
void mgmtGatewayRule(const UnitRow &, const UnitValue &);
void imaRule(const UnitRow &, const UnitValue &);
void imacImaRule(const UnitRow &, const UnitValue &);
void imacRingRule(const UnitRow &, const UnitValue &);
/* Current kind (read/unit_current.cpp). */
void productTypeRule(const UnitRow &, const UnitValue &);
void netViewMapRule(const UnitRow &, const UnitValue &);
void netViewName1Rule(const UnitRow &, const UnitValue &);
void netViewName2Rule(const UnitRow &, const UnitValue &);
void descriptionRule(const UnitRow &, const UnitValue &);
void snmpRemarkRule(const UnitRow &, const UnitValue &);
void ringPortRule(const UnitRow &, const UnitValue &);
void ringDlciRule(const UnitRow &, const UnitValue &);
void targetRule(const UnitRow &, const UnitValue &);
void erbRule(const UnitRow &, const UnitValue &);
void ownLineTextRule(const UnitRow &, const UnitValue &);
void ownLineCtpRule(const UnitRow &, const UnitValue &);
/* Older kind (read/unit_older.cpp). */
void netViewIdRule(const UnitRow &, const UnitValue &);
void restOfLineRule(const UnitRow &, const UnitValue &);
void ctpRule(const UnitRow &, const UnitValue &);
void olderDescriptionRule(const UnitRow &, const UnitValue &);
void ringPortRouteRule(const UnitRow &, const UnitValue &);
void forwardRule(const UnitRow &, const UnitValue &);

}  // namespace fields

/* Sets the unit defaults of every row (the record cleared first, the unit
 * context's SLT and BCT included). */
void InitUnit(tunit *u);

#endif /* PELLAML_FIELDS_UNIT_FIELDS_H */
