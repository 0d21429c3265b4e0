/*
 * This header defines the line pieces the port writer builds from the
 * written form of a port keyword: its keyword, staged port member
 * (PortSettings, stage/staging.h) and form stand in the keyword's row of
 * the field catalogue (fields/port_fields.h), which names the forms the
 * writer writes (namespace portkey). Which keywords a port line holds, in
 * which order and under which release and model gates is the port
 * writer's business (write/portlines.cpp, write/portsections.cpp).
 *
 * Forms: %s, %d (signed 16-bit), %2.2d, %u, %X, YES/NO, and a text timer
 * written as its decimal value times 20 (fields/rules.h).
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_WRITE_PORTKEYS_H
#define PELLAML_WRITE_PORTKEYS_H

#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "fields/port_fields.h"
#include "stage/staging.h"

using PortKey = fields::PortKey;
using PortForm = fields::Value;

/* The member's value in its written form into out (size bytes, always
 * terminated). */
void FormatPortKey(const PortKey &row, const PortSettings &port, char *out,
                   size_t size);
/* Whether the member is a text and empty. */
bool PortKeyEmpty(const PortKey &row, const PortSettings &port);
/* The member's text (Text rows; "" for others), bounded by its width. */
std::string_view PortKeyText(const PortKey &row, const PortSettings &port);

/* Appends the row's pair " <key> <value>" to outbuf, as the Emit family
 * does: an empty text is left out, or the reader would take the next
 * keyword for its value. */
void PutPortKey(const PortKey &row, const PortSettings &port);
/* Appends the pairs of rows[0..n) in order. */
void PutPortKeys(const PortKey *const *rows, size_t n,
                 const PortSettings &port);
template <size_t N>
void PutPortKeys(const PortKey *const (&rows)[N], const PortSettings &port) {
  PutPortKeys(rows, N, port);
}

/* Writes "REM <key> <value>" with the REmit function of the row's form
 * (a text line also when empty). */
void REmitPortKey(const PortKey &row, const PortSettings &port);
template <size_t N>
void REmitPortKeys(const PortKey *const (&rows)[N], const PortSettings &port) {
  for (const PortKey *row : rows) REmitPortKey(*row, port);
}
/* Writes "REM <key>: <value>" from buf (outbuf or outbuf2). */
void RemColonPortKey(const PortKey &row, const PortSettings &port, char *buf);

/* Every written form of the port rows, for the tests. */
const PortKey *const *PortKeys(size_t &count);

#endif /* PELLAML_WRITE_PORTKEYS_H */
