/*
 * This file contains the line pieces the port writer builds from the
 * written form of a port row (see write/portkeys.h).
 */
#include "write/portkeys.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "text/fieldtext.h"
#include "write/writer.h"

namespace {

/* The written forms of the rows, the second forms included. */
struct WrittenForms {
  std::vector<const PortKey *> forms;
  WrittenForms() {
    size_t n = 0;
    const fields::PortRow *rows = fields::PortRows(n);
    for (size_t i = 0; i < n; ++i) {
      if (rows[i].written.key) forms.push_back(&rows[i].written);
      if (rows[i].second.key) forms.push_back(&rows[i].second);
    }
  }
};

const char *FieldOf(const PortKey &row, const PortSettings &port) {
  return reinterpret_cast<const char *>(&port) + row.offset;
}

}  // namespace

std::string_view PortKeyText(const PortKey &row, const PortSettings &port) {
  if (row.form != PortForm::Text && row.form != PortForm::Times20) return {};
  const char *f = FieldOf(row, port);
  return std::string_view(f, strnlen(f, row.width));
}

bool PortKeyEmpty(const PortKey &row, const PortSettings &port) {
  return row.form == PortForm::Text && PortKeyText(row, port).empty();
}

void FormatPortKey(const PortKey &row, const PortSettings &port, char *out,
                   size_t size) {
  /* "%d" of a word is its signed 16-bit value; the readers' 16-bit
   * conversion reads it back to the same word. */
  fields::FormatValue(fields::Written{row.form, fields::kNotWritten},
                      FieldOf(row, port), row.width, out, size);
}

void PutPortKey(const PortKey &row, const PortSettings &port) {
  char value[64];
  FormatPortKey(row, port, value, sizeof value);
  EmitString(row.key, value);  // a number's text is never empty
}

void PutPortKeys(const PortKey *const *rows, size_t n,
                 const PortSettings &port) {
  for (size_t i = 0; i < n; ++i) PutPortKey(*rows[i], port);
}

void REmitPortKey(const PortKey &row, const PortSettings &port) {
  char value[64];
  FormatPortKey(row, port, value, sizeof value);
  REmitString(row.key, value);
}

void RemColonPortKey(const PortKey &row, const PortSettings &port, char *buf) {
  char value[64];
  FormatPortKey(row, port, value, sizeof value);
  SetLine(buf, "REM %s: %s", row.key, value);
  if (buf == outbuf2)
    write_line2();
  else
    write_line();
}

const PortKey *const *PortKeys(size_t &count) {
  static const WrittenForms all;
  count = all.forms.size();
  return all.forms.data();
}
