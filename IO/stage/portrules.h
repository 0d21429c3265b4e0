/*
 * This header defines how the caller's port and PU records become staged
 * entries: put_port_param (the settings each port type stages, the
 * release-1 exceptions, defaults, the derived PRA, the staged port table)
 * and put_pu_param (the PU settings, bisync devices, the release-1 device
 * address, the NetView marks of HSDLC PUs and the PUs' map rows).
 *
 * Both take texts by the first-word rule of stage/fieldcopy.h, so they
 * cut the caller's records; both decide by the staged unit's own product
 * gates.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_STAGE_PORTRULES_H
#define PELLAML_STAGE_PORTRULES_H

#include <stddef.h>
#include <stdint.h>

#include "PELLAMREC.h"
#include "stage/staging.h"

/* Replaces the unit's ports by the first portcount (at most 12) records
 * of the array and restarts the staged port table with them. */
void put_port_param(TKolvField &unit, uint8_t portcount, portarray &ports);

/* Replaces the PUs of port by the first pucount (at most 122) records of
 * the array; portid is the port number given to PUTPU. Sets the port's
 * pucnt. */
void put_pu_param(TPortField &port, uint8_t portid, uint8_t pucount,
                  puarray &pus);

/* The PRA of a bisync or RJE port from its pause text: 1 / pause, whole
 * part, "%2.2d", clamped to 0..999; 5 when the pause is not above 0. */
void DerivePra(const char *pause, char *pra, size_t size);

/* The device address of slot 0 to 31 ("40", "C1".."C9", ...). */
const char *DeviceAddress(size_t slot);

#endif /* PELLAML_STAGE_PORTRULES_H */
