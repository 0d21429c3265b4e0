/*
 * This file contains the load and save of the destination list through
 * the outside store.
 */
#include "DESTSTORE.h"

namespace morvel {
namespace {

int enumEntries(int16_t *cursor, THostDestRec *rec) {
  return DESTENUMENTRIES(cursor, rec);
}
int deleteAll() {
  return DESTDELETEALLENTRIES();
}
int addEntry(THostDestRec rec) {
  return DESTADDENTRY(rec);
}
int saveEntries() {
  return DESTSAVEENTRIES();
}

constexpr DestStore kMorvell = {enumEntries, deleteAll, addEntry, saveEntries};

}  // namespace

const DestStore &MorvellStore() {
  return kMorvell;
}

void LoadEntries(const DestStore &store, TEntries &entries) {
  int16_t cursor = 0;
  THostDestRec rec{};
  while (entries.Count() < kMaxDestinations &&
         store.EnumEntries(&cursor, &rec)) {
    // The store's texts need not be terminated; the list's always are.
    rec.DestinationName[sizeof rec.DestinationName - 1] = '\0';
    rec.MACAddress[sizeof rec.MACAddress - 1] = '\0';
    entries.Add(rec);
    rec = THostDestRec{};
  }
}

bool SaveEntries(const DestStore &store, const TEntries &entries) {
  // The working list only becomes permanent with the save, so a refused
  // step leaves the stored list as it was.
  store.DeleteAllEntries();
  bool ok = true;
  for (int i = 0; ok && i < entries.Count(); ++i)
    ok = store.AddEntry(entries[i]) != 0;
  return ok && store.SaveEntries() != 0;
}

}  // namespace morvel
