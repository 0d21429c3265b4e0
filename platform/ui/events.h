/*
 * This header defines what the message loop asks of the window-message and
 * timer modules: the descriptors to wait on, serving one that is ready,
 * dispatching posted messages, and the timers that are due.
 */
#ifndef KOLV_UI_EVENTS_H
#define KOLV_UI_EVENTS_H

#include <vector>

#include "win/wintypes.h"

namespace ui {

class DialogImpl;

/* --- window handles (winmsg.cpp) --- */
HWND NewLocalWindow(DialogImpl *d);
void FreeLocalWindow(HWND hwnd);
DialogImpl *LocalWindow(
    HWND hwnd); /* nullptr when not a window of this process */
/* Makes a running top-level window findable by other programs, or not. */
void PublishWindow(DialogImpl *d);
void UnpublishWindow(DialogImpl *d);
/* Updates the published title. */
void RepublishWindow(DialogImpl *d);
/* Calls a local window's handler (the same as SendMessage to it). */
LRESULT DeliverLocal(DialogImpl *d, UINT msg, WPARAM w, LPARAM l);

/* Dispatches the first posted message whose window is running; true when
 * one was dispatched. */
bool DispatchPosted();
/* Descriptors of the message sockets to wait on. */
std::vector<int> MessageFds();
/* Serves a ready descriptor (accepts and answers requests). */
void ServeMessageFd(int fd);

/* --- timers (timer.cpp) --- */
/* Milliseconds until the next timer of a running window is due, -1 none. */
long long NextTimerDelay();
/* Fires the timers that are due; true when one fired. With skipAhead the
 * earliest timer fires even when it is not due yet (headless virtual time). */
bool FireTimers(bool skipAhead);
void DropTimers(HWND hwnd);

}  // namespace ui

#endif /* KOLV_UI_EVENTS_H */
