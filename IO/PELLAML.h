/*
 * This header defines the exported interface of PELLAML, the unit
 * configuration library: the calls that read a unit configuration file and
 * its override file into the records of PELLAMREC.h, stage edited records,
 * write them back, compare, validate and edit stored units.
 *
 * Every exported function has C linkage and an upper-case name; nothing
 * else is exported. The caller owns every record it passes. Texts are
 * zero-terminated; paths are DOS paths ("C:\TARNMAN\WORK\UNIT1.CFG") or
 * native absolute paths.
 *
 * State: the library keeps one state per process. It is set up when the
 * process loads the library (LIBMAIN) and released when it unloads it
 * (WEP). GETUNIT sets the product type that the other readers of the same
 * unit consult, so a caller reads the unit first. No call is thread-safe.
 *
 * Valid C99 and C++.
 */
#ifndef PELLAML_H
#define PELLAML_H

#include "PELLAMREC.h"

#ifdef __cplusplus
#define PELLAM_API extern "C" __attribute__((visibility("default")))
#else
#define PELLAM_API extern __attribute__((visibility("default")))
#endif

/* ---- Library lifetime ------------------------------------------------ */

/*
 * Load entry: allocates the library's work buffers. The arguments are
 * ignored (NULL and 0 are fine). Returns 1. Runs by itself when the library
 * is loaded; calling it again first releases the buffers it holds.
 */
PELLAM_API int LIBMAIN(void *instance, uint16_t dataSegment, uint16_t heapSize, char *cmdLine);

/* Exit procedure: frees the work buffers. Returns 1. Runs by itself when
 * the library is unloaded; a second call does nothing. */
PELLAM_API int WEP(int exitType);

/* ---- Unit ------------------------------------------------------------ */

/*
 * Reads the unit-wide settings of the unit configuration file unitpath into
 * *inkolvptr, starting from the unit defaults. When the file carries a
 * checksum that does not match (or cannot be opened) a message box
 * "GetUnit: Checksum mismatch: <path>;" is shown; reading goes on.
 * Returns 1 when the unit was read; 0 when the file cannot be opened (the
 * record is untouched) or is of neither file kind (the record holds the
 * defaults). Records the unit's product type for the readers that follow.
 * Both arguments must be non-NULL (0 otherwise).
 */
PELLAM_API int GETUNIT(char *unitpath, tunit *inkolvptr);

#endif /* PELLAML_H */
