// Tests of the dialog-unit geometry and frame placement.
#include "layout.h"

#include <gtest/gtest.h>

namespace {

struct DuCase {
  int x, y, cx, cy;
  int col, row, cols, rows;
};

TEST(Layout, DialogUnitsToCells) {
  const DuCase cases[] = {
      {0, 0, 320, 170, 0, 0, 80, 21},   // a whole main window
      {4, 28, 313, 112, 1, 4, 78, 13},  // a list box: cells wholly inside
      {77, 17, 84, 12, 20, 3, 20, 1},   // an edit line 12 units high: one row
      {12, 18, 62, 8, 3, 3, 15, 1},     // a label
      {8, 8, 1, 1, 2, 1, 1, 1},         // smaller than a cell: one cell
      {3, 14, 315, 12, 1, 2, 78, 1},
  };
  for (const DuCase &c : cases) {
    ui::Rect r = ui::DuToCells(c.x, c.y, c.cx, c.cy);
    EXPECT_EQ(r.col, c.col) << c.x;
    EXPECT_EQ(r.row, c.row) << c.y;
    EXPECT_EQ(r.cols, c.cols) << c.cx;
    EXPECT_EQ(r.rows, c.rows) << c.cy;
  }
}

TEST(Layout, MainWindowFillsTheScreen) {
  ui::FrameLayout f = ui::PlaceDialog(320, 170, true, true, true, 80, 24);
  EXPECT_EQ(f.frame.col, 0);
  EXPECT_EQ(f.frame.rows, 24);
  EXPECT_EQ(f.menuRow, 1);
  EXPECT_EQ(f.client.row, 2);
  EXPECT_EQ(f.client.rows, 21);
  EXPECT_EQ(f.statusRow, 23);
}

TEST(Layout, BoxedDialogIsCentred) {
  ui::FrameLayout f = ui::PlaceDialog(169, 129, false, false, false, 80, 24);
  EXPECT_EQ(f.frame.cols, 44);  // 42 columns and the frame
  EXPECT_EQ(f.frame.rows, 18);
  EXPECT_EQ(f.frame.col, 18);
  EXPECT_EQ(f.frame.row, 3);
  EXPECT_EQ(f.client.col, 19);
  EXPECT_EQ(f.client.row, 4);
  EXPECT_EQ(f.menuRow, -1);
}

}  // namespace
