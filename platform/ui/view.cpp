/*
 * This file contains what of a dialog is in view: text wrapping, the
 * scroll positions of edit lines, lists, memos and dropped lists, and the
 * screen rectangles of opened menus and dropped lists.
 */
#include "view.h"

#include <algorithm>

namespace ui {

// Each pass of the outer loop handles one paragraph up to a '\n'. Empty text gives one empty line,
// and "a\n" gives "a" and an empty line, because start may equal text.size(). With width 4, "ab
// abcdef" becomes "ab", "abcd", "ef". With a width of 0 or less no word is cut, and each word gets
// its own line.
std::vector<std::string> WrapText(const std::string &text, int width) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string para = text.substr(
        start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!para.empty() && para.back() == '\r') para.pop_back();
    std::string line;
    size_t i = 0;
    while (i < para.size()) {
      size_t sp = para.find(' ', i);
      std::string word =
          para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
      i = sp == std::string::npos ? para.size() : sp + 1;
      // The strict comparison leaves a remainder of 1 to width characters, so a word cut here
      // never ends in an empty piece. The pending line goes out first to keep the order of the
      // text.
      while (static_cast<int>(word.size()) > width && width > 0) {
        if (!line.empty()) {
          out.push_back(line);
          line.clear();
        }
        out.push_back(word.substr(0, width));
        word.erase(0, width);
      }
      if (line.empty())
        line = word;
      else if (static_cast<int>(line.size() + 1 + word.size()) <= width)
        line += " " + word;
      else {
        out.push_back(line);
        line = word;
      }
    }
    out.push_back(line);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

Rect ListInner(const Control &c) {
  Rect in = c.rect;
  // A border takes one cell on each side, so 10 by 3 leaves 8 by 1. A smaller rectangle is
  // returned whole, since nothing would be left inside the frame.
  if ((c.style & S_BORDER) && in.cols >= 3 && in.rows >= 3) {
    in.col += 1;
    in.row += 1;
    in.cols -= 2;
    in.rows -= 2;
  }
  return in;
}

void FitScroll(Control &c) {
  if (c.kind == Ctl::Edit) {
    int w = std::max(1, c.rect.cols);
    int len = static_cast<int>(c.text.size());
    c.caret = std::clamp(c.caret, 0, len);
    if (c.caret < c.scroll) c.scroll = c.caret;
    // The caret may stand one cell after the text. With 10 columns, 20 characters and the caret at
    // 20, scroll becomes 11, which is also the limit set below (20 + 1 - 10).
    if (c.caret - c.scroll >= w) c.scroll = c.caret - w + 1;
    /* No further than the text and the caret cell need: a shortened text
     * scrolls back instead of leaving blank cells before its end. */
    c.scroll = std::clamp(c.scroll, 0, std::max(0, len + 1 - w));
    return;
  }
  int rows = std::max(1, ListInner(c).rows);
  int total = static_cast<int>(c.items.size());
  // With 5 rows and item 7 selected, scroll moves from 0 to 3 and items 3 to 7 show. Other kinds
  // have no selection to follow and get only the clamp below.
  if (c.kind == Ctl::ListBox && c.sel >= 0) {
    if (c.sel < c.scroll) c.scroll = c.sel;
    if (c.sel >= c.scroll + rows) c.scroll = c.sel - rows + 1;
  }
  c.scroll = std::clamp(c.scroll, 0, std::max(0, total - rows));
}

int EditFirstShown(const Control &c, bool focused) {
  return focused && c.enabled ? c.scroll : 0;
}

// Needs an open popup, as openPopup is used as an index unchecked. "Open" with the accelerator
// "F3" counts 4 + 3 + 2 = 9 columns, so the rectangle is 13 wide.
Rect PopupRect(const DialogImpl &d, const FrameLayout &f) {
  const MenuPopupState &p = d.popups[d.openPopup];
  int width = 0;
  for (size_t k : p.items) {
    const MenuItemState &it = d.menuItems[k];
    int w = static_cast<int>(it.text.size()) +
            (it.accel.empty() ? 0 : 3 + static_cast<int>(it.accel.size()));
    width = std::max(width, w);
  }
  return Rect{std::max(0, p.col - 1), f.menuRow + 1, width + 4,
              static_cast<int>(p.items.size()) + 2};
}

Rect DropRect(const DialogImpl &d, const FrameLayout &f) {
  const Control &c = d.controls[d.openDrop];
  // An empty list still gets one row. With dropRows 8 and 3 items the rectangle is 5 rows high,
  // starting on the row below the control.
  int rows = std::min<int>(c.dropRows, std::max<size_t>(1, c.items.size()));
  return Rect{f.client.col + c.rect.col, f.client.row + c.rect.row + 1,
              c.rect.cols, rows + 2};
}

int DropFirstShown(const DialogImpl &d, int rows) {
  const Control &c = d.controls[d.openDrop];
  // With 5 rows and 10 items, highlighted item 7 gives 3, and item 2 gives -2, which is raised to
  // 0.
  return std::clamp(d.dropHot - rows + 1, 0,
                    std::max(0, static_cast<int>(c.items.size()) - rows));
}

}  // namespace ui
