/*
 * This header defines the list of the product types that a unit can be
 * migrated to: one candidate per call, through a cursor into the product
 * table that belongs to the caller (0 before the first call). No state is
 * kept between calls.
 *
 * A product qualifies when it is another type of the same family, its CPU
 * class and release level are each at least those of the unit's type, a
 * code version of it is installed (or [NostraL] ConfigAllProducts is 1),
 * and its TermHost is the unit's or 3 (either side). A 2-megabyte unit
 * with bridging or routing can be migrated to nothing.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_STORED_MIGRATE_H
#define PELLAML_STORED_MIGRATE_H

#include <stdint.h>

#include "QVUTILL.h"

/* 1 with toInfo at the next qualifying product and cursor past it; 0 at
 * the end of the table (or at once when migration is forbidden). */
int EnumMigrateProducts(int from, int fromHasBridging, int fromHasRouting,
                        uint16_t &cursor, qvTProdInfo *&toInfo);

#endif /* PELLAML_STORED_MIGRATE_H */
