/*
 * This file contains the check of the unit names that the stored-file
 * services turn into paths (stored/unitname.h).
 */
#include "stored/unitname.h"

#include <string.h>

bool UnitNameUsable(const char *unitname) {
  if (!unitname) return false;
  size_t len = strnlen(unitname, kUnitNameMax + 1);
  if (len == 0 || len > kUnitNameMax) return false;
  for (size_t i = 0; i < len; ++i) {
    unsigned char c = static_cast<unsigned char>(unitname[i]);
    if (c < 0x20 || c == 0x7F || c == ' ' || c == '/' || c == '\\' || c == ':')
      return false;
  }
  return true;
}
