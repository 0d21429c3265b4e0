/*
 * This header defines the DDE conversation with the program-group service
 * ("Progman", topic "Progman"): the group and item macros a setup program
 * sends, executed as freedesktop menu files of the user. Valid C99 and
 * C++.
 *
 * A group is a submenu of the applications menu: a .directory file under
 * $XDG_DATA_HOME/desktop-directories (default ~/.local/share) and a .menu
 * file under $XDG_CONFIG_HOME/menus/applications-merged (default
 * ~/.config). Each item is a .desktop file under
 * $XDG_DATA_HOME/applications: a program (.EXE, .COM, .BAT, .PIF or no
 * extension) becomes an application started in a terminal, any other file
 * a link that opens it. Every file is written whole or not at all.
 *
 * Macros, as the service parses them: one or more commands, each
 * "[Name(param,param,...)]" (the parameter list may be left out); names
 * ignore case; a parameter runs to the next ',' or ')' with its outer
 * blanks removed, or is quoted in '"' to hold those characters; empty
 * parameters are left out. Commands:
 *
 *   CreateGroup(name[,file])   makes the group (or keeps an existing one)
 *                              and makes it the current group
 *   AddItem(command[,name[,icon[,index[,x,y[,dir[,...]]]]]])
 *                              adds an item to the current group; command
 *                              is as WinExec takes it (the program's DOS
 *                              path, then its one argument); name defaults
 *                              to the program's name without extension;
 *                              dir is the working folder (default: the
 *                              program's); an item of the same name
 *                              (ignoring case) is replaced
 *   ReplaceItem(name)          removes that item of the current group
 *                              (fails when there is none)
 *   DeleteItem(name)           the same
 *   ShowGroup(name,cmd)        succeeds when the group exists (a menu has
 *                              no window to show)
 *
 * Not built: DeleteGroup, ExitProgman, Reload and the item icons.
 */
#ifndef WIN_PROGMAN_H
#define WIN_PROGMAN_H

#include "wintypes.h"

WIN_BEGIN_DECLS

typedef struct DdeConversation *HCONV;

/* Opens a conversation; NULL when no service answers (only "Progman" with
 * topic "Progman" exists, names ignoring case) or the user's menu folders
 * cannot be found (neither the XDG variables nor HOME set). */
WINAPI_EXPORT HCONV DdeOpenLink(LPCSTR service, LPCSTR topic);

/* Executes the macro text: its commands in order, stopping at the first
 * that fails. TRUE when every command was parsed and done. */
WINAPI_EXPORT BOOL DdeExecuteMacro(HCONV conv, LPCSTR macro);

/* Why the last DdeExecuteMacro of the conversation failed ("" when it did
 * not), cut to size - 1; returns the length copied. */
WINAPI_EXPORT int DdeLastError(HCONV conv, LPSTR buf, int size);

/* Ends the conversation (NULL is ignored). */
WINAPI_EXPORT void DdeCloseLink(HCONV conv);

WIN_END_DECLS

#endif /* WIN_PROGMAN_H */
