/*
 * This header defines the PU family of the field catalogue: one row per
 * keyword of a PU (tpu), saying in one place its record field, how each
 * kind of unit file reads it, its PU default, the staged member a writer
 * writes (TCUField) and its written form.
 *
 * A PU's keywords stand on three kinds of line:
 *   CU lines   "CFG POR <port> CU <address> <key> <value> ..." (both kinds),
 *              and the device line "... CU <address> DV <address> MOD <m>";
 *   remarks    "REM <key>: <value>" after the PU's CU line (current kind);
 *   linked     the older kind's FCU, XCU and LCU lines that share the PU's
 *              connection id, read for the lines their row names (a dial
 *              backup port's line, an XCU line, an FCU or LCU line; the SAP
 *              keyword is RSA for an answering PU, SSA for an originating).
 * A keyword that means another field on another kind of line has a row of
 * its own for each (RMA: the remote MAC on a CU line, the destination on a
 * linked line, the dial-backup destination on a dial backup port's line).
 *
 * Each kind of line has its index (PuCuIndex, PuRemarkIndex, PuLinkedIndex)
 * and matches in catalogue order; every index is order-free, which the
 * catalogue's test holds it to. InitPu sets the defaults of the rows.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_FIELDS_PU_FIELDS_H
#define PELLAML_FIELDS_PU_FIELDS_H

#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "PELLAMREC.h"
#include "fields/keywords.h"
#include "fields/rules.h"

namespace fields {

struct PuRow;

/* What a named rule of the PU keywords sees. */
struct PuValue {
  tpu *pu;
  std::string_view value;
  const char *protocol;  // linked lines: the raw protocol of the line's port
};
typedef void (*PuSpecial)(const PuRow &row, const PuValue &in);

/* The linked lines a row is read on (bits). */
enum PuLinkedLines : uint8_t {
  kLinkedDbu = 1,        // a line of a dial backup port
  kLinkedXcu = 2,        // an XCU line
  kLinkedFcuLcu = 4,     // an FCU or LCU line
  kLinkedAnswerSap = 8,  // the SAP keyword of an answering PU's FCU/LCU line
  kLinkedOriginateSap = 16,  // ... of an originating PU's
};

/* How one kind of line reads a keyword. A remark's value is its first
 * token after the colon and one character: noText is what a remark without
 * any text there does, noToken what one with only blanks does (missText,
 * missNumber: what they write). */
struct PuRead : KeywordRead<PuRead, PuSpecial> {
  enum class Place : uint8_t { None, CuPair, DeviceLine, Remark, Linked };
  Place place = Place::None;
  bool blankEnds = false;  // the value ends at a blank, CR or LF only
  uint8_t lines = 0;       // Linked: PuLinkedLines
  Missing noText = Missing::Unchanged;
  Missing noToken = Missing::Unchanged;

  constexpr PuRead BlankEnds() const {
    PuRead k = *this;
    k.blankEnds = true;
    return k;
  }
  /* A remark without text empties the field; with only blanks: t. */
  constexpr PuRead NoTextEmpty(const char *t = nullptr) const {
    PuRead k = *this;
    k.noText = Missing::Empty;
    if (t) {
      k.noToken = Missing::Text;
      k.missText = t;
    }
    return k;
  }
  constexpr PuRead NoTextZero() const {
    PuRead k = *this;
    k.noText = Missing::Number;
    return k;
  }
  constexpr PuRead NoTokenZero() const {
    PuRead k = *this;
    k.noToken = Missing::Number;
    return k;
  }
};

/* Read(rule), Read(named rule), ReadTable(table), ReadPairs(pairs). */
inline constexpr ReadOf<PuRead> Read{}, ReadTable{}, ReadPairs{};

/* A PU default: none, a text or a number (every slot of an array). */
using PuDefault = Default;

struct PuRow {
  std::string_view keyword;
  FieldRef field;  // in tpu; an array's slots for a numbered field
  PuRead cu;       // CU line pair or device line
  PuRead remark;   // current kind's remark
  PuRead linked;   // older kind's linked line
  Default init;
  FieldRef staged;  // in TCUField: what the writer writes (width 0: the
                    // writer derives the value)
  Written written;

  constexpr PuRow Cu(PuRead k) const {
    PuRow r = *this;
    r.cu = k;
    if (r.cu.place != PuRead::Place::DeviceLine)
      r.cu.place = PuRead::Place::CuPair;
    return r;
  }
  constexpr PuRow Device(PuRead k) const {
    PuRow r = *this;
    r.cu = k;
    r.cu.place = PuRead::Place::DeviceLine;
    return r;
  }
  constexpr PuRow Remark(PuRead k) const {
    PuRow r = *this;
    r.remark = k;
    r.remark.place = PuRead::Place::Remark;
    return r;
  }
  constexpr PuRow Linked(uint8_t lines, PuRead k) const {
    PuRow r = *this;
    r.linked = k;
    r.linked.place = PuRead::Place::Linked;
    r.linked.lines = lines;
    return r;
  }
  constexpr PuRow Init(const char *t) const {
    PuRow r = *this;
    r.init = Default{Default::Kind::Text, t, 0};
    return r;
  }
  constexpr PuRow Init(int32_t n) const {
    PuRow r = *this;
    r.init = Default{Default::Kind::Number, nullptr, n};
    return r;
  }
  constexpr PuRow Writes(FieldRef from, Value v, uint8_t lines) const {
    PuRow r = *this;
    r.staged = from;
    r.written = Written{v, lines};
    return r;
  }
};

/* Device slots of a PU (tpu::devices). */
constexpr int kPuDeviceSlots = PELLAM_MAX_DEVICES;

/* The rows, in catalogue order. */
const PuRow *PuRows(size_t &count);

/* The rows each kind of line reads, with their matches. A remark's token
 * is its key up to the colon. */
const KeywordIndex<PuRow> &PuCuIndex();
const KeywordIndex<PuRow> &PuRemarkIndex();
/* The rows a linked line reads: lines, the PuLinkedLines of the line. */
const KeywordIndex<PuRow> &PuLinkedIndex(uint8_t lines);

/* The row of the device line. */
const PuRow &PuDeviceRow();

/* The written row of a keyword on the line kind (kCfgPair: the CU line,
 * kRemColon: a remark), exact spelling; null when none. */
const PuRow *FindWrittenPuRow(std::string_view keyword, uint8_t line);

/* The field of a row in the PU (slot of an array); null for none. */
char *PuField(const PuRow &row, tpu *pu, int slot = 0);

/* Applies a read with a value. */
void ApplyPuRead(const PuRow &row, const PuRead &k, const PuValue &in);
/* Applies a remark's missing value (noText or noToken). */
void ApplyPuMissing(const PuRow &row, const PuRead &k, Missing m, tpu *pu);

/* ---- Named rules (read/pu.cpp) ------------------------------------------ */
void puZeroEmptyRule(const PuRow &, const PuValue &);  // "0" gives ""
void puMaxRule(const PuRow &, const PuValue &);        // 0 gives 7
void puCssRule(const PuRow &, const PuValue &);        // "I...": "Enabled"
void puAdaRule(const PuRow &, const PuValue &);  // and its device slot "CRT"

/* Sets the PU defaults of every row (the record cleared first), then its
 * CU address. */
void InitPu(tpu *pu, uint8_t id);

}  // namespace fields

#endif /* PELLAML_FIELDS_PU_FIELDS_H */
