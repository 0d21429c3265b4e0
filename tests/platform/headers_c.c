/* This file checks that the platform's public headers compile as C99. */
#include "win/wintypes.h"
#include "win/dospath.h"
#include "win/dosfile.h"
#include "win/profile.h"
#include "win/msgbox.h"
#include "win/module.h"

int platform_headers_c_check(void);
int platform_headers_c_check(void) {
  return (int)sizeof(BYTE) + (int)sizeof(WORD) + MB_OK;
}
