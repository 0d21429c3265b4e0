/*
 * This header defines the character grid the dialogs are drawn on: the
 * virtual screen that tests read as text and that the terminal adapter
 * copies to the terminal. Cells hold a character (or a line-drawing glyph)
 * and attribute bits. Knows nothing of dialogs or of ncurses.
 */
#ifndef KOLV_UI_GRID_H
#define KOLV_UI_GRID_H

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

/* Glyphs beyond ASCII; read back as ASCII by Grid::Line. */
enum Glyph : uint16_t {
  G_HLINE = 0x100,
  G_VLINE,
  G_ULCORNER,
  G_URCORNER,
  G_LLCORNER,
  G_LRCORNER,
  G_BLOCK, /* a filled cell (gauge, scroll thumb) */
  G_SHADE, /* a lightly filled cell (scroll bar track) */
};

/* Attribute bits: the same values as ATTR_* of uihost.h. */
enum : uint8_t { A_REV = 1, A_DIMMED = 2, A_BOLDED = 4, A_ULINE = 8 };

struct Cell {
  uint16_t ch = ' ';
  uint8_t attr = 0;
  bool operator==(const Cell &) const = default;
};

/* Rectangle in cells. */
struct Rect {
  int col = 0, row = 0, cols = 0, rows = 0;
  int Right() const { return col + cols; }  /* one past the last column */
  int Bottom() const { return row + rows; } /* one past the last row */
  bool Contains(int c, int r) const {
    return c >= col && c < Right() && r >= row && r < Bottom();
  }
};

class Grid {
 public:
  Grid(int cols = 80, int rows = 24) { Resize(cols, rows); }
  void Resize(int cols, int rows);
  int Cols() const { return cols_; }
  int Rows() const { return rows_; }
  void Clear();
  /* Sets one cell; outside the grid or the clip rectangle does nothing. */
  void Put(int col, int row, uint16_t ch, uint8_t attr = 0);
  /* Writes text from (col, row), at most maxCols cells (-1: to the edge);
     * returns the cells written. */
  int Text(int col, int row, const std::string &text, uint8_t attr = 0,
           int maxCols = -1);
  void Fill(const Rect &r, uint16_t ch, uint8_t attr = 0);
  /* A frame on the outer cells of r. */
  void Box(const Rect &r, uint8_t attr = 0);
  /* Adds attribute bits to a run of cells. */
  void AddAttr(int col, int row, int count, uint8_t attr);
  const Cell &At(int col, int row) const;
  /* Row as ASCII text, trailing blanks removed. */
  std::string Line(int row) const;
  /* Limits drawing to r (intersected with the grid); NoClip lifts it. */
  void Clip(const Rect &r) { clip_ = r; }
  void NoClip() { clip_ = Rect{0, 0, cols_, rows_}; }

 private:
  int cols_ = 0, rows_ = 0;
  std::vector<Cell> cells_;
  Rect clip_;
};

/* ASCII form of a cell's character. */
char AsciiOf(uint16_t ch);

}  // namespace ui

#endif /* KOLV_UI_GRID_H */
