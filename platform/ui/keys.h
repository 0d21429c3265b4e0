/*
 * This header defines how keys and mouse clicks change a dialog: focus
 * moves, the menu bar, accelerators, the default and cancel buttons, and
 * each control kind's own keys. Handlers of the program are called through
 * Dialog::OnCommand.
 */
#ifndef KOLV_UI_KEYS_H
#define KOLV_UI_KEYS_H

#include "model.h"

namespace ui {

/* Ctrl+C (and an interrupt signal on the terminal): the system close of
 * the top-level window, as in a windowed program it ends nothing at once. */
constexpr int kCtrlC = VK_CTRL | 'C';

/* The system close (Alt+F4): the dialog's close query, unless DS_NOCLOSE. */
void SystemClose(DialogImpl &d);
/* A key for the active dialog. */
void HandleKey(DialogImpl &d, int key);
/* A click at a screen cell (the dialog is the active one). */
void HandleClick(DialogImpl &d, int col, int row, bool dbl, int screenCols,
                 int screenRows);

}  // namespace ui

#endif /* KOLV_UI_KEYS_H */
