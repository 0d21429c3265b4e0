/*
 * This header defines what of a dialog is in view and where: the lines a
 * text wraps into, the part of an edit line, list, memo or dropped list
 * that shows, and where an opened menu or dropped list lies on the screen.
 * Drawing and the key and click handlers both use it, so a key or a click
 * acts on exactly what is drawn. It reads and adjusts dialog state only.
 */
#ifndef KOLV_UI_VIEW_H
#define KOLV_UI_VIEW_H

#include <string>
#include <vector>

#include "grid.h"
#include "layout.h"
#include "model.h"

namespace ui {

/* Words of text wrapped into lines of at most width characters ('\n'
 * breaks a line; a CR before it is dropped). */
std::vector<std::string> WrapText(const std::string &text, int width);

/* Rows of a list or memo that show lines, and their first column, inside
 * the control's rectangle (frame removed). */
Rect ListInner(const Control &c);

/* Keeps an edit's caret inside its shown window, a list's selection and a
 * memo's first line inside their rows. */
void FitScroll(Control &c);

/* The first character an edit line shows: scrolled only while it has the
 * focus (and is enabled); otherwise its text from the start. */
int EditFirstShown(const Control &c, bool focused);

/* Screen rectangle of the opened menu popup / dropped list. */
Rect PopupRect(const DialogImpl &d, const FrameLayout &f);
Rect DropRect(const DialogImpl &d, const FrameLayout &f);

/* The first item the opened drop-down list shows in its rows: the
 * highlighted item stays on the last row once it is past the first page. */
int DropFirstShown(const DialogImpl &d, int rows);

}  // namespace ui

#endif /* KOLV_UI_VIEW_H */
