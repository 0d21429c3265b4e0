/*
 * This header defines the unit keywords as the writer writes them: one
 * row per keyword with the tunit member it writes and the form of its
 * value, and the lines built from a row (a pair of a command line, a
 * remark line, a remark line of the header). Which keywords a line holds
 * and under which release and model gates is the writers' business; the
 * member and the form of a keyword stand only here.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_WRITE_UNITKEYS_H
#define PELLAML_WRITE_UNITKEYS_H

#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "PELLAMREC.h"

/* How a value is written: %s, %d (signed 16-bit), %u, %lu, %X, YES/NO. */
enum class Form : uint8_t { Text, Dec, Unsigned, Long, Hex, Flag };

struct UnitKey {
  std::string_view key; /* the keyword as written */
  uint16_t offset;      /* the member in tunit */
  uint16_t width;
  Form form;
};

/* The rows, in no particular order. */
const UnitKey *UnitKeys(size_t &count);
/* The row of a keyword (exact spelling), or null. */
const UnitKey *FindUnitKey(std::string_view key);

/* The member's value in its written form into out[size]. */
void FormatUnitKey(const UnitKey &row, const tunit &unit, char *out,
                   size_t size);
/* The member's number (1, 2 or 4 bytes, little-endian); 0 for a text. */
uint32_t UnitKeyNumber(const UnitKey &row, const tunit &unit);
/* Whether the member is a text and empty. */
bool UnitKeyEmpty(const UnitKey &row, const tunit &unit);

/* Appends the keyword's pair to outbuf with the Emit function of its form
 * (a text pair left out when empty). Unknown keywords append nothing. */
void EmitKey(const char *key, const tunit &unit);
/* Writes "REM <key> <value>" with the REmit function of its form. */
void REmitKey(const char *key, const tunit &unit);
/* Writes "REM <key>: <value>", the form of the remark header. */
void RemColonKey(const char *key, const tunit &unit);

#endif /* PELLAML_WRITE_UNITKEYS_H */
