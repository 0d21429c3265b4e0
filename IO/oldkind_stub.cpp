/*
 * This file holds the stand-in for the older-kind unit reader until that
 * reader exists: an older-kind file reads as the unit defaults only.
 *
 * TODO: replace by the older-kind reader (delete this file).
 */
#include <stdio.h>

#include "oldkind.h"

__attribute__((weak)) int GetUnitCon(FILE *, tunit *) {
  static bool told = false;
  if (!told) {
    told = true;
    fprintf(stderr, "PELLAML: older-kind unit files are not read yet; unit defaults used\n");
  }
  return 1;
}
