/*
 * This file contains QVUTILL's private-profile wrappers over the platform's
 * INI functions, with their Windows meaning, and QVGETPROFILEINT on the
 * product's settings file KOLVMAN.INI in the Windows directory.
 */
#include "QVUTILL.h"
#include "win/profile.h"

namespace {
constexpr const char *kProductIni = "KOLVMAN.INI";
}

extern "C" {

int QVGETPROFILEINT(const char *section, const char *key, int def) {
  return static_cast<int>(GetPrivateProfileInt(section, key, def, kProductIni));
}

int QVGETPRIVATEPROFILEINT(const char *section, const char *key, int def,
                           const char *file) {
  return static_cast<int>(GetPrivateProfileInt(section, key, def, file));
}

int QVGETPRIVATEPROFILESTRING(const char *section, const char *key,
                              const char *def, char *ret, int size,
                              const char *file) {
  return GetPrivateProfileString(section, key, def, ret, size, file);
}

int QVWRITEPRIVATEPROFILESTRING(const char *section, const char *key,
                                const char *value, const char *file) {
  return WritePrivateProfileString(section, key, value, file);
}

}  // extern "C"
