/*
 * This header defines the reader of the unit-wide settings of a
 * current-kind unit configuration file: the unit defaults, the reader of
 * the remark lines and "CFG" lines that carry unit settings, and the
 * decoder of the stored description.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_READ_UNIT_CURRENT_H
#define PELLAML_READ_UNIT_CURRENT_H

#include <stddef.h>
#include <stdio.h>

#include <string_view>

#include "PELLAMREC.h"
#include "fields/unit_fields.h"

/* Longest line part the unit reader handles at once; a longer line is
 * read in pieces, each handled as a line. */
constexpr size_t kUnitLineMax = 309;

/* InitUnit (the unit defaults) comes with the rows (fields/unit_fields.h). */

/* Reads a current-kind file, read into memory, into *inkolvptr, which
 * holds the unit defaults. Returns 1. */
class UnitFile;
int GetUnitCfgText(const UnitFile &file, tunit *inkolvptr);

/* Handles one line of a current-kind file (as read, LF included). */
void ReadUnitLine(std::string_view line, tunit *unit);

/*
 * Decodes a stored description into destptr[destSize]: each byte 0x02
 * becomes CR CR LF, a CR or LF ends the text; after 251 source bytes or at
 * the source's end CR CR LF is appended. The result is cut to
 * destSize - 1 characters.
 */
void get_description(std::string_view srcptr, char *destptr, size_t destSize);

#endif /* PELLAML_READ_UNIT_CURRENT_H */
