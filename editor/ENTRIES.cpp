/*
 * This file contains the lookup by name of the destination list.
 */
#include "ENTRIES.h"

#include <strings.h>

THostDestRec *TEntries::LocateByName(const char *Name) const {
  if (!Name) return nullptr;
  for (int i = 0; i < Count(); ++i) {
    THostDestRec &e = (*this)[i];
    if (strncasecmp(e.DestinationName, Name, sizeof e.DestinationName) == 0)
      return &e;
  }
  return nullptr;
}
