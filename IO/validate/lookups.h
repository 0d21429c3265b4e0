/*
 * This header defines the store lookups of one validation. A validation
 * asks the destination list and the configuration database about the same
 * few names hundreds of times (every PU, map row and X.25 entry names its
 * destination); during it the answers come from what it read once:
 *
 *   ValidationLookups(run)  -- takes the host destination snapshot
 *                              (run.HostDests), empties the answers kept
 *     ValidationDestHasAddr, ValidationUnitMACAddr  -- answered from the
 *                              snapshot, or asked once per name and kept
 *   ~ValidationLookups      -- drops the snapshot and the answers, on every
 *                              way out of the validation
 *
 * Outside a validation both ask the stores each time, as DestHasAddr and
 * getUnitMACAddr do (names/names.h).
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_VALIDATE_LOOKUPS_H
#define PELLAML_VALIDATE_LOOKUPS_H

#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "MORVELL.h"

struct ValidationRun;

/* The lookups of one validation, for the lifetime of the object. One
 * validation runs at a time (the staging it checks is the process's). */
class ValidationLookups {
 public:
  explicit ValidationLookups(ValidationRun &run);
  ~ValidationLookups();
  ValidationLookups(const ValidationLookups &) = delete;
  ValidationLookups &operator=(const ValidationLookups &) = delete;

 private:
  ValidationRun &run_;
};

/* The destination of the list that DESTGETENTRY gives for name (cut to a
 * destination name's 13 characters; the first exact match in list order,
 * else the first ignoring case), searched in dests; null when none. */
const THostDestRec *FindHostDest(const std::vector<THostDestRec> &dests,
                                 const char *name);

/* DestHasAddr (names/names.h) of the validation under way. */
int ValidationDestHasAddr(const char *name, uint8_t nt);

/* getUnitMACAddr (names/names.h) of the validation under way. */
void ValidationUnitMACAddr(const char *destname, char *dmac, size_t size);
template <size_t N>
inline void ValidationUnitMACAddr(const char *destname, char (&dmac)[N]) {
  ValidationUnitMACAddr(destname, dmac, N);
}

#endif /* PELLAML_VALIDATE_LOOKUPS_H */
