/*
 * This header defines MessageBox with the Windows styles and results.
 * Without a dialog layer a box is written as "caption: text" to standard
 * error and answered with the style's default button. A dialog layer
 * installs a handler that shows the box in the terminal; a test installs a
 * hook that sees every box first and may choose the answer.
 */
#ifndef WIN_MSGBOX_H
#define WIN_MSGBOX_H

#include "wintypes.h"

WIN_BEGIN_DECLS

#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
#define MB_TYPEMASK 0x000F

#define MB_ICONHAND 0x0010
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONASTERISK 0x0040
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x00F0

#define MB_DEFBUTTON1 0x0000
#define MB_DEFBUTTON2 0x0100
#define MB_DEFBUTTON3 0x0200
#define MB_DEFMASK 0x0F00

#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_TASKMODAL 0x2000

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

WINAPI_EXPORT int MessageBox(HWND owner, LPCSTR text, LPCSTR caption,
                             UINT style);
/* Rings the terminal bell while a dialog layer runs (headless: counted);
 * silent without one. */
WINAPI_EXPORT void MessageBeep(UINT type);

/* The result that pressing Enter gives for this style (its default button). */
WINAPI_EXPORT int MessageBoxDefaultResult(UINT style);

/* A handler shows a box and returns its result. Returns the previous one.
 * NULL restores the standard-error form. */
typedef int (*MessageBoxHandler)(HWND owner, LPCSTR text, LPCSTR caption,
                                 UINT style);
WINAPI_EXPORT MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

/* A hook sees each box before the handler. It returns the answer, or 0 to
 * let the handler show the box. Returns the previous hook. */
typedef int (*MessageBoxHook)(HWND owner, LPCSTR text, LPCSTR caption,
                              UINT style, void *ctx);
WINAPI_EXPORT MessageBoxHook SetMessageBoxHook(MessageBoxHook hook, void *ctx);

WIN_END_DECLS

#endif /* WIN_MSGBOX_H */
