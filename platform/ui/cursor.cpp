/*
 * This file contains the cursor calls: the hourglass is a busy mark that
 * the drawing shows in the active dialog's caption.
 */
#include "win/cursor.h"

#include "session.h"

namespace {

/* The two cursors: only their addresses matter. */
char g_arrow, g_wait;
HCURSOR g_current = reinterpret_cast<HCURSOR>(&g_arrow);

} // namespace

extern "C" {

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name)
{
    if (instance)
        return nullptr;
    if (name == IDC_ARROW)
        return reinterpret_cast<HCURSOR>(&g_arrow);
    if (name == IDC_WAIT)
        return reinterpret_cast<HCURSOR>(&g_wait);
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR old = g_current;
    g_current = cursor ? cursor : reinterpret_cast<HCURSOR>(&g_arrow);
    if (old != g_current)
        ui::Paint();
    return old;
}

BOOL CursorIsWait(void) { return g_current == reinterpret_cast<HCURSOR>(&g_wait); }

} // extern "C"
