/*
 * This header defines the port reader of the unit configuration library
 * (GETPORTCOUNT and GETPORT in PELLAML.h): the slot list, the defaults by
 * port type, the unit-wide IP values carried into the LAN port of release-1
 * units, and the older kind's closing pass. The port keywords, their rules
 * and the port defaults (InitPort) are rows of the field catalogue
 * (fields/port_fields.h).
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
#include "fields/port_fields.h"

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

/* Adds the defaults of the slot's porttype; a LAN port of a release-1
 * unit takes the call's unit-wide IP values (none: ip null). */
void InitPortByType(portarray *portarrayptr, uint8_t portidx,
                    UnitIpValues *ip = nullptr);

/* ---- Older kind (port_older.cpp) --------------------------------------- */

/* The closing pass over the raw port list: renumbers each raw port's slot
 * into the current numbering and fills the settings the older kind keeps
 * elsewhere. portlist holds the port number of each slot as read. */
class UnitFile;
void OldPortsClosingPass(const UnitFile &file, portarray *ports,
                         const int8_t *portlist);

#endif /* PELLAML_READ_PORT_H */
