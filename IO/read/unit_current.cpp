/*
 * This file contains the reader of the unit-wide settings of a
 * current-kind unit configuration file.
 *
 * Divisions:
 *   - the rules of the keywords only this kind reads (their rows are in
 *     the field catalogue, fields/unit_fields.cpp)
 *   - the line dispatcher (GetUnitCfg, ReadUnitLine)
 *   - the description decoder (get_description)
 */
#include "read/unit_current.h"

#include <stddef.h>
#include <string.h>

#include <vector>

#include "QVUTILL.h"
#include "text/fieldtext.h"
#include "text/linetok.h"
#include "lib/state.h"
#include "text/unitlines.h"
#include "fields/valtables.h"

namespace {

using fields::UnitRow;
using fields::UnitValue;

constexpr int16_t kDefaultProductType = 29;
constexpr int kFirstImacSlot = 2;
constexpr int kLastImacSlot = 9;
constexpr size_t kDescripValueAt = 17;  // after "REM Cfg_Descrip: "
constexpr size_t kDescripMinLine = 18;  // a shorter line holds no description
constexpr size_t kDescripMaxSource = 255;
constexpr size_t kSnmpRemarkValueAt = 9;  // after "REM SLO: "
constexpr size_t kSnmpRemarkMinLine = 12;
constexpr size_t kOwnLineKeywordAt = 4;  // after "CFG "

char *fieldOf(const UnitRow &r, const UnitValue &in) {
  return fields::UnitField(r, in.unit);
}

bool validImacSlot(int slot) {
  return slot >= kFirstImacSlot && slot <= kLastImacSlot;
}

}  // namespace

/* ---- Rules of the current kind's keywords ------------------------------- */

namespace fields {

void productTypeRule(const UnitRow &, const UnitValue &in) {
  tunit *u = in.unit;
  u->producttype = in.hasValue ? Atoi16(in.value) : kDefaultProductType;
  ptype = u->producttype;
  CopyText(u->mgrconnection, QVISVELT(u->producttype) ? "LAN" : "IMA");
}

void netViewMapRule(const UnitRow &r, const UnitValue &in) {
  std::string_view v = in.hasValue ? in.value : std::string_view("1");
  if (v == "0") v = "1";
  CopyText(fieldOf(r, in), r.field.width, v);
}

namespace {

/* Names of a NetView PU are read only when that PU is enabled. */
void netViewName(const UnitRow &r, const UnitValue &in, int16_t enabled) {
  std::string_view v =
      (in.hasValue && enabled) ? in.value : std::string_view("None");
  CopyText(fieldOf(r, in), r.field.width, v);
}

}  // namespace

void netViewName1Rule(const UnitRow &r, const UnitValue &in) {
  netViewName(r, in, in.unit->enanv1);
}

void netViewName2Rule(const UnitRow &r, const UnitValue &in) {
  netViewName(r, in, in.unit->enanv2);
}

void descriptionRule(const UnitRow &, const UnitValue &in) {
  tunit *u = in.unit;
  if (in.line.size() > kDescripMinLine) {
    get_description(in.line.substr(kDescripValueAt, kDescripMaxSource),
                    u->description, sizeof u->description);
  } else {
    u->description[0] = '\0';
  }
}

/* SLO and SCO remarks keep blanks: the rest of the line is the value. */
void snmpRemarkRule(const UnitRow &r, const UnitValue &in) {
  std::string_view v;
  if (in.line.size() > kSnmpRemarkMinLine)
    v = StripLF(in.line.substr(kSnmpRemarkValueAt));
  CopyText(fieldOf(r, in), r.field.width, v);
}

/* A member of an internal ring: a value sets it and enables the ring; a
 * remark without one sets the member's missing text. */
template <size_t N>
void ringMember(const UnitValue &in, char (Imac::*member)[N],
                std::string_view missing) {
  if (!validImacSlot(in.slot)) return;
  Imac &m = in.unit->imac[in.slot];
  if (in.hasValue) {
    CopyText(m.*member, in.value);
    m.enair = 1;
  } else {
    CopyText(m.*member, missing);
  }
}

void ringPortRule(const UnitRow &, const UnitValue &in) {
  ringMember(in, &Imac::irport, "");
}

void ringDlciRule(const UnitRow &, const UnitValue &in) {
  ringMember(in, &Imac::irdlci, "0");
}

/* A bridging target: "all" (any case) or port,DLCI. */
void targetRule(const UnitRow &r, const UnitValue &in) {
  if (!in.hasValue) return;
  char *base = fieldOf(r, in);
  if (StartsWithNoCase(in.value, "all")) {
    StoreNumber(base, 2, 1);
    return;
  }
  size_t comma = in.value.find(',');
  if (comma == std::string_view::npos) return;  // port,DLCI needs the comma
  CopyText(base + kTargetPortAt, kTargetPortSize, in.value.substr(0, comma));
  StoreNumber(base + kTargetDlciAt, 2, Atoi16(in.value.substr(comma + 1)));
}

void erbRule(const UnitRow &, const UnitValue &in) {
  CopyText(in.unit->erb, "No");
  if (in.hasValue) CopyText(in.unit->erb, in.value);
}

/* "CFG SLO ...": the rest of the line after the blank behind the keyword. */
void ownLineTextRule(const UnitRow &r, const UnitValue &in) {
  size_t at = kOwnLineKeywordAt + r.keyword.size() + 1;
  std::string_view v;
  if (in.line.size() > at) v = StripLF(in.line.substr(at));
  CopyText(fieldOf(r, in), r.field.width, v);
}

void ownLineCtpRule(const UnitRow &, const UnitValue &in) {
  in.unit->ctp = StartsWithNoCase(in.line, "CFG CTP off") ? 0 : 1;
}

}  // namespace fields

/* ---- Lines ------------------------------------------------------------- */

namespace {

using Index = fields::KeywordIndex<UnitRow>;

/* The indexes of the three kinds of line, taken once per file. */
struct LineIndexes {
  const Index &remark = fields::CurrentRemarkIndex();
  const Index &pid = fields::CurrentPidIndex();
  const Index &own = fields::CurrentOwnLineIndex();
};

void readRemarkLine(std::string_view line, tunit *u, const Index &index) {
  RemarkParts parts = SplitRemark(line);
  if (!parts.hasKey) return;
  int slot;
  const UnitRow *r = index.Find(parts.key, slot);
  if (!r) return;
  fields::ApplyUnitRead(
      *r, r->current,
      UnitValue{u, line, parts.hasValue, parts.value, slot, {}, nullptr});
}

void readPidLine(std::string_view line, tunit *u, const Index &index) {
  LineTokens cursor(line);
  std::string_view token;
  for (int skip = 0; skip < 3; ++skip) {  // "CFG", "PID", the unit id
    if (!cursor.Next(token)) return;
  }
  std::string_view keyword;
  while (cursor.Next(keyword)) {
    std::string_view value;
    bool hasValue = cursor.Next(value);
    int slot;
    const UnitRow *r = index.Find(keyword, slot);
    if (r) {
      if (hasValue && !r->current.blankEnds)
        value = value.substr(0, value.find(':'));
      fields::ApplyUnitRead(
          *r, r->current,
          UnitValue{u, line, hasValue, value, slot, {}, nullptr});
    }
    if (!hasValue) return;
  }
}

/* Unit settings with lines of their own ("CFG SLO ..."). */
bool readOwnLine(std::string_view line, tunit *u, const Index &index) {
  // Most lines leave at once: no such keyword begins with their letter.
  if (line.size() <= kOwnLineKeywordAt ||
      !index.HasFirstLetter(line[kOwnLineKeywordAt]) ||
      !StartsWithNoCase(line, "CFG "))
    return false;
  int slot;
  const UnitRow *r = index.Find(line.substr(kOwnLineKeywordAt), slot);
  if (!r) return false;
  fields::ApplyUnitRead(*r, r->own,
                        UnitValue{u, line, false, {}, slot, {}, nullptr});
  return true;
}

bool isPidLine(std::string_view line) {
  if (!IsCfgLine(line)) return false;
  LineTokens cursor(line);
  std::string_view token;
  return cursor.Next(token) && cursor.Next(token) &&
         StartsWithNoCase(token, "PID");
}

void readLine(std::string_view line, tunit *unit, const LineIndexes &ix) {
  if (IsRemarkLine(line)) {
    readRemarkLine(line, unit, ix.remark);
  } else if (IsCfgLine(line)) {
    if (readOwnLine(line, unit, ix.own)) return;
    if (isPidLine(line)) readPidLine(line, unit, ix.pid);
  }
}

}  // namespace

void ReadUnitLine(std::string_view line, tunit *unit) {
  readLine(line, unit, LineIndexes{});
}

int GetUnitCfgText(const UnitFile &file, tunit *inkolvptr) {
  if (!inkolvptr) return 1;
  const LineIndexes indexes;
  UnitFile::Lines lines = file.Walk(kUnitLineMax);
  std::string_view line;
  while (lines.Next(line)) readLine(line, inkolvptr, indexes);
  return 1;
}

/* ---- Description ---------------------------------------------------- */

namespace {
constexpr char kDescripLineMark = 0x02;
constexpr std::string_view kDescripLineEnd = "\r\r\n";
constexpr size_t kDescripMaxSourceBytes = 251;
}  // namespace

void get_description(std::string_view srcptr, char *destptr, size_t destSize) {
  if (!destptr || destSize == 0) return;
  size_t out = 0;
  auto append = [&](std::string_view text) {
    for (char c : text) {
      if (out + 1 >= destSize)
        return;  // the field holds destSize - 1 characters
      destptr[out++] = c;
    }
  };
  for (size_t i = 0; i < srcptr.size(); ++i) {
    char c = srcptr[i];
    if (c == '\r' || c == '\n') break;
    if (c == kDescripLineMark) {
      append(kDescripLineEnd);
    } else {
      append(std::string_view(&c, 1));
    }
    if (i + 1 == kDescripMaxSourceBytes || i + 1 == srcptr.size()) {
      append(kDescripLineEnd);
      break;
    }
  }
  destptr[out] = '\0';
}
