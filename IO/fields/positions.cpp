/*
 * This file contains the positional remark lines of the field catalogue
 * (see positions.h): the read of a token and of a line, and the written
 * form of a position.
 */
#include "fields/positions.h"

#include <string.h>

#include "text/fieldtext.h"
#include "text/linetok.h"

namespace fields {

bool IsMark(Marks m, std::string_view t) {
  switch (m) {
    case Marks::None:
      return false;
    case Marks::Zero:
      return t == "0";
    case Marks::Empty:
      return t == "0" || t.substr(0, 2) == "-1";
  }
  return false;
}

char *PosField(const PosRow &row, void *record) {
  if (row.field.width == 0 || !record) return nullptr;
  return static_cast<char *>(record) + row.field.offset;
}

void ReadPosition(const PosRow &row, void *record, std::string_view token) {
  const PosRead &k = row.read;
  char *field = PosField(row, record);
  if (IsMark(k.marks, token)) {
    if (field)
      ApplyMissing(k.missing, field, row.field.width, k.missText, k.missNumber);
    return;
  }
  if (k.rule == Rule::Special) {
    if (k.special) k.special(row, static_cast<char *>(record), token);
    return;
  }
  if (field) ApplyValue(ValueRule{k.rule}, field, row.field.width, token);
}

void ReadPositionalLine(const PosLine &line, void *record,
                        std::string_view text) {
  for (size_t i = 0; i < line.count; ++i) {
    const PosRow &r = line.rows[i];
    char *field = PosField(r, record);
    if (r.init && field) CopyText(field, r.field.width, r.init);
  }
  // The tokens after "REM" and the key, straight from the line.
  LineTokens cur(text);
  std::string_view token;
  for (int skip = 0; skip < 2; ++skip)
    if (!cur.Next(token)) return;
  for (size_t i = 0; i < line.count && cur.Next(token); ++i)
    ReadPosition(line.rows[i], record, token);
}

void FormatPosition(const PosRow &row, const void *view, char *out,
                    size_t size) {
  if (!out || size == 0) return;
  out[0] = '\0';
  const PosWritten &w = row.written;
  const char *field = static_cast<const char *>(view) + row.staged.offset;
  size_t width = row.staged.width;
  if (w.value == Value::Text) {
    size_t len = 0;
    while (len < width && field[len]) ++len;
    std::string_view text(field, len);
    bool absent = text.empty() || (w.name && EqualsNoCase(text, "None"));
    CopyText(out, size,
             absent ? std::string_view(w.absent ? w.absent : "") : text);
    return;
  }
  FormatValue(Written{w.value, kRemPair}, field, width, out, size);
}

std::string PositionsText(const PosLine &line, const void *view) {
  std::string text;
  char value[64];
  for (size_t i = 0; i < line.count; ++i) {
    FormatPosition(line.rows[i], view, value, sizeof value);
    // A line break in a caller's text ends that value only: the positions
    // after it keep their places.
    value[strcspn(value, "\r\n")] = '\0';
    text += ' ';
    text += value;
  }
  return text;
}

}  // namespace fields
