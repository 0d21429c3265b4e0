/*
 * This header defines what the editor knows of a destination record: the
 * texts of the address types, the name order, and the line that shows a
 * destination in the list.
 */
#ifndef EDITOR_DESTTYPES_H
#define EDITOR_DESTTYPES_H

#include <string>

#include "MORVELL.h"

/* Name order of two destinations, ignoring case (1 when a sorts first). */
int operator<(const THostDestRec &a, const THostDestRec &b);

namespace morvel {

/* Texts of the address types, indexed by LANType; "" for no such type. */
constexpr int kDestTypeCount = 7;
extern const char *const DestTypes[kDestTypeCount];

/* Address types. */
enum : int {
  LAN_TOKENRING = 0,
  LAN_ETHERNET = 1,
  LAN_X25 = 2,
  LAN_FRAMERELAY = 6
};

/* The type's text; "" for a type without one. */
const char *DestTypeText(int lanType);

/* The type whose text equals text exactly; -1 when none. */
int DestTypeOf(const std::string &text);

/* The SAP as two hexadecimal digits, or "N/A" for 0. */
std::string SapText(int sap);

/* The list line of a destination, its fields in columns 0, 20, 40 and 60.
 * A type without a text shows its number. */
std::string DestLine(const THostDestRec &rec);

/* The column header above the list. */
extern const char *const kListHeader;

/* Bounded copies of a record's texts (a stored record need not be
 * terminated). */
std::string DestName(const THostDestRec &rec);
std::string DestAddress(const THostDestRec &rec);

}  // namespace morvel

#endif /* EDITOR_DESTTYPES_H */
