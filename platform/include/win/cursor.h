/*
 * This header defines the mouse cursor calls the product uses for its busy
 * mark. In the terminal the hourglass is a mark "Wait..." at the right of
 * the caption of the window that was active when SetCursor was called (so
 * a modal dialog opened above that window does not show it); when that
 * window no longer runs, or none was, the innermost dialog's caption shows
 * it. The arrow shows nothing. Valid C99 and C++.
 */
#ifndef WIN_CURSOR_H
#define WIN_CURSOR_H

#include "wintypes.h"

WIN_BEGIN_DECLS

typedef struct HCURSOR__ *HCURSOR;

/* Cursor names (only these two exist). */
#define IDC_ARROW ((LPCSTR)(uintptr_t)32512)
#define IDC_WAIT ((LPCSTR)(uintptr_t)32514)

/* The cursor of the name; instance must be NULL. NULL for other names. */
WINAPI_EXPORT HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);

/* Makes the cursor current and returns the previous one. */
WINAPI_EXPORT HCURSOR SetCursor(HCURSOR cursor);

/* Whether the hourglass is the current cursor. */
WINAPI_EXPORT BOOL CursorIsWait(void);

WIN_END_DECLS

#endif /* WIN_CURSOR_H */
