/*
 * This header defines window messages between programs: registered message
 * numbers, finding a top-level window of any program of the same user by
 * title or class, sending and posting messages to it, and its show state.
 * Valid C99 and C++.
 *
 * Only integers travel: the message number, wParam and lParam. A window of
 * another program has a handle of its own in this process; it stays valid
 * while that program runs. A program is reachable while the dialog layer
 * (win/dialog.h) runs one of its top-level dialogs; messages to it are
 * handled by that dialog's OnMessage from its message loop.
 */
#ifndef WIN_WINMSG_H
#define WIN_WINMSG_H

#include "wintypes.h"

WIN_BEGIN_DECLS

#define WM_NULL 0x0000
#define WM_CLOSE 0x0010
#define WM_TIMER 0x0113
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_USER 0x0400
#define SC_CLOSE 0xF060
#define SC_MINIMIZE 0xF020
#define SC_RESTORE 0xF120

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_RESTORE 9

#define LOWORD(l) ((WORD)((DWORD)(l)&0xFFFF))
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
#define MAKELONG(lo, hi) ((LONG)(((WORD)(lo)) | (((DWORD)((WORD)(hi))) << 16)))

/* The number of a registered message: 0xC000 plus the 32-bit FNV-1a hash
 * of the name, upper-cased, taken modulo 0x4000, so every process gets the
 * same number for the same name (ignoring case). 0 for a NULL or empty
 * name. */
WINAPI_EXPORT UINT RegisterWindowMessage(LPCSTR name);

/* The first top-level window whose class and title equal the given ones
 * (exactly; NULL matches any). Windows of this process come first, then
 * those of other running programs of the same user; entries of programs
 * that have ended are removed. NULL when none matches. */
WINAPI_EXPORT HWND FindWindow(LPCSTR className, LPCSTR title);

/* Calls the window's message handler and returns its result. For a window
 * of another program, waits for the answer at most the send timeout
 * (default 5000 ms) while serving no other input; 0 when the program does
 * not answer in time or has ended. */
WINAPI_EXPORT LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam,
                                  LPARAM lParam);

/* Queues the message for the window's message loop and returns at once.
 * FALSE when the window does not exist (or its program has ended). */
WINAPI_EXPORT BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam,
                               LPARAM lParam);

/* Whether the handle names a window that exists (here or in a program
 * still running). */
WINAPI_EXPORT BOOL IsWindow(HWND hwnd);

/* Whether the window is minimized (ShowWindow with SW_MINIMIZE or
 * SW_SHOWMINIMIZED). A program in a terminal is never minimized otherwise. */
WINAPI_EXPORT BOOL IsIconic(HWND hwnd);

/* Sets the show state; SW_SHOWNORMAL, SW_RESTORE and SW_SHOW restore a
 * minimized window and redraw it. Returns whether it was visible before. */
WINAPI_EXPORT BOOL ShowWindow(HWND hwnd, int cmdShow);

/* A program in a terminal cannot raise its terminal: the window's program
 * redraws its screen and rings the bell. */
WINAPI_EXPORT BOOL BringWindowToTop(HWND hwnd);

/* The title of a window (also of another program) cut to size-1
 * characters; returns its length. */
WINAPI_EXPORT int GetWindowText(HWND hwnd, LPSTR buf, int size);

/* Timeout of SendMessage to another program, in milliseconds. */
WINAPI_EXPORT void SetSendMessageTimeout(UINT ms);

/* A message as PeekMessage returns it. */
typedef struct tagMSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
} MSG, *LPMSG;

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

/* For a program that polls while it waits: serves every pending event of
 * the dialog layer (keys, messages of other programs, timers) and hands
 * back one posted message that no running dialog took, when there is one
 * (TRUE). Waits up to 10 ms when nothing is pending, so a polling loop does
 * not spin. TranslateMessage does nothing; DispatchMessage gives the
 * message to its window's handler. */
WINAPI_EXPORT BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin,
                               UINT filterMax, UINT remove);
WINAPI_EXPORT BOOL TranslateMessage(const MSG *msg);
/* Sleeps until something arrives for the dialog layer (a key, a message of
 * another program, a due timer, the end of a program WinExec started) and
 * serves it as PeekMessage does; returns at once when a posted message
 * waits. A polling loop calls it when PeekMessage found nothing. */
WINAPI_EXPORT BOOL WaitMessage(void);
WINAPI_EXPORT LRESULT DispatchMessage(const MSG *msg);

WIN_END_DECLS

#endif /* WIN_WINMSG_H */
