/* This file checks that the platform's public headers compile as C99. */
#include "win/wintypes.h"
#include "win/dospath.h"
#include "win/dosfile.h"
#include "win/profile.h"
#include "win/msgbox.h"
#include "win/module.h"
#include "win/openfile.h"
#include "win/lzexpand.h"
#include "win/ver.h"
#include "win/progman.h"
#include "win/winmsg.h"
#include "win/cursor.h"

/* Stops the build if OFSTRUCT is not exactly 8 bytes plus its path field, and uses types and
   constants from several headers in one function so that they must work in C. */
_Static_assert(sizeof(OFSTRUCT) == 8 + OFS_MAXPATHNAME, "OFSTRUCT layout");

int platform_headers_c_check(void);
int platform_headers_c_check(void) {
  return (int)sizeof(BYTE) + (int)sizeof(WORD) + MB_OK + OF_READ +
         (int)LZERROR_READ + (int)(VIF_TEMPFILE & 1);
}
