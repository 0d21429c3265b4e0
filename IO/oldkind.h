/*
 * This header defines the reader of the older kind of unit configuration
 * file (the kind that begins "ProductType"), which GETUNIT hands such a
 * file to.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_OLDKIND_H
#define PELLAML_OLDKIND_H

#include <stdio.h>

#include "PELLAMREC.h"

/* Reads an older-kind file, open at its start, into *inkolvptr, which
 * holds the unit defaults. Returns 1. */
int GetUnitCon(FILE *fh, tunit *inkolvptr);

#endif /* PELLAML_OLDKIND_H */
