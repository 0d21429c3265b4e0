/*
 * This header defines the drawing of running dialogs onto the character
 * grid. Drawing reads the dialog state and what of it is in view
 * (view.h); it changes nothing but the grid.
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

}  // namespace ui

#endif /* KOLV_UI_DRAW_H */
