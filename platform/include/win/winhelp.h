/*
 * This header defines WinHelp: the named help file (a DOS path to a plain
 * text file) is shown in a scrolling text window of the dialog layer until
 * the operator closes it (Esc or Enter). A file that does not exist gives a
 * message box "Cannot find the help file <path>." (caption "Help") and
 * FALSE. Valid C99 and C++.
 */
#ifndef WIN_WINHELP_H
#define WIN_WINHELP_H

#include "wintypes.h"

WIN_BEGIN_DECLS

#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_INDEX 0x0003
#define HELP_CONTENTS 0x0003

/* Shows the file from its start (every command but HELP_QUIT, which does
 * nothing and gives TRUE). Without a running dialog layer the file is
 * written to standard output. */
WINAPI_EXPORT BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command,
                           DWORD data);

WIN_END_DECLS

#endif /* WIN_WINHELP_H */
