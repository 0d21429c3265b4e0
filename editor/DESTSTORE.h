/*
 * This header defines how the editor reaches the outside destination list
 * store: a table of the store's calls (so a test can make a save fail) and
 * the load and save of the whole list.
 */
#ifndef EDITOR_DESTSTORE_H
#define EDITOR_DESTSTORE_H

#include <cstdint>

#include "ENTRIES.h"
#include "MORVELL.h"

namespace morvel {

/* The store's calls the editor makes. */
struct DestStore {
  int (*EnumEntries)(int16_t *cursor, THostDestRec *rec);
  int (*DeleteAllEntries)();
  int (*AddEntry)(THostDestRec rec);
  int (*SaveEntries)();
};

/* The outside store MORVELL. */
const DestStore &MorvellStore();

/* Most destinations the store holds. */
constexpr int kMaxDestinations = MORVELL_MAX_DESTS;

/* Adds every stored destination to the list in name order (at most
 * kMaxDestinations). */
void LoadEntries(const DestStore &store, TEntries &entries);

/* Replaces the stored list with the entries, in list order. False when the
 * store refused any step: then the stored list is the one before. */
bool SaveEntries(const DestStore &store, const TEntries &entries);

}  // namespace morvel

#endif /* EDITOR_DESTSTORE_H */
