/*
 * This file contains a second program on the destination store, for the
 * tests of MORVELL between processes. Its arguments are one command and
 * names:
 *
 *   replace NAME...   DESTDELETEALLENTRIES, one DESTADDENTRY per name, save
 *   add NAME...       one DESTADDENTRY per name, then DESTSAVEENTRIES
 *   list              prints the names in list order, one a line
 *
 * Exit code 0 when every call it made succeeded, 1 otherwise, 2 on bad
 * arguments.
 */
#include <cstdio>
#include <cstring>

#include "MORVELL.h"

namespace {

THostDestRec Dest(const char *name) {
  THostDestRec r;
  std::memset(&r, 0, sizeof r);
  std::strncpy(r.DestinationName, name, sizeof r.DestinationName - 1);
  r.LANType = 1;
  std::strncpy(r.MACAddress, "020000000001", sizeof r.MACAddress - 1);
  r.SAP = 4;
  return r;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) return 2;
  bool ok = true;
  if (std::strcmp(argv[1], "list") == 0) {
    int16_t cursor = 0;
    THostDestRec r;
    while (DESTENUMENTRIES(&cursor, &r)) std::printf("%s\n", r.DestinationName);
    return 0;
  }
  if (std::strcmp(argv[1], "replace") == 0)
    ok = DESTDELETEALLENTRIES() != 0;
  else if (std::strcmp(argv[1], "add") != 0)
    return 2;
  for (int i = 2; i < argc; ++i) ok = DESTADDENTRY(Dest(argv[i])) != 0 && ok;
  ok = DESTSAVEENTRIES() != 0 && ok;
  return ok ? 0 : 1;
}
