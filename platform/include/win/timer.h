/*
 * This header defines the window timers. A timer belongs to a window of the
 * dialog layer and is delivered as WM_TIMER (its id in wParam) to that
 * window's handler, from the message loop, never in between. Valid C99 and
 * C++.
 */
#ifndef WIN_TIMER_H
#define WIN_TIMER_H

#include "wintypes.h"

WIN_BEGIN_DECLS

typedef void (*TIMERPROC)(HWND hwnd, UINT msg, UINT id, DWORD time);

/* Starts (or restarts) timer id of the window, firing every elapse
 * milliseconds until KillTimer. proc must be NULL (WM_TIMER is used).
 * Returns id, or 0 when hwnd is not a window of this process or id is 0. */
WINAPI_EXPORT UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc);

/* Stops the timer; TRUE when it existed. */
WINAPI_EXPORT BOOL KillTimer(HWND hwnd, UINT id);

WIN_END_DECLS

#endif /* WIN_TIMER_H */
