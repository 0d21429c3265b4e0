/*
 * This header defines the unit keywords as the writer writes them: the
 * rows of the field catalogue's unit family (fields/unit_fields.h) that
 * carry a written form, seen by keyword, and the lines built from a row (a
 * pair of a command line, a remark line, a remark line of the header, a
 * line of its own). The member and the form of a keyword stand only in the
 * catalogue; which keywords a line holds and under which release and
 * model gates is the writers' business.
 *
 * A row names the line kinds it is written on (fields::WrittenLines); a
 * writer asking for a keyword on a line kind its row does not have gets
 * nothing appended or written.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_WRITE_UNITKEYS_H
#define PELLAML_WRITE_UNITKEYS_H

#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "PELLAMREC.h"
#include "fields/rules.h"

/* How a value is written: %s, %d (signed 16-bit), %u, %lu, %X, YES/NO. */
enum class Form : uint8_t { Text, Dec, Unsigned, Long, Hex, Flag };

struct UnitKey {
  std::string_view key; /* the keyword as written */
  uint16_t offset;      /* the member in tunit */
  uint16_t width;
  fields::Written written; /* its form and line kinds (the catalogue's) */
};

/* The written rows of the unit family, one per keyword. */
const UnitKey *UnitKeys(size_t &count);
/* The row of a keyword (exact spelling), or null; with lines, only a row
 * written on one of those line kinds. */
const UnitKey *FindUnitKey(std::string_view key, uint8_t lines = 0xFF);

/* The member's value in its written form into out[size]. */
void FormatUnitKey(const UnitKey &row, const tunit &unit, char *out,
                   size_t size);
/* Whether the member is a text and empty. */
bool UnitKeyEmpty(const UnitKey &row, const tunit &unit);

/* Appends the keyword's pair to outbuf (a text pair left out when empty). */
void EmitKey(const char *key, const tunit &unit);
/* Writes "REM <key> <value>" (the line ends in a blank for an empty text). */
void REmitKey(const char *key, const tunit &unit);
/* Writes "REM <key>: <value>", the form of the remark header. */
void RemColonKey(const char *key, const tunit &unit);
/* Writes "CFG <key> <value>" when the value is not empty. */
void OwnLineKey(const char *key, const tunit &unit);

#endif /* PELLAML_WRITE_UNITKEYS_H */
