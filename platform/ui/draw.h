/*
 * This header defines the drawing of running dialogs onto the character
 * grid. Drawing reads the dialog state; it changes nothing but the grid.
 */
#ifndef KOLV_UI_DRAW_H
#define KOLV_UI_DRAW_H

#include <vector>

#include "grid.h"
#include "model.h"

namespace ui {

/* Draws the dialogs from the bottom of the stack up; the last one is the
 * active dialog. caret gets the screen cell of the active dialog's text
 * caret, or (-1, -1). busy (or nullptr) gets the hourglass mark in its
 * caption. */
void DrawStack(Grid &g, const std::vector<DialogImpl *> &stack,
               const DialogImpl *busy, int *caretCol, int *caretRow);

/* Screen rectangle of an opened menu popup / dropped list (for clicks). */
Rect PopupRect(const DialogImpl &d, const FrameLayout &f);
Rect DropRect(const DialogImpl &d, const FrameLayout &f);
/* Rows of a list or memo that show lines, and their first column, inside
 * the control's rectangle (frame removed). */
Rect ListInner(const Control &c);

/* Words of text wrapped into lines of at most width characters ('\n'
 * breaks a line; a CR before it is dropped). */
std::vector<std::string> WrapText(const std::string &text, int width);

/* Keeps an edit's caret inside its shown window, a list's selection and a
 * memo's first line inside their rows. */
void FitScroll(Control &c);

/* The first character an edit line shows: scrolled only while it has the
 * focus (and is enabled); otherwise its text from the start. */
int EditFirstShown(const Control &c, bool focused);

}  // namespace ui

#endif /* KOLV_UI_DRAW_H */
