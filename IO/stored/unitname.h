/*
 * This header defines the check of a unit name that the stored-file
 * services build paths from ("<directory><unit>.cfg"): the name must be
 * one plain DOS file name, so that it can never reach another folder or
 * file than the unit's own.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_STORED_UNITNAME_H
#define PELLAML_STORED_UNITNAME_H

#include <stddef.h>

/* Longest unit name: a DOS file name without extension. */
constexpr size_t kUnitNameMax = 8;

/* Whether unitname is 1 to 8 characters without "/", "\", ":", a blank or
 * a control character (null is not usable). */
bool UnitNameUsable(const char *unitname);

#endif /* PELLAML_STORED_UNITNAME_H */
