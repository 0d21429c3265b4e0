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

/* ---- Ports ----------------------------------------------------------- */

/*
 * The number of distinct ports (numbers 0 to 11, the LAN port 0) that the
 * port lines of the unit configuration file unitpath describe; 0 when the
 * file cannot be opened or is of neither kind. Read the unit with GETUNIT
 * first.
 */
PELLAM_API uint8_t GETPORTCOUNT(char *unitpath);

/*
 * Fills the caller's 12 port slots with one port each, from slot 0 in the
 * order in which the ports first appear; the LAN port's portid is 0.
 * Slots that no port takes keep what the caller put there. Read the unit
 * with GETUNIT first (its product type, SLT and BCT, and for an older-kind
 * file its raw port list, are used). Returns 1 when at least one port line
 * was read; 0 when none was, the file cannot be opened, is of neither kind,
 * or an argument is NULL.
 */
PELLAM_API int GETPORT(char *unitpath, portarray *portarrayptr);

#endif /* PELLAML_H */
