/*
 * This header defines how the two kinds of unit configuration file are
 * told apart: the current kind begins "REM ConfigVer:", the older kind
 * "ProductType" (both compared case-insensitively over the first 80 bytes).
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_FILEKIND_H
#define PELLAML_FILEKIND_H

#include <stdio.h>

enum ConfigFileKind {
  kConfigNeither = 0,
  kConfigCurrent = 1,
  kConfigOlder = 2,
};

/* The kind of the open file (1, 2 or 0); the file is rewound. */
int typeOfConfigFile(FILE *fh);

#endif /* PELLAML_FILEKIND_H */
