/*
 * This file contains the start of the bootstrap INSTALL.EXE: one instance
 * at a time (a second start brings the first one's window forward and
 * ends), then the "Loading..." window that expands, starts and removes the
 * main installer. Every way ends with exit code 0.
 */
#include "BOOTWIN.h"
#include "CLOSENOW.h"
#include "win/uihost.h"
#include "win/winmsg.h"

int main() {
  bootstrap::RegisterCloseNow();
  if (HWND first = FindWindow(bootstrap::kWindowClass, nullptr)) {
    if (IsIconic(first))
      ShowWindow(first, SW_SHOWNORMAL);
    else
      BringWindowToTop(first);
    return 0;
  }
  if (!ui::StartTerminal()) return 1;  // the layer has said why
  {
    bootstrap::BootstrapWindow window;
    window.RunModal();
  }
  ui::StopLayer();
  return 0;
}
