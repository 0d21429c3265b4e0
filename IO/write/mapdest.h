/*
 * This header defines what the PU, map-entry and X.25 pass-through lines
 * share about destinations: one copy of the destination list per writer
 * call, the written form of a destination's address (the MAC form rule),
 * and the "or zero" form of a command line's address value. (The remark
 * positions of the map and X.25 lines are rows of the field catalogue:
 * fields/positions.h.)
 *
 * MAC form rule: a token-ring destination (LANType 0) gives its address,
 * followed by "R" when the unit's LAN port is ethernet ("ENC") and the
 * line is on the LAN side; an ethernet destination (LANType 1) gives its
 * address followed by "R" when the LAN port is token ring ("TKR") and the
 * line is on the LAN side; any other type gives "0".
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_WRITE_MAPDEST_H
#define PELLAML_WRITE_MAPDEST_H

#include <stddef.h>

#include <string>
#include <string_view>
#include <vector>

#include "MORVELL.h"
#include "stage/fieldcopy.h"

/* Room for a written address: a MAC or DTE address (15) plus "R". */
constexpr size_t kWrittenAddrSize = 17;

/* The destination list in list order: DESTCOUNT records at most (the
 * count is 8-bit), read from cursor 0 until the store gives no more. */
std::vector<THostDestRec> ReadDestinationList();

/* Whether the destination's name equals name (any case). */
bool DestinationIs(const THostDestRec &d, std::string_view name);

/* The MAC form of a destination into out[kWrittenAddrSize]. lanProtocol
 * is the unit's LAN port protocol; lanSide whether the line is on the LAN
 * port; anyCase whether "ENC"/"TKR" are compared in any case. */
void DestinationMac(const THostDestRec &d, std::string_view lanProtocol,
                    bool lanSide, bool anyCase, char *out);

/* A record's text field as a string, read no further than its width. */
template <size_t N>
std::string FieldString(const char (&field)[N]) {
  return std::string(FieldText(field, N));
}

/* The text, or "0" when it is empty: an address of a command line is
 * never left out, or the unit would take the next keyword for it. */
const char *OrZero(const char *text);

#endif /* PELLAML_WRITE_MAPDEST_H */
