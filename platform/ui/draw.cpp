/*
 * This file contains the drawing of dialogs onto the grid: frames and
 * captions, the menu bar with its opened popup, the toolbar, the status
 * line and each control kind.
 */
#include "draw.h"

#include <algorithm>

#include "view.h"

namespace ui {

namespace {

// Repaints the whole grid from the current dialog state. DrawStack clears the grid and passes the
// dialogs to DrawDialog from the bottom up, so later ones cover earlier ones. DrawDialog computes
// one layout and paints in a fixed order: background, frame and caption, menu bar, controls and
// toolbar clipped to the client area, status line, and last an opened popup or list, which must
// lie on top. Control rectangles are relative to the client area; DrawControl turns them into
// screen cells and picks the routine for the kind.
constexpr char kBusyMark[] = "Wait...";

/* Column at which a text of length len starts in width cells. */
int Align(unsigned style, int width, int len) {
  // The offset never goes below 0, so a text longer than its control starts at the left edge.
  // Centring 4 characters in 10 cells gives 3; 14 characters in 10 cells give 0.
  if (style & S_CENTER) return std::max(0, (width - len) / 2);
  if (style & S_RIGHT) return std::max(0, width - len);
  return 0;
}

// The position from StripMnemonic counts in the stripped text, so it can be added to col directly.
// Text returns how far it got, and a marked letter that was cut off gets no underline.
void DrawLabel(Grid &g, int col, int row, const std::string &raw, uint8_t attr,
               int maxCols, bool showMnemonic) {
  char mn = 0;
  int pos = -1;
  std::string text = StripMnemonic(raw, &mn, &pos);
  int n = g.Text(
      col, row, text, attr,
      std::max(0, maxCols)); /* a narrow control: no room, not no limit */
  if (showMnemonic && pos >= 0 && pos < n)
    g.AddAttr(col + pos, row, 1, A_ULINE);
}

void DrawStatic(Grid &g, const Control &c, const Rect &r, uint8_t base,
                int runOn) {
  if (c.kind == Ctl::Static3D) g.Fill(r, ' ', base | A_REV);
  uint8_t attr = base | (c.kind == Ctl::Static3D ? A_REV : 0);
  // A one-row text may spill past its control into the free cells that RunOn counted. With 10
  // columns, 14 characters and a runOn of 12, width becomes 12 and the text starts at the
  // control's left edge.
  if (r.rows == 1 && c.text.find('\n') == std::string::npos) {
    int len = static_cast<int>(StripMnemonic(c.text).size());
    int width = std::max(r.cols, std::min(len, runOn));
    DrawLabel(g, r.col + Align(c.style, r.cols, std::min(len, r.cols)), r.row,
              c.text, attr, width, true);
    return;
  }
  // Taller or multi-line statics wrap at their own width instead, and lines beyond the last row
  // are dropped.
  std::vector<std::string> lines = WrapText(c.text, r.cols);
  for (int i = 0; i < r.rows && i < static_cast<int>(lines.size()); ++i) {
    int len = static_cast<int>(StripMnemonic(lines[i]).size());
    DrawLabel(g, r.col + Align(c.style, r.cols, len), r.row + i, lines[i], attr,
              r.cols, true);
  }
}

void DrawScrollBar(Grid &g, const Rect &inner, int total, int first) {
  int col = inner.Right() - 1;
  for (int y = 0; y < inner.rows; ++y) g.Put(col, inner.row + y, G_SHADE, 0);
  // Without hidden lines the track stays empty; this test also keeps the divisor below above zero.
  // With 30 lines in 10 rows and first at 10, the thumb lands on row 10 * 9 / 20 = 4.
  if (total <= inner.rows || inner.rows <= 0) return;
  /* First line 0 puts the thumb on the top row, the last page on the bottom one. */
  int thumb = static_cast<int>(static_cast<long long>(first) *
                               (inner.rows - 1) / (total - inner.rows));
  g.Put(col, inner.row + std::min(thumb, inner.rows - 1), G_BLOCK, 0);
}

void DrawLines(Grid &g, const Control &c, const Rect &r, uint8_t base,
               bool focused, bool withSel) {
  if (c.style & S_BORDER) g.Box(r, base);
  // ListInner works in the control's client coordinates, so the result is shifted by the same
  // distance that DrawControl moved the control's rectangle.
  Rect in = ListInner(c);
  in.col += r.col - c.rect.col;
  in.row += r.row - c.rect.row;
  int total = static_cast<int>(c.items.size());
  bool bar = total > in.rows && in.cols > 1;
  int width = in.cols - (bar ? 1 : 0);
  // Only the upper end of the items is checked here, so c.scroll must not be negative.
  for (int y = 0; y < in.rows; ++y) {
    int i = c.scroll + y;
    if (i >= total) break;
    bool sel = withSel && i == c.sel;
    uint8_t attr = base | (sel ? A_REV : 0);
    // The row is filled before the text so that the highlight spans the full width, not just the
    // item's characters.
    if (sel) g.Fill(Rect{in.col, in.row + y, width, 1}, ' ', attr);
    g.Text(in.col, in.row + y, c.items[i], attr, width);
  }
  if (bar) DrawScrollBar(g, in, total, c.scroll);
  (void)focused;
}

void DrawEdit(Grid &g, const Control &c, const Rect &r, uint8_t base,
              bool focused) {
  g.Fill(Rect{r.col, r.row, r.cols, 1}, ' ', base | A_ULINE);
  int first = EditFirstShown(c, focused);
  // The start is capped at the text's length because substr throws when it lies beyond the end.
  std::string shown = c.text.substr(std::min<size_t>(first, c.text.size()));
  if (c.style & S_PASSWORD) shown.assign(shown.size(), '*');
  g.Text(r.col, r.row, shown, base | A_ULINE, r.cols);
  if (focused && c.HasSel()) {
    // The selection is moved into field columns and cut to the visible part. With first at 5, a
    // selection from 3 to 9 marks columns 0 to 3.
    int from = std::max(0, c.SelFrom() - first),
        to = std::min(r.cols, c.SelTo() - first);
    if (to > from) g.AddAttr(r.col + from, r.row, to - from, A_REV);
  }
}

void DrawDropDown(Grid &g, const Control &c, const Rect &r, uint8_t base) {
  g.Fill(Rect{r.col, r.row, r.cols, 1}, ' ', base | A_ULINE);
  // Without a valid selection the field stays blank. Two cells are kept back, for the arrow and a
  // gap before it.
  if (c.sel >= 0 && c.sel < static_cast<int>(c.items.size()))
    g.Text(r.col, r.row, c.items[c.sel], base | A_ULINE,
           std::max(0, r.cols - 2));
  g.Put(r.Right() - 1, r.row, 'v', base | A_REV);
}

void DrawButton(Grid &g, const Control &c, const Rect &r, uint8_t base,
                bool focused) {
  uint8_t attr =
      base | (focused ? A_REV : 0) | ((c.style & S_DEFAULT) ? A_BOLDED : 0);
  std::string label = StripMnemonic(c.text);
  // A button grows past its rectangle when the label and its two brackets need more room, so inner
  // is never negative.
  int w = std::max(r.cols, static_cast<int>(label.size()) + 2);
  g.Fill(Rect{r.col, r.row, w, 1}, ' ', attr);
  g.Put(r.col, r.row, '[', attr);
  g.Put(r.col + w - 1, r.row, ']', attr);
  int inner = w - 2;
  DrawLabel(
      g, r.col + 1 + std::max(0, (inner - static_cast<int>(label.size())) / 2),
      r.row, c.text, attr, inner, c.enabled);
}

void DrawGauge(Grid &g, const Control &c, const Rect &r, uint8_t base) {
  // The value is held to 0 through 100 first, so the filled part cannot exceed the control: 20
  // columns at 50 give 10 filled cells.
  int filled = r.cols * std::clamp(c.value, 0, 100) / 100;
  for (int x = 0; x < r.cols; ++x)
    g.Put(r.col + x, r.row, ' ', base | (x < filled ? A_REV : 0));
  std::string pct = std::to_string(std::clamp(c.value, 0, 100)) + "%";
  int at = std::max(0, (r.cols - static_cast<int>(pct.size())) / 2);
  // Each character takes the attribute of the cell it covers, so the bar's edge shows through the
  // number. At 50% of 20 columns the text starts at 8: two characters are reversed and the third
  // is plain.
  for (size_t i = 0; i < pct.size() && at + static_cast<int>(i) < r.cols; ++i)
    g.Put(r.col + at + static_cast<int>(i), r.row,
          static_cast<unsigned char>(pct[i]),
          base | (at + static_cast<int>(i) < filled ? A_REV : 0));
}

/* Cells free to the right of a one-row static: up to the next control on
 * its row (frames and panels do not count) or the client's edge. */
int RunOn(const DialogImpl &d, const Control &c, int clientCols) {
  // The limit is a client column, and the result counts from the control's own left column. A
  // static at column 4 with its next neighbour at column 20 gets 16 cells, its own width included.
  int limit = clientCols;
  for (const Control &o : d.controls) {
    if (&o == &c || !o.visible || o.kind == Ctl::GroupBox ||
        o.kind == Ctl::Panel3D)
      continue;
    if (o.rect.row <= c.rect.row && c.rect.row < o.rect.Bottom() &&
        o.rect.col >= c.rect.Right())
      limit = std::min(limit, o.rect.col);
  }
  // Inside a group box the text must also stop before the right border, which is the box's last
  // column.
  for (const Control &o : d.controls)
    if (o.kind == Ctl::GroupBox && o.visible &&
        o.rect.Contains(c.rect.col, c.rect.row))
      limit = std::min(limit, o.rect.Right() - 1);
  return std::max(0, limit - c.rect.col);
}

void DrawControl(Grid &g, const Control &c, const Rect &client, bool focused,
                 int runOn) {
  if (!c.visible) return;
  Rect r{client.col + c.rect.col, client.row + c.rect.row, c.rect.cols,
         c.rect.rows};
  uint8_t base = c.enabled ? 0 : A_DIMMED;
  switch (c.kind) {
    case Ctl::Static:
    case Ctl::Static3D:
      DrawStatic(g, c, r, base, runOn);
      break;
    case Ctl::Panel3D:
      g.Fill(r, ' ', A_REV);
      break;
    case Ctl::GroupBox:
      g.Box(r, base);
      // Starting two cells in and using four fewer columns keeps both corners and one line cell
      // beside each of them.
      if (!c.text.empty())
        DrawLabel(g, r.col + 2, r.row, " " + c.text + " ", base, r.cols - 4,
                  false);
      break;
    case Ctl::Edit:
      DrawEdit(g, c, r, base, focused);
      break;
    case Ctl::ListBox:
      DrawLines(g, c, r, base, focused, true);
      break;
    case Ctl::Memo:
      DrawLines(g, c, r, base, focused, false);
      break;
    case Ctl::DropDown:
      DrawDropDown(g, c, r, base);
      break;
    case Ctl::Button:
      DrawButton(g, c, r, base, focused);
      break;
    case Ctl::CheckBox: {
      uint8_t attr = base | (focused ? A_REV : 0);
      g.Text(r.col, r.row, c.checked ? "[X] " : "[ ] ", attr, r.cols);
      DrawLabel(g, r.col + 4, r.row, c.text, attr, r.cols - 4, c.enabled);
      break;
    }
    case Ctl::Gauge:
      DrawGauge(g, c, r, base);
      break;
  }
}

void DrawCaption(Grid &g, const DialogImpl &d, const FrameLayout &f,
                 bool busy) {
  /* A main window's caption bar spans the window, not the wider terminal. */
  const Rect &fr = f.frame;
  int width = fr.cols;
  // The blanks around the caption separate it from the frame line. In a dialog box the start is at
  // least one column in, which leaves the corner intact.
  std::string cap = " " + d.caption + " ";
  int capLen = static_cast<int>(cap.size());
  int markLen = sizeof kBusyMark - 1, markAt = fr.col + width - markLen - 2;
  int start = d.IsMain() ? fr.col + std::max(0, (width - capLen) / 2)
                         : fr.col + std::max(1, (fr.cols - capLen) / 2);
  int end = d.IsMain() ? fr.Right() : fr.Right() - 1;
  // One cell is kept free before the mark. In a 30-column box at column 0 the mark starts at 21,
  // so a 20-cell caption centred at 5 would reach 25; it is moved to 1 and cut at 20.
  if (busy && start + capLen > markAt - 1) {
    /* The caption moves left of the busy mark rather than under it. */
    int left = d.IsMain() ? 0 : fr.col + 1;
    end = std::max(left, markAt - 1);
    start = left + std::max(0, (end - left - capLen) / 2);
  }
  if (d.IsMain()) g.Fill(Rect{fr.col, fr.row, width, 1}, ' ', A_REV);
  g.Text(start, fr.row, cap, d.IsMain() ? A_REV : A_BOLDED,
         std::max(0, end - start));
  if (busy)
    g.Text(markAt, fr.row, kBusyMark, d.IsMain() ? A_REV | A_BOLDED : A_BOLDED);
}

void DrawMenuBar(Grid &g, const DialogImpl &d, const FrameLayout &f) {
  for (size_t i = 0; i < d.popups.size(); ++i) {
    const MenuPopupState &p = d.popups[i];
    bool open = d.openPopup == static_cast<int>(i);
    // The title itself starts at p.col, with one blank on either side. HandleClick accepts the
    // same range of columns, so the two must change together.
    g.Text(p.col - 1, f.menuRow, " " + p.title + " ", open ? A_REV : 0);
    std::string t = p.title;
    for (size_t k = 0; k < t.size(); ++k)
      if (std::toupper(static_cast<unsigned char>(t[k])) == p.mnemonic) {
        g.AddAttr(p.col + static_cast<int>(k), f.menuRow, 1, A_ULINE);
        break;
      }
  }
}

void DrawPopup(Grid &g, const DialogImpl &d, const FrameLayout &f) {
  const MenuPopupState &p = d.popups[d.openPopup];
  Rect box = PopupRect(d, f);
  g.Fill(box, ' ', 0);
  g.Box(box, 0);
  for (size_t k = 0; k < p.items.size(); ++k) {
    // A popup holds indexes into d.menuItems, not the items themselves. Item k sits on row k + 1
    // of the box, and HandleClick reverses that sum.
    const MenuItemState &it = d.menuItems[p.items[k]];
    int row = box.row + 1 + static_cast<int>(k);
    if (it.kind == Menu::Separator) {
      for (int x = box.col + 1; x < box.Right() - 1; ++x)
        g.Put(x, row, G_HLINE, 0);
      continue;
    }
    uint8_t attr = (d.CommandEnabled(it.id) ? 0 : A_DIMMED) |
                   (d.menuHot == static_cast<int>(k) ? A_REV : 0);
    g.Fill(Rect{box.col + 1, row, box.cols - 2, 1}, ' ', attr);
    std::string raw;
    g.Text(box.col + 2, row, it.text, attr);
    for (size_t i = 0; i < it.text.size(); ++i)
      if (std::toupper(static_cast<unsigned char>(it.text[i])) == it.mnemonic) {
        g.AddAttr(box.col + 2 + static_cast<int>(i), row, 1, A_ULINE);
        break;
      }
    // The accelerator text is right-aligned and leaves one blank before the frame.
    if (!it.accel.empty())
      g.Text(box.Right() - 2 - static_cast<int>(it.accel.size()), row, it.accel,
             attr);
  }
}

void DrawToolbar(Grid &g, const DialogImpl &d, const FrameLayout &f) {
  for (const ToolState &t : d.tools) {
    uint8_t attr = d.CommandEnabled(t.id) ? 0 : A_DIMMED;
    g.Text(f.client.col + t.rect.col, f.client.row, "[" + t.label + "]", attr);
  }
}

void DrawDropList(Grid &g, const DialogImpl &d, const FrameLayout &f) {
  const Control &c = d.controls[d.openDrop];
  Rect box = DropRect(d, f);
  g.Fill(box, ' ', 0);
  g.Box(box, 0);
  int rows = box.rows - 2;
  // HandleClick asks DropFirstShown with the same row count, which is what makes a click hit the
  // item shown under it.
  int first = DropFirstShown(d, rows);
  for (int y = 0; y < rows && first + y < static_cast<int>(c.items.size());
       ++y) {
    uint8_t attr = first + y == d.dropHot ? A_REV : 0;
    g.Fill(Rect{box.col + 1, box.row + 1 + y, box.cols - 2, 1}, ' ', attr);
    g.Text(box.col + 1, box.row + 1 + y, c.items[first + y], attr,
           box.cols - 2);
  }
}

void DrawDialog(Grid &g, const DialogImpl &d, bool active, bool busy,
                int *caretCol, int *caretRow) {
  if (d.hidden) return;
  FrameLayout f = d.Layout(g.Cols(), g.Rows());
  // An iconic dialog blanks the whole grid, including dialogs drawn below it, and leaves just its
  // caption on the last row.
  if (d.iconic) {
    g.Fill(Rect{0, 0, g.Cols(), g.Rows()}, ' ', 0);
    g.Text(0, g.Rows() - 1, "[" + d.caption + "]", A_REV);
    return;
  }
  g.Fill(d.IsMain() ? Rect{0, 0, g.Cols(), g.Rows()} : f.frame, ' ', 0);
  if (!d.IsMain()) g.Box(f.frame, 0);
  DrawCaption(g, d, f, busy);
  if (f.menuRow >= 0) DrawMenuBar(g, d, f);
  // Controls and toolbar cannot paint over the frame or menu bar while this clip is set. It has to
  // be lifted before the status line, the popup and the list, which may lie outside the client
  // area.
  g.Clip(f.client);
  for (size_t i = 0; i < d.controls.size(); ++i)
    DrawControl(g, d.controls[i], f.client,
                active && d.focus == static_cast<int>(i),
                RunOn(d, d.controls[i], f.client.cols));
  DrawToolbar(g, d, f);
  g.NoClip();
  if (f.statusRow >= 0) {
    g.Fill(Rect{0, f.statusRow, g.Cols(), 1}, ' ', A_REV);
    g.Text(1, f.statusRow, d.StatusNow(), A_REV, g.Cols() - 2);
  }
  if (d.openPopup >= 0 && d.openPopup < static_cast<int>(d.popups.size()))
    DrawPopup(g, d, f);
  if (d.openDrop >= 0 && d.openDrop < static_cast<int>(d.controls.size()))
    DrawDropList(g, d, f);
  // The caret cell stays untouched for inactive dialogs and while a menu or list is open, so
  // DrawStack's (-1, -1) remains.
  if (!active || d.focus < 0 || d.openPopup >= 0 || d.openDrop >= 0) return;
  const Control &c = d.controls[d.focus];
  // A caret behind the last visible character is held on the field's last cell instead of leaving
  // the control.
  if (c.kind == Ctl::Edit) {
    *caretCol = f.client.col + c.rect.col +
                std::min(c.caret - EditFirstShown(c, true), c.rect.cols - 1);
    *caretRow = f.client.row + c.rect.row;
  }
}

}  // namespace

void DrawStack(Grid &g, const std::vector<DialogImpl *> &stack,
               const DialogImpl *busy, int *caretCol, int *caretRow) {
  *caretCol = *caretRow = -1;
  // Clear blanks cells whatever the clip is, but drawing obeys it, so a clip left from earlier use
  // is lifted before the first dialog.
  g.Clear();
  g.NoClip();
  for (size_t i = 0; i < stack.size(); ++i)
    DrawDialog(g, *stack[i], i + 1 == stack.size(), stack[i] == busy, caretCol,
               caretRow);
}

}  // namespace ui
