/*
 * This header defines the dirty check: whether the staged unit differs
 * from its stored configuration and override files. The staged unit is
 * written as scratch files beside the configuration file, which are
 * compared with the stored ones byte for byte:
 *
 *   <name>.chk   the staged unit as a configuration file
 *   chk_.sys     the staged unit's override file (units above release 3)
 *
 * The writer writes the override file straight to "chk_.sys", so the
 * stored files are only ever read: a crash, a leftover "temp_.sys" or a
 * failed write cannot cost the stored override file. "temp_.sys" is not
 * used and, when present, left as it is.
 *
 * Lifecycle: staged --ISDIRTY--> nothing staged (the check ends the
 * staging whatever its result); nothing staged --ISDIRTY--> 1, no file
 * touched.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_STORED_DIRTYCHECK_H
#define PELLAML_STORED_DIRTYCHECK_H

#include <string>

/* The files of one dirty check, all in the configuration file's folder. */
struct DirtyScratch {
  std::string storedSys; /* the stored override file, <name>.sys */
  std::string check;     /* <name>.chk */
  std::string checkSys;  /* chk_.sys */
  std::string tempSys;   /* temp_.sys, the name of the old set-aside copy */
};

/* Forms the scratch paths of cfgPath. False when they cannot be formed:
 * the path is null, its parts do not fit, its name is empty, or a scratch
 * file would be one of the stored files (extension ".chk", name "chk_",
 * any case). */
bool FormDirtyScratch(const char *cfgPath, DirtyScratch &out);

/* The dirty check behind ISDIRTY: 0 clean, 1 dirty or nothing staged.
 * Ends the staging. */
int DirtyCheck(const char *cfgPath, int prodType);

#endif /* PELLAML_STORED_DIRTYCHECK_H */
