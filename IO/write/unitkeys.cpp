/*
 * This file contains the unit keywords as the writer writes them (see
 * write/unitkeys.h): the written rows of the field catalogue's unit
 * family, taken once, and the lines built from a row.
 */
#include "write/unitkeys.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "fields/unit_fields.h"
#include "write/writer.h"

namespace {

/* Room for any written value of a unit member (the widest text is 40). */
constexpr size_t kValueSize = 64;

/* The catalogue rows with a written form and a field of the unit record;
 * the first row of a keyword stands for it. */
const std::vector<UnitKey> &Keys() {
  static const std::vector<UnitKey> keys = [] {
    std::vector<UnitKey> v;
    size_t n = 0;
    const fields::UnitRow *rows = fields::UnitRows(n);
    for (size_t i = 0; i < n; ++i) {
      const fields::UnitRow &r = rows[i];
      if (r.written.value == fields::Value::None ||
          r.written.lines == fields::kNotWritten || r.field.width == 0 ||
          r.field.stride != 0 || r.field.where != fields::Where::Record)
        continue;
      bool known = false;
      for (const UnitKey &k : v) known = known || k.key == r.keyword;
      if (!known)
        v.push_back(
            UnitKey{r.keyword, r.field.offset, r.field.width, r.written});
    }
    return v;
  }();
  return keys;
}

const char *FieldOf(const UnitKey &row, const tunit &unit) {
  return reinterpret_cast<const char *>(&unit) + row.offset;
}

/* The value of the keyword's row on that line kind; false for none. */
bool ValueOf(const char *key, uint8_t line, const tunit &unit,
             char (&value)[kValueSize], const UnitKey **found = nullptr) {
  const UnitKey *row = FindUnitKey(key, line);
  if (found) *found = row;
  if (!row) return false;
  FormatUnitKey(*row, unit, value, sizeof value);
  return true;
}

}  // namespace

const UnitKey *UnitKeys(size_t &count) {
  count = Keys().size();
  return Keys().data();
}

const UnitKey *FindUnitKey(std::string_view key, uint8_t lines) {
  for (const UnitKey &row : Keys())
    if (row.key == key) return (row.written.lines & lines) ? &row : nullptr;
  return nullptr;
}

bool UnitKeyEmpty(const UnitKey &row, const tunit &unit) {
  return row.written.value == fields::Value::Text &&
         FieldOf(row, unit)[0] == '\0';
}

void FormatUnitKey(const UnitKey &row, const tunit &unit, char *out,
                   size_t size) {
  if (!out || size == 0) return;
  if (!fields::FormatValue(row.written, FieldOf(row, unit), row.width, out,
                           size))
    out[0] = '\0';
}

void EmitKey(const char *key, const tunit &unit) {
  char value[kValueSize];
  if (ValueOf(key, fields::kCfgPair, unit, value)) EmitString(key, value);
}

void REmitKey(const char *key, const tunit &unit) {
  char value[kValueSize];
  if (ValueOf(key, fields::kRemPair, unit, value)) REmitString(key, value);
}

void RemColonKey(const char *key, const tunit &unit) {
  char value[kValueSize];
  if (!ValueOf(key, fields::kRemColon, unit, value)) return;
  SetLine(outbuf, "REM %s: %s", key, value);
  write_line();
}

void OwnLineKey(const char *key, const tunit &unit) {
  char value[kValueSize];
  const UnitKey *row = nullptr;
  if (!ValueOf(key, fields::kOwnLine, unit, value, &row) ||
      UnitKeyEmpty(*row, unit))
    return;
  SetLine(outbuf, "CFG %s %s", key, value);
  write_line();
}
