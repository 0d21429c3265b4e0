/*
 * This header defines the PU reader's shared pieces: the device addresses
 * of a PU's 32 device slots and the counting rule behind GETPUCOUNT, which
 * GETPU also uses so that it never fills more records than were counted.
 * The exports GETPUCOUNT and GETPU are in PELLAML.h.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_PUREADER_H
#define PELLAML_PUREADER_H

#include <stdint.h>

#include "PELLAMREC.h"

class UnitFile;

/* Device address of each device slot, in slot order ("40", "C1".."C9",
 * "4A".."4F", "50", "D1".."D9", "5A".."5F"). */
extern const char *const dvaddr[PELLAM_MAX_DEVICES];

/* The number of CUs of port portid (LAN 0) by the counting rule, at most 255. */
uint8_t CountPUs(const UnitFile &file, uint8_t portid);

#endif /* PELLAML_PUREADER_H */
