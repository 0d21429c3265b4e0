/*
 * This header defines the port reader of the unit configuration library
 * (GETPORTCOUNT and GETPORT in PELLAML.h): the slot list, the port defaults
 * and the defaults by port type, the unit-wide IP values carried into the
 * LAN port of release-1 units, and the keyword tables with their value
 * rules, which the older kind's port keywords (port_older.cpp) share.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_READ_PORT_H
#define PELLAML_READ_PORT_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include <string_view>

#include "PELLAMREC.h"
#include "text/linetok.h"
#include "fields/valtables.h"

/* Longest line part the port reader handles at once. */
constexpr size_t kPortLineMax = 255;

/* The unit-wide IP address, net mask and default gateways one GETPORT
 * call reads, and whether one was read since a LAN port last took them
 * (snmpok): values of that call, which the LAN ports of a release-1 unit
 * take. */
struct UnitIpValues {
  char tipa[16] = "", tnmk[16] = "", tdfg[16] = "", tdf2[16] = "";
  int16_t snmpok = 0;
};

/* The slot of portnum in portlist (12 entries, outside 0..11 = free):
 * 1 when it had one, 0 when a free slot was taken; index 12 and 0 when
 * all slots hold other ports. */
int getPortidx(uint8_t portnum, int8_t *portlist, uint8_t *portidxptr);

/* Slot portidx := the port defaults for port number tmpportid. */
void InitPort(portarray *portarrayptr, uint8_t portidx, uint8_t tmpportid);

/* Adds the defaults of the slot's porttype; a LAN port of a release-1
 * unit takes the call's unit-wide IP values (none: ip null). */
void InitPortByType(portarray *portarrayptr, uint8_t portidx,
                    UnitIpValues *ip = nullptr);

/* ---- Keyword tables -------------------------------------------------- */

/* How a value sets its field. */
enum class PortRule {
  Copy,     /* the value */
  CopyMark, /* the value; "0" and "0.0.0.0" give "" */
  Table,    /* canonical form of a value table */
  Pairs,    /* looked up in a pair table */
  Dec,      /* decimal, kept in the field's width */
  Hex,      /* hexadecimal, kept in the field's width */
  Flag,     /* 1 when it begins "YES" */
  NoZeros,  /* without leading '0's */
  Special,  /* by the keyword's own code */
};

/* What a keyword that ends the line does. */
enum class PortLast { Unchanged, Empty, Number, Text, Special };

struct PortKeyword {
  std::string_view keyword;
  PortRule rule;
  size_t offset;
  size_t width;
  const char *const *table;
  const translate *pairs;
  PortLast last;
  int lastNumber;
  const char *lastText;
  int special; /* a code of the table's owner */
};

/* Sets a text or number field of a port by a plain rule (not Special). */
void SetPortField(tport &p, const PortKeyword &k, std::string_view value);
/* Applies the entry for a keyword that ends the line (not Special). */
void SetPortLast(tport &p, const PortKeyword &k);
/* The first entry of table[n] whose keyword the token begins with. */
const PortKeyword *FindPortKeyword(const PortKeyword *table, size_t n,
                                   std::string_view token);

/* ---- Older kind (port_older.cpp) --------------------------------------- */

enum class ScanResult { NoMatch, Continue, EndLine };

/* Tests the older kind's port keywords on a token of a port line; the
 * value is taken from tok. */
ScanResult ScanOldPortKeyword(tport &p, std::string_view token,
                              LineTokens &tok);

/* The closing pass over the raw port list: renumbers each raw port's slot
 * into the current numbering and fills the settings the older kind keeps
 * elsewhere. portlist holds the port number of each slot as read. */
class UnitFile;
void OldPortsClosingPass(const UnitFile &file, portarray *ports,
                         const int8_t *portlist);

#endif /* PELLAML_READ_PORT_H */
