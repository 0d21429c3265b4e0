/*
 * This file contains the dialog-unit geometry and the placement of frames.
 */
#include "layout.h"

#include <algorithm>

namespace ui {

namespace {
/* Smallest k with k * unit >= v, for v >= 0. */
int CeilDiv(int v, int unit) {
  return v <= 0 ? 0 : (v + unit - 1) / unit;
}
}  // namespace

Rect DuToCells(int x, int y, int cx, int cy) {
  Rect r;
  r.col = CeilDiv(x, 4);
  r.row = CeilDiv(y, 8);
  // The start rounds up and the end rounds down, so partly covered cells drop out: x = 6, cx = 20
  // gives col 2 and 26 / 4 - 2 = 4 columns. A rectangle too narrow to hold a whole cell would give
  // 0 or less here, hence the floor of 1.
  r.cols = std::max(1, (x + cx) / 4 - r.col);
  r.rows = std::max(1, (y + cy) / 8 - r.row);
  return r;
}

FrameLayout PlaceDialog(int cx, int cy, bool mainWindow, bool hasMenu,
                        bool hasStatus, int screenCols, int screenRows) {
  FrameLayout f{};
  int cols = std::max(1, cx / 4), rows = std::max(1, cy / 8);
  if (mainWindow) {
    f.frame = Rect{0, 0, std::min(std::max(cols, 1), screenCols), screenRows};
    int top = 1 + (hasMenu ? 1 : 0);
    f.menuRow = hasMenu ? 1 : -1;
    f.statusRow = hasStatus ? screenRows - 1 : -1;
    int bottom = hasStatus ? screenRows - 1 : screenRows;
    // On a screen too short for the table the client area loses rows, down to none, instead of
    // running over the status line.
    f.client =
        Rect{0, top, f.frame.cols, std::max(0, std::min(rows, bottom - top))};
    return f;
  }
  int w = cols + 2, h = rows + 2;
  // A box larger than the screen is not shrunk; it starts at 0 and runs off the right or bottom
  // edge.
  f.frame = Rect{std::max(0, (screenCols - w) / 2),
                 std::max(0, (screenRows - h) / 2), w, h};
  f.client = Rect{f.frame.col + 1, f.frame.row + 1, cols, rows};
  f.menuRow = -1;
  f.statusRow = -1;
  return f;
}

}  // namespace ui
