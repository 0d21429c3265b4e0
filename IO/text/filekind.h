/*
 * This header defines how the two kinds of unit configuration file are
 * told apart: the current kind begins "REM ConfigVer:", the older kind
 * "ProductType" (both compared case-insensitively over the first 80 bytes).
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_TEXT_FILEKIND_H
#define PELLAML_TEXT_FILEKIND_H

#include <stdio.h>

#include <string_view>

enum ConfigFileKind {
  kConfigNeither = 0,
  kConfigCurrent = 1,
  kConfigOlder = 2,
};

/* The kind of the open file (1, 2 or 0); the file is rewound. */
int typeOfConfigFile(FILE *fh);

/* The kind of a file whose text (as read in text mode) begins with head;
 * only its first 80 bytes count, as for typeOfConfigFile. */
int KindOfText(std::string_view head);

#endif /* PELLAML_TEXT_FILEKIND_H */
