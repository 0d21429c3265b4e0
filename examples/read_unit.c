/*
 * This file is the smallest complete caller of PELLAML: it reads a unit
 * configuration file (first argument, UNIT1.CFG beside this file when none
 * is given) and prints its unit-wide settings and its ports.
 *
 * Build it against an installed PELLAML (see the README):
 *   cc -std=c99 read_unit.c -I<prefix>/include -L<prefix>/lib -lPELLAML \
 *      -Wl,-rpath,<prefix>/lib -o read_unit
 */
#include <stdio.h>

#include "PELLAML.h"

/* The records are large; static storage keeps them off the stack. */
static tunit unit;
static portarray ports;

int main(int argc, char **argv) {
  char *path = argc > 1 ? argv[1] : "UNIT1.CFG";

  /* GETUNIT comes first: it records the unit's product type, which the
   * other readers of the same file consult. */
  if (!GETUNIT(path, &unit)) {
    fprintf(stderr, "%s: cannot be read as a unit configuration file\n", path);
    return 1;
  }
  printf("unit %s: product type %d, code version %s\n", path, unit.producttype,
         unit.codeversion);
  printf("configuration id %s\n", unit.cid);

  int count = GETPORTCOUNT(path);
  printf("%d port(s)\n", count);
  if (count > 0 && GETPORT(path, &ports)) {
    for (int i = 0; i < count && i < PELLAM_MAX_PORTS; i++) {
      const tport *p = &ports.parray[i];
      /* The LAN port reads as number 0 here. */
      printf("port %d: %s %s, IP address %s\n", p->portid, p->porttype, p->pss,
             p->ipa[0] ? p->ipa : "none");
    }
  }
  return 0;
}
