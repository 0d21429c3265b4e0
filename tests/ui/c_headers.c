/* Compiles the C headers of the dialog layer and window messages as plain C. */
#include "win/cursor.h"
#include "win/timer.h"
#include "win/winhelp.h"
#include "win/winmsg.h"

int ui_c_headers_compile(void) {
  MSG m;
  m.message = WM_CLOSE;
  return (int)m.message + SW_SHOWNORMAL + HELP_INDEX;
}
