/*
 * This file contains the cursor calls: the hourglass is a busy mark that
 * the drawing shows in the caption of the window that was active when the
 * cursor was set.
 */
#include "win/cursor.h"

#include "layer.h"

namespace {

/* The two cursors: only their addresses matter. */
char g_arrow, g_wait;
HCURSOR g_current = reinterpret_cast<HCURSOR>(&g_arrow);
/* The window the cursor was set over: a handle, so a window that has gone
 * leaves nothing dangling. */
HWND g_over = nullptr;

}  // namespace

namespace ui {
HWND CursorWindow() {
  return g_over;
}
}  // namespace ui

extern "C" {

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (instance) return nullptr;
  if (name == IDC_ARROW) return reinterpret_cast<HCURSOR>(&g_arrow);
  if (name == IDC_WAIT) return reinterpret_cast<HCURSOR>(&g_wait);
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = g_current;
  HWND oldOver = g_over;
  g_current = cursor ? cursor : reinterpret_cast<HCURSOR>(&g_arrow);
  ui::Layer &l = ui::TheLayer();
  g_over = l.stack.empty() ? nullptr : l.stack.back()->hwnd;
  if (old != g_current || (CursorIsWait() && oldOver != g_over)) ui::Paint();
  return old;
}

BOOL CursorIsWait(void) {
  return g_current == reinterpret_cast<HCURSOR>(&g_wait);
}

}  // extern "C"
