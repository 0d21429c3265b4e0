/*
 * This header defines the port family of the field catalogue: one row per
 * port keyword, saying in one place its field in the port record (tport),
 * how each kind of unit file reads it, its port default (InitPort) and the
 * form in which the writer writes it from the staged port (PortSettings).
 *
 * Both kinds hold port settings as pairs of the port lines ("CFG POR ..."
 * and "CFG LAN ...", read line); the current kind holds more of them on
 * remark lines ("REM <key> <value>", read remark), which the older kind
 * holds as further pairs of its port lines (read older, tested after the
 * pairs of both kinds). A PortRead with Rule::None means the keyword is not
 * read there.
 *
 * A keyword the writer writes from two staged members (MFS: the flag on
 * frame-relay lines, the text on SDLC lines; SLO: the text on bisync lines,
 * the timer times 20 on SDLC lines) has its second form in the same row.
 * The writer names the forms it writes (namespace portkey below); which
 * keywords a line holds, in which order and under which gates stays with
 * the writer.
 *
 * Keywords with a rule of their own name a function (Rule::Special),
 * declared below and defined with the reader of their kind (read/port.cpp,
 * read/port_older.cpp) or, when both kinds share it, with the catalogue.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_FIELDS_PORT_FIELDS_H
#define PELLAML_FIELDS_PORT_FIELDS_H

#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "PELLAMREC.h"
#include "fields/keywords.h"
#include "fields/rules.h"
#include "fields/unit_fields.h"

struct UnitIpValues;

namespace fields {

struct PortRow;

/* What a rule of the port keywords sees. */
struct PortValue {
  tport *port;
  bool hasValue;
  std::string_view value;  // the value, when there is one
  std::string_view token;  // the keyword's token as read
  std::string_view line;   // the whole line
  /* Port lines only: the slots, the slot read, whether this line took it,
   * and the call's unit-wide IP values. */
  portarray *ports = nullptr;
  uint8_t slot = 0;
  bool firstLine = false;
  UnitIpValues *ip = nullptr;
};
typedef void (*PortSpecial)(const PortRow &row, const PortValue &in);

/* Where a value ends. */
enum class ValueEnd : uint8_t {
  Colon,      // a blank, colon, CR or LF
  Blank,      // a blank, CR or LF
  BlankOrLf,  // a blank or LF
};

/* How one kind of line reads a keyword. A keyword without a value takes
 * its missing action; a special rule is called with a value, and without
 * one only when its missing action is Unchanged. */
struct PortRead : MissingRead<PortRead, PortSpecial> {
  ValueEnd end = ValueEnd::Colon;
  bool adjacent = false;   // remark: the value follows the keyword at once
  bool takesLine = false;  // remark: the rule reads the line itself

  constexpr PortRead EndsAt(ValueEnd e) const {
    PortRead k = *this;
    k.end = e;
    return k;
  }
  constexpr PortRead Adjacent() const {
    PortRead k = *this;
    k.adjacent = true;
    return k;
  }
  constexpr PortRead TakesLine() const {
    PortRead k = *this;
    k.takesLine = true;
    return k;
  }
};

/* Reads(rule), ReadsBy(named rule), ReadsTable(table), ReadsPairs(pairs). */
inline constexpr ReadOf<PortRead> Reads{}, ReadsBy{}, ReadsTable{},
    ReadsPairs{};

/* A written form: the keyword as written, the member of the staged port
 * (PortSettings) and the form of its value. key null: not written. */
struct PortKey {
  const char *key = nullptr;
  uint16_t offset = 0;
  uint16_t width = 0;
  Value form = Value::None;
};

struct PortRow {
  std::string_view keyword;
  FieldRef field;   // in tport; a stride: one per parallel circuit
  PortRead line;    // port lines, both kinds
  PortRead remark;  // current kind's remark lines
  PortRead older;   // older kind's port lines, after those of both kinds
  Default init;     // the port default (Text or Number)
  PortKey written;  // the form the writer writes
  PortKey second;   // a second member written under the same keyword

  constexpr PortRow Line(PortRead k) const {
    PortRow r = *this;
    r.line = k;
    return r;
  }
  constexpr PortRow Remark(PortRead k) const {
    PortRow r = *this;
    r.remark = k;
    return r;
  }
  constexpr PortRow Older(PortRead k) const {
    PortRow r = *this;
    r.older = k;
    return r;
  }
  constexpr PortRow Init(Default d) const {
    PortRow r = *this;
    r.init = d;
    return r;
  }
  constexpr PortRow Writes(FieldRef staged, Value v) const {
    PortRow r = *this;
    r.written = PortKey{keyword.data(), staged.offset, staged.width, v};
    return r;
  }
  constexpr PortRow AlsoWrites(FieldRef staged, Value v) const {
    PortRow r = *this;
    r.second = PortKey{keyword.data(), staged.offset, staged.width, v};
    return r;
  }
};

/* The rows, in catalogue order. */
const PortRow *PortRows(size_t &count);

/* The rows each kind's lines read: the port lines of the current kind, of
 * the older kind (both kinds' pairs and its own), the remark lines. */
const KeywordIndex<PortRow> &PortLineIndex();
const KeywordIndex<PortRow> &OlderPortLineIndex();
const KeywordIndex<PortRow> &PortRemarkIndex();

/* The read of a row on an older kind's port line. */
inline const PortRead &OlderLineRead(const PortRow &row) {
  return row.older.rule != Rule::None ? row.older : row.line;
}

/* The row's field in the port; null for none. */
char *PortField(const PortRow &row, tport *port);

/* Applies a kind's read of the row: its missing action, its rule. */
void ApplyPortRead(const PortRow &row, const PortRead &k, const PortValue &in);

/* ---- Named rules --------------------------------------------------------
 * Shared by both kinds (with the catalogue). */
void pxaRule(const PortRow &, const PortValue &);
/* Port lines (read/port.cpp). */
void portTypeRule(const PortRow &, const PortValue &);
void speedRule(const PortRow &, const PortValue &);
void sdlcT1Rule(const PortRow &, const PortValue &);
void slowPollRule(const PortRow &, const PortValue &);
void portStateRule(const PortRow &, const PortValue &);
/* Current kind's remark lines (read/port.cpp). */
void circuitRemarkRule(const PortRow &, const PortValue &);
/* Older kind (read/port_older.cpp). */
void intervalRule(const PortRow &, const PortValue &);
void circuitRule(const PortRow &, const PortValue &);
void rawPortRule(const PortRow &, const PortValue &);

}  // namespace fields

/* ---- The written forms the port writer names ---------------------------- */
namespace portkey {
using fields::PortKey;
/* head and state */
extern const PortKey &kLnm, &kNau, &kPss, &kDevPhysType;
/* control signals and ISDN */
extern const PortKey &kCts, &kDcd, &kDsr, &kDtr, &kRts, &kRcl, &kIrequired;
extern const PortKey &kIst, &kIct, &kIra, &kIcd, &kIft, &kIfp, &kIls, &kLid;
/* LAN */
extern const PortKey &kMac, &kLsp, &kSlt, &kBct, &kRn, &kBn, &kEff, &kIff;
extern const PortKey &kBurnedInMac;
/* line timers shared by LAN, frame relay and X.25 */
extern const PortKey &kT1, &kT2, &kTti, &kRws, &kTws, &kN2, &kRet;
/* IP */
extern const PortKey &kIpa, &kNmk, &kDfg, &kDf2, &kIp2, &kNm2;
/* routing and frequency control */
extern const PortKey &kFst, &kFrt, &kIrd, &kRut, &kRat, &kSut, &kSat, &kIxf;
extern const PortKey &kRsm;
extern const PortKey &kEnaSapFreqCtl, &kSapFwdInterval, &kSapFilterInterval;
extern const PortKey &kEnaRipFreqCtl, &kRipFwdInterval, &kRipFilterInterval;
/* X.25 */
extern const PortKey &kDte, &kLws, &kClo, &kSpe, &kRps, &kTps, &kLtc, &kHtc;
extern const PortKey &kUca, &kNps, &kXfu;
/* frame relay */
extern const PortKey &kVma, &kVrn, &kVbn, &kLmp, &kLpt, &kFsp, &kCbs, &kEbs;
extern const PortKey &kSbp, &kSlw, &kDlw, &kIfr, &kSst, &kPnr, &kBpt, &kLff;
extern const PortKey &kMfs, &kRtu, &kArp;
/* SDLC, bisync, RJE */
extern const PortKey &kCar, &kPau, &kNrz, &kSt1Times20, &kSloTimes20;
extern const PortKey &kMfsText, &kRto, &kSlo, &kPra, &kIbs, &kTht, &kPause;
/* asynchronous */
extern const PortKey &kPhy, &kPar, &kDat, &kSto, &kIdl, &kTfg, &kRfc, &kEsf;
extern const PortKey &kAof, &kRtc, &kOrt, &kPrt;
/* dial backup */
extern const PortKey &kDct, &kDpt, &kDlp, &kDit, &kDst, &kMis, &kMds, &kMhs;
extern const PortKey &kDti, &kTcu, &kDcontype;
}  // namespace portkey

/* Slot portidx := the port defaults of every row for port number
 * tmpportid (the record cleared first; the device type by port number). */
void InitPort(portarray *portarrayptr, uint8_t portidx, uint8_t tmpportid);

#endif /* PELLAML_FIELDS_PORT_FIELDS_H */
