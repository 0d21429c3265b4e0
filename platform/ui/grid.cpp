/*
 * This file contains the character grid: cells, text runs, frames and the
 * ASCII reading of a row.
 */
#include "grid.h"

namespace ui {

namespace {
// Stores the screen as one row-major array of cells. Text, Fill and Box write through Put, which
// drops what lies outside the grid or the clip, so callers may pass rectangles that stick out.
// AddAttr repeats that test because it changes cells without replacing them.
const Cell kBlank{};
}

void Grid::Resize(int cols, int rows) {
  // At least one cell always exists. Resizing discards the old contents and resets the clip, which
  // would otherwise keep the old size.
  cols_ = cols > 0 ? cols : 1;
  rows_ = rows > 0 ? rows : 1;
  cells_.assign(static_cast<size_t>(cols_) * rows_, Cell{});
  NoClip();
}

void Grid::Clear() {
  cells_.assign(cells_.size(), Cell{});
}

void Grid::Put(int col, int row, uint16_t ch, uint8_t attr) {
  if (!clip_.Contains(col, row) || col < 0 || row < 0 || col >= cols_ ||
      row >= rows_)
    return;
  Cell &c = cells_[static_cast<size_t>(row) * cols_ + col];
  c.ch = ch;
  c.attr = attr;
}

int Grid::Text(int col, int row, const std::string &text, uint8_t attr,
               int maxCols) {
  int n = 0;
  for (unsigned char ch : text) {
    // A negative maxCols means no limit, so callers that compute a width must clamp it at 0.
    if (maxCols >= 0 && n >= maxCols) break;
    if (col + n >= cols_) break;
    Put(col + n, row, ch < 32 || ch > 126 ? '?' : ch, attr);
    ++n;
  }
  return n;
}

void Grid::Fill(const Rect &r, uint16_t ch, uint8_t attr) {
  for (int y = r.row; y < r.Bottom(); ++y)
    for (int x = r.col; x < r.Right(); ++x) Put(x, y, ch, attr);
}

void Grid::Box(const Rect &r, uint8_t attr) {
  // Anything smaller than 2 by 2 has no room for four separate corners and draws nothing.
  if (r.cols < 2 || r.rows < 2) return;
  for (int x = r.col + 1; x < r.Right() - 1; ++x) {
    Put(x, r.row, G_HLINE, attr);
    Put(x, r.Bottom() - 1, G_HLINE, attr);
  }
  for (int y = r.row + 1; y < r.Bottom() - 1; ++y) {
    Put(r.col, y, G_VLINE, attr);
    Put(r.Right() - 1, y, G_VLINE, attr);
  }
  Put(r.col, r.row, G_ULCORNER, attr);
  Put(r.Right() - 1, r.row, G_URCORNER, attr);
  Put(r.col, r.Bottom() - 1, G_LLCORNER, attr);
  Put(r.Right() - 1, r.Bottom() - 1, G_LRCORNER, attr);
}

void Grid::AddAttr(int col, int row, int count, uint8_t attr) {
  // Bits are only added, so an underline keeps the reverse or dimmed look already there.
  for (int x = col; x < col + count; ++x)
    if (clip_.Contains(x, row) && x >= 0 && row >= 0 && x < cols_ &&
        row < rows_)
      cells_[static_cast<size_t>(row) * cols_ + x].attr |= attr;
}

const Cell &Grid::At(int col, int row) const {
  if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return kBlank;
  return cells_[static_cast<size_t>(row) * cols_ + col];
}

char AsciiOf(uint16_t ch) {
  switch (ch) {
    case G_HLINE:
      return '-';
    case G_VLINE:
      return '|';
    case G_ULCORNER:
    case G_URCORNER:
    case G_LLCORNER:
    case G_LRCORNER:
      return '+';
    case G_BLOCK:
      return '#';
    case G_SHADE:
      return ':';
    default:
      return ch < 127 ? static_cast<char>(ch) : '?';
  }
}

std::string Grid::Line(int row) const {
  std::string s;
  for (int x = 0; x < cols_; ++x) s += AsciiOf(At(x, row).ch);
  size_t end = s.find_last_not_of(' ');
  // An all-blank row has no last character to keep and becomes an empty string.
  s.erase(end == std::string::npos ? 0 : end + 1);
  return s;
}

}  // namespace ui
