// Prints the destination store, one "name|type|address|sap" line each, so
// that a test can read what the editor saved.
#include <cstdio>

#include "MORVELL.h"

int main() {
  int16_t cursor = 0;
  THostDestRec rec{};
  while (DESTENUMENTRIES(&cursor, &rec)) {
    printf("%.13s|%d|%.15s|%d\n", rec.DestinationName, rec.LANType,
           rec.MACAddress, rec.SAP);
    rec = THostDestRec{};
  }
  return 0;
}
