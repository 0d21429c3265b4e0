/*
 * This file contains the bootstrap's close-now handling (see CLOSENOW.h).
 */
#include "CLOSENOW.h"

#include "win/winmsg.h"

namespace bootstrap {

namespace {

UINT &Registered() {
  static UINT number = 0;
  return number;
}

}  // namespace

UINT RegisterCloseNow() {
  Registered() = RegisterWindowMessage(kCloseNowName);
  return Registered();
}

UINT CloseNowMessage() {
  return Registered();
}

void CloseModalChildren(ui::Dialog &window) {
  // Every dialog and message box open above the window ends (as Cancel)
  // when control gets back to its loop; the innermost goes first.
  window.EndChildren();
}

CloseNow OnCloseNow(ui::Dialog &window, WPARAM wParam) {
  if (wParam == kCloseNowSelfMarker) return CloseNow::kClose;
  CloseModalChildren(window);
  PostMessage(window.Hwnd(), CloseNowMessage(), kCloseNowSelfMarker, 0);
  return CloseNow::kPosted;
}

}  // namespace bootstrap
