/*
 * This file contains the dialog state built from a dialog table: controls
 * laid out from dialog units, the menu bar and toolbar, and the focus and
 * command queries on that state.
 */
#include "model.h"

#include <algorithm>
#include <cctype>

#include "view.h"
#include "win/msgbox.h"

namespace ui {

std::string StripMnemonic(const std::string &text, char *mnemonic, int *pos) {
  std::string out;
  if (mnemonic) *mnemonic = 0;
  if (pos) *pos = -1;
  for (size_t i = 0; i < text.size(); ++i) {
    // A '&' at the very end of the text marks nothing and stays as a plain character.
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != '&') {
        // Only the first mark sets the mnemonic and position; later marks are just dropped. "Save
        // &As" gives "Save As", 'A' and position 5.
        if (mnemonic && !*mnemonic)
          *mnemonic = static_cast<char>(
              std::toupper(static_cast<unsigned char>(text[i])));
        if (pos && *pos < 0) *pos = static_cast<int>(out.size());
      }
    }
    out += text[i];
  }
  return out;
}

bool Control::IsFocusable() const {
  if (!enabled || !visible || (style & S_NOTABSTOP)) return false;
  switch (kind) {
    case Ctl::Edit:
    case Ctl::ListBox:
    case Ctl::DropDown:
    case Ctl::Button:
    case Ctl::CheckBox:
    case Ctl::Memo:
      return true;
    default:
      return false;
  }
}

void Control::SelectAll() {
  if (kind != Ctl::Edit) return;
  // With empty text the anchor equals the caret, so HasSel stays false.
  selAnchor = 0;
  caret = static_cast<int>(text.size());
  FitScroll(*this);
}

namespace {

/* Splits text into lines at '\n', dropping CR. */
std::vector<std::string> SplitLines(const char *text) {
  std::vector<std::string> lines;
  std::string cur;
  for (const char *p = text ? text : ""; *p; ++p) {
    if (*p == '\r') continue;
    if (*p == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else {
      cur += *p == '\t' ? ' ' : *p;
    }
  }
  // A final newline adds no empty line, while blank lines inside are kept: "a\n\nb\n" gives "a",
  // "" and "b".
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

Control MakeControl(const ControlDef &d) {
  Control c;
  c.id = d.id;
  c.kind = d.kind;
  c.style = d.style;
  c.rect = DuToCells(d.x, d.y, d.cx, d.cy);
  // The table's height covers the opened list as well: 6 rows become one closed row and 5 list
  // rows, with at least 3 for the list.
  if (d.kind == Ctl::DropDown) {
    c.dropRows = std::max(3, c.rect.rows - 1);
    c.rect.rows = 1;
  }
  if (d.kind == Ctl::Edit || d.kind == Ctl::Button || d.kind == Ctl::CheckBox)
    c.rect.rows = 1;
  c.enabled = !(d.style & S_DISABLED);
  c.visible = !(d.style & S_HIDDEN);
  c.limit = d.limit > 0 ? d.limit : 0;
  if (d.kind == Ctl::Memo)
    c.items = SplitLines(d.text);
  else
    c.text = d.text ? d.text : "";
  if (c.kind == Ctl::Edit && c.limit &&
      static_cast<int>(c.text.size()) > c.limit)
    c.text.resize(c.limit);
  return c;
}

}  // namespace

DialogImpl::DialogImpl(Dialog *o, const DialogDef &def, Dialog *p)
    : owner(o),
      parent(p),
      caption(def.caption ? def.caption : ""),
      className(def.className ? def.className : ""),
      style(def.style),
      cx(def.cx),
      cy(def.cy) {
  for (const ControlDef &d : def.controls) controls.push_back(MakeControl(d));
  accels.assign(def.accels.begin(), def.accels.end());
  // Titles start at column 1 and take their length plus 2, so "File" is at 1 and the next title at
  // 7.
  int col = 1;
  for (const MenuDef &m : def.menu) {
    if (m.kind == Menu::Popup) {
      MenuPopupState ps;
      ps.title = StripMnemonic(m.text ? m.text : "", &ps.mnemonic);
      ps.col = col;
      col += static_cast<int>(ps.title.size()) + 2;
      popups.push_back(ps);
      continue;
    }
    if (popups.empty())
      continue; /* an item before any popup has no menu to go in */
    MenuItemState it{m.kind, m.id, "", "", 0, m.status ? m.status : ""};
    std::string t = m.text ? m.text : "";
    // The accelerator is cut off before the marks are stripped, so "&Save\tCtrl+S" gives text
    // "Save" and accel "Ctrl+S" unchanged.
    size_t tab = t.find('\t');
    if (tab != std::string::npos) {
      it.accel = t.substr(tab + 1);
      t.erase(tab);
    }
    it.text = StripMnemonic(t, &it.mnemonic);
    // The size before the push is the index the new item gets; indexes stay valid when menuItems
    // grows, where pointers would not.
    popups.back().items.push_back(menuItems.size());
    menuItems.push_back(it);
    if (m.kind == Menu::Item && m.disabled) commandEnabled[m.id] = false;
  }
  int next = 0;
  for (const ToolDef &t : def.toolbar) {
    ToolState ts{t.id, t.label ? t.label : "", {}, t.status ? t.status : ""};
    int w = static_cast<int>(ts.label.size()) + 2;
    // A tool that would overlap its left neighbour is pushed right. After "Open" at column 0 (6
    // wide plus a gap), one with x = 16 lands at column 7, not 4.
    int c = std::max(t.x / 4, next);
    ts.rect = Rect{c, 0, w, 1};
    next = c + w + 1;
    tools.push_back(ts);
  }
  hasStatus = def.statusLine;
  // This runs once the tools are built: a menu item without a status text borrows that of a tool
  // with the same id, the last such tool winning.
  for (MenuItemState &it : menuItems)
    if (it.kind == Menu::Item && it.status.empty())
      for (const ToolState &t : tools)
        if (t.id == it.id && !t.status.empty()) it.status = t.status;
}

FrameLayout DialogImpl::Layout(int screenCols, int screenRows) const {
  // A main window reserves the status row even when its table asks for no status line.
  return PlaceDialog(cx, cy, IsMain(), HasMenu(), hasStatus || IsMain(),
                     screenCols, screenRows);
}

void DialogImpl::Rebuild(int newCx, int newCy,
                         std::span<const ControlDef> defs) {
  // The focus is carried over by id because the indexes may change; id 0 counts as no focus. The
  // controls start afresh from the table, so typed text, selections and checks are lost, and
  // pointers from Find go stale.
  int focusId = focus >= 0 ? controls[focus].id : 0;
  cx = newCx;
  cy = newCy;
  controls.clear();
  for (const ControlDef &d : defs) controls.push_back(MakeControl(d));
  focus = focusId ? IndexOf(focusId) : -1;
  if (openDrop >= static_cast<int>(controls.size())) openDrop = -1;
}

Control *DialogImpl::Find(int id) {
  for (Control &c : controls)
    if (c.id == id) return &c;
  return nullptr;
}

const Control *DialogImpl::Find(int id) const {
  return const_cast<DialogImpl *>(this)->Find(id);
}

int DialogImpl::IndexOf(int id) const {
  for (size_t i = 0; i < controls.size(); ++i)
    if (controls[i].id == id) return static_cast<int>(i);
  return -1;
}

bool DialogImpl::CommandEnabled(int id) const {
  auto it = commandEnabled.find(id);
  return it == commandEnabled.end() || it->second;
}

void DialogImpl::MoveFocus(int dir) {
  int n = static_cast<int>(controls.size());
  if (n == 0) return;
  // Without a focus, forward starts at -1 so that control 0 is tried first, and backward starts at
  // 0 so that the last one is.
  int start = focus < 0 ? (dir > 0 ? -1 : 0) : focus;
  for (int step = 1; step <= n; ++step) {
    // The second modulo is for backward steps, since % keeps the sign in C++: with n = 5, -1
    // becomes 4. Step n comes back to the start, so a lone focusable control is focused again.
    int i = ((start + dir * step) % n + n) % n;
    if (controls[i].IsFocusable()) {
      FocusOn(i);
      return;
    }
  }
  /* Nothing else takes it: a control just disabled or hidden keeps no focus. */
  if (focus >= 0 && !controls[focus].IsFocusable()) focus = -1;
}

void DialogImpl::FocusOn(int index) {
  // Only the range is checked here; whether the control can take the focus is up to the caller.
  if (index < 0 || index >= static_cast<int>(controls.size())) return;
  focus = index;
  controls[index].SelectAll();
}

void DialogImpl::FocusFirst() {
  focus = -1;
  MoveFocus(1);
}

// The first match in table order is returned whether or not it is enabled or visible.
int DialogImpl::DefaultButton() const {
  for (size_t i = 0; i < controls.size(); ++i)
    if (controls[i].kind == Ctl::Button && (controls[i].style & S_DEFAULT))
      return static_cast<int>(i);
  return -1;
}

int DialogImpl::CancelButton() const {
  for (size_t i = 0; i < controls.size(); ++i)
    if (controls[i].kind == Ctl::Button &&
        ((controls[i].style & S_CANCEL) || controls[i].id == IDCANCEL))
      return static_cast<int>(i);
  return -1;
}

std::string DialogImpl::StatusNow() const {
  // menuHot counts within the open popup, so it goes through the popup's items to reach menuItems.
  // A highlighted item with no status text gives an empty line, not statusText.
  if (openPopup >= 0 && menuHot >= 0 &&
      openPopup < static_cast<int>(popups.size())) {
    const MenuPopupState &p = popups[openPopup];
    if (menuHot < static_cast<int>(p.items.size()))
      return menuItems[p.items[menuHot]].status;
  }
  return statusText;
}

}  // namespace ui
