/*
 * This header defines the conversion of dialog units into cells (a dialog
 * unit is a quarter of a column across and an eighth of a row down) and the
 * placement of a dialog's frame and client area on the screen.
 */
#ifndef KOLV_UI_LAYOUT_H
#define KOLV_UI_LAYOUT_H

#include "grid.h"

namespace ui {

/* The cells of a control at (x, y), (cx, cy) in dialog units, relative to
 * the client area: the cells wholly inside that rectangle (cell k spans
 * units 4k .. 4k+3 across and 8k .. 8k+7 down), at least one column and
 * one row starting at the first cell that begins inside it. */
Rect DuToCells(int x, int y, int cx, int cy);

/* Frame, client area and status row of a dialog on a screen. */
struct FrameLayout {
  Rect frame;    /* everything the dialog covers */
  Rect client;   /* the origin of its controls */
  int menuRow;   /* -1 without a menu bar */
  int statusRow; /* -1 without a status line */
};

/* A main window fills the screen from (0, 0): caption row, menu row, the
 * client area (width cx/4, as many rows as fit), status line on the last
 * row. Any other dialog is boxed (one cell of frame on each side) and
 * centred. */
FrameLayout PlaceDialog(int cx, int cy, bool mainWindow, bool hasMenu,
                        bool hasStatus, int screenCols, int screenRows);

}  // namespace ui

#endif /* KOLV_UI_LAYOUT_H */
