/*
 * A plain C99 program against the installed interface: it includes
 * PELLAML.h and PELLAMREC.h, links libPELLAML and reads a unit. Exits 0
 * when the record has the layout and values expected.
 */
#define _XOPEN_SOURCE 700
#include <ftw.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "PELLAML.h"
#include "PELLAMREC.h"

/* Compares the struct sizes, offsets and values a C compiler sees with fixed numbers, on the unit
   file named by the first argument. A failed check is printed and counted here and the run goes
   on, so one run reports every mismatch. The exit status is 1 after a failed check and 2 when the
   argument or the temporary home is missing. */
static int failures = 0;

static void check(int ok, const char *what) {
  if (!ok) {
    fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
  }
}

static int removeEntry(const char *path, const struct stat *sb, int flag,
                       struct FTW *ftw) {
  (void)sb;
  (void)flag;
  (void)ftw;
  return remove(path);
}

int main(int argc, char **argv) {
  char home[] = "/tmp/pellaml_c_XXXXXX";
  tunit unit;
  const unsigned char *base = (const unsigned char *)&unit;
  if (argc < 2 || !mkdtemp(home)) return 2;
  setenv("KOLVMAN_HOME", home, 1);

  check(GETUNIT(argv[1], &unit) == 1, "GETUNIT reads the unit");
  check(sizeof(tunit) == 1457, "tunit size");
  check(offsetof(tunit, description) == 74, "description offset");
  check((const unsigned char *)unit.imac[2].ima - base == 428,
        "imac[2].ima offset");
  /* 44 is 0x002C, so the low byte 44 comes first and the high byte 0 second. */
  check(base[60] == 44 && base[61] == 0, "producttype little-endian at 60");
  check(strcmp(unit.description, "Main office\r\r\nSecond floor") == 0,
        "description");
  check(strcmp((const char *)base + 62, "4.1.07") == 0, "codeversion at 62");
  check(unit.brp == 32768, "brp");
  check(sizeof(tport) == 819 && sizeof(tpu) == 444 && sizeof(MapEntry) == 194 &&
            sizeof(TX25PassEntry) == 213 && sizeof(THuntGroupMember) == 19 &&
            sizeof(Imac) == 27,
        "record sizes");

  /* FTW_DEPTH visits contents before their directory, which remove needs empty; FTW_PHYS keeps the
     walk from following links. */
  nftw(home, removeEntry, 8, FTW_DEPTH | FTW_PHYS);
  return failures ? 1 : 0;
}
