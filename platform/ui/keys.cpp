/*
 * This file contains the key and click handling of the active dialog.
 * Order for a key: an opened drop-down list or menu takes it; then
 * accelerators, menu mnemonics (Alt+letter) and control mnemonics; then
 * Tab, Enter (default button; a list box gives its double click), Esc
 * (cancel button); anything else goes to the focused control.
 */
#include "keys.h"

#include <algorithm>
#include <cctype>

#include "layer.h"
#include "view.h"
#include "win/dialog.h"
#include "win/msgbox.h"

namespace ui {

namespace {

// Turns keys and clicks into changes of the dialog state and notifications to its owner. HandleKey
// offers a key to an opened list or menu first, and only then to the dialog's shortcuts and the
// focused control. HandleClick follows the same idea with the layout that drawing uses, so that
// positions match the screen. Both end in shared helpers such as Press, ChooseItem and SetListSel,
// which update the state before they call Notify, so the owner's handler sees the new values. The
// fields openDrop and openPopup decide the mode, and -1 means closed.
constexpr int kAltF4 = VK_ALT | (VK_F1 + 3);

void Notify(DialogImpl &d, int id, int code) {
  if (d.owner) d.owner->OnCommand(id, code);
}

void Command(DialogImpl &d, int id) {
  if (d.CommandEnabled(id)) Notify(d, id, BN_CLICKED);
}

void Press(DialogImpl &d, int index) {
  Control &c = d.controls[index];
  if (!c.enabled || !c.visible) return;
  // The box is toggled before the owner hears of it, so its handler reads the new state. Disabled
  // or hidden controls neither change nor notify.
  if (c.kind == Ctl::CheckBox) c.checked = !c.checked;
  Notify(d, c.id, BN_CLICKED);
}

int Upper(int key) {
  // Only a to z are changed; other key codes pass through as they are.
  return key >= 'a' && key <= 'z' ? key - 32 : key;
}

/* --- menu --- */

void OpenPopup(DialogImpl &d, int index) {
  d.openPopup = index;
  d.menuHot = -1;
  const MenuPopupState &p = d.popups[index];
  // The highlight starts on the first real item, skipping separators, and stays at -1 when there
  // is none. A disabled item can be highlighted but not chosen.
  for (size_t k = 0; k < p.items.size(); ++k)
    if (d.menuItems[p.items[k]].kind == Menu::Item) {
      d.menuHot = static_cast<int>(k);
      break;
    }
}

void CloseMenu(DialogImpl &d) {
  d.openPopup = -1;
  d.menuHot = -1;
}

void ChooseItem(DialogImpl &d, int k) {
  const MenuItemState &it = d.menuItems[d.popups[d.openPopup].items[k]];
  // A separator or disabled item leaves the menu open. Otherwise the menu closes before the
  // notification, so the owner's handler does not run with it still open.
  if (it.kind != Menu::Item || !d.CommandEnabled(it.id)) return;
  CloseMenu(d);
  Notify(d, it.id, BN_CLICKED);
}

void MoveHot(DialogImpl &d, int dir) {
  const MenuPopupState &p = d.popups[d.openPopup];
  int n = static_cast<int>(p.items.size());
  for (int step = 1; step <= n; ++step) {
    // The remainder is made non-negative so that moving up wraps: with 5 items, from 0 upwards,
    // (-1 % 5 + 5) % 5 gives 4. The search takes at most n steps, so a popup of separators alone
    // cannot loop forever.
    int k = ((d.menuHot + dir * step) % n + n) % n;
    if (d.menuItems[p.items[k]].kind == Menu::Item) {
      d.menuHot = k;
      return;
    }
  }
}

void MenuKey(DialogImpl &d, int key) {
  int n = static_cast<int>(d.popups.size());
  switch (key) {
    case VK_ESCAPE:
    case VK_F10:
      CloseMenu(d);
      return;
    case VK_LEFT:
      // Adding n - 1 steps back without a negative remainder: with 3 popups, 0 goes to 2.
      OpenPopup(d, (d.openPopup + n - 1) % n);
      return;
    case VK_RIGHT:
      OpenPopup(d, (d.openPopup + 1) % n);
      return;
    case VK_UP:
      MoveHot(d, -1);
      return;
    case VK_DOWN:
      MoveHot(d, 1);
      return;
    case VK_RETURN:
      if (d.menuHot >= 0) ChooseItem(d, d.menuHot);
      return;
    default:
      break;
  }
  int ch = Upper(key & ~VK_ALT);
  const MenuPopupState &p = d.popups[d.openPopup];
  // Items of the open popup are tried before the menu titles, and titles answer only to Alt. A
  // disabled item with this letter is highlighted, but the menu stays open.
  for (size_t k = 0; k < p.items.size(); ++k)
    if (d.menuItems[p.items[k]].kind == Menu::Item &&
        d.menuItems[p.items[k]].mnemonic == ch) {
      d.menuHot = static_cast<int>(k);
      ChooseItem(d, static_cast<int>(k));
      return;
    }
  if (key & VK_ALT)
    for (int i = 0; i < n; ++i)
      if (d.popups[i].mnemonic == ch) {
        OpenPopup(d, i);
        return;
      }
}

/* --- drop-down list --- */

void SetListSel(DialogImpl &d, Control &c, int sel) {
  int n = static_cast<int>(c.items.size());
  if (n == 0) return;
  // Callers may pass an index past either end and rely on this clamp. Setting the current index
  // again notifies nobody, so pressing Up on the first item is silent.
  sel = std::clamp(sel, 0, n - 1);
  if (sel == c.sel) return;
  c.sel = sel;
  FitScroll(c);
  Notify(d, c.id, c.kind == Ctl::ListBox ? LBN_SELCHANGE : CBN_SELCHANGE);
}

/* Index of the next item after from whose text starts with ch, or -1. */
int FindByLetter(const Control &c, int from, int ch) {
  int n = static_cast<int>(c.items.size());
  // The search begins after from, wraps round and tests from itself last, so repeating a letter
  // cycles through the matches. In "Add", "Copy", "Align", the letter a leads from 0 to 2 and then
  // back to 0. A from of -1 starts at the first item.
  for (int step = 1; step <= n; ++step) {
    int i = ((from + step) % n + n) % n;
    if (!c.items[i].empty() &&
        Upper(static_cast<unsigned char>(c.items[i][0])) == Upper(ch))
      return i;
  }
  return -1;
}

void OpenDrop(DialogImpl &d, int index) {
  d.openDrop = index;
  // Without a selection the highlight starts on the first item.
  d.dropHot = std::max(0, d.controls[index].sel);
}

void DropKey(DialogImpl &d, int key) {
  Control &c = d.controls[d.openDrop];
  int n = static_cast<int>(c.items.size());
  // While the list is open, keys move only dropHot. The selection changes when the list is
  // accepted, so Esc simply drops the highlight.
  int page = std::max(1, c.dropRows - 1);
  switch (key) {
    case VK_ESCAPE:
      d.openDrop = -1;
      return;
    case VK_UP:
      d.dropHot = std::max(0, d.dropHot - 1);
      return;
    case VK_DOWN:
      d.dropHot = std::min(n - 1, d.dropHot + 1);
      return;
    case VK_PRIOR:
      d.dropHot = std::max(0, d.dropHot - page);
      return;
    case VK_NEXT:
      d.dropHot = std::min(n - 1, d.dropHot + page);
      return;
    case VK_HOME:
      d.dropHot = 0;
      return;
    case VK_END:
      d.dropHot = n - 1;
      return;
    case VK_RETURN:
    case VK_TAB:
    case VK_BACKTAB:
    case (VK_ALT | VK_UP): {
      // The highlight is saved and the list closed before SetListSel notifies the owner. In an
      // empty list Down or End makes dropHot -1, which the range test below rejects. Tab accepts
      // the item and then also moves the focus.
      int hot = d.dropHot;
      d.openDrop = -1;
      if (hot >= 0 && hot < n) SetListSel(d, c, hot);
      if (key == VK_TAB || key == VK_BACKTAB)
        d.MoveFocus(key == VK_TAB ? 1 : -1);
      return;
    }
    default:
      if (key > 32 && key < 127) {
        int i = FindByLetter(c, d.dropHot, key);
        if (i >= 0) d.dropHot = i;
      }
  }
}

/* --- controls --- */

/* Removes an edit's selected text; true when there was one. */
bool DeleteSel(Control &c) {
  // An anchor without selected text is dropped too, so that it does not outlive the edit.
  if (!c.HasSel()) {
    c.selAnchor = -1;
    return false;
  }
  int from = c.SelFrom();
  c.text.erase(from, c.SelTo() - from);
  c.caret = from;
  c.selAnchor = -1;
  return true;
}

void EditKey(DialogImpl &d, Control &c, int key) {
  int len = static_cast<int>(c.text.size());
  int selLen = c.HasSel() ? c.SelTo() - c.SelFrom() : 0;
  bool changed = false;
  if (key >= 32 && key < 127) {
    /* Typing replaces the selection, so a full field takes a new text. */
    if (c.limit && len - selLen >= c.limit) {
      Beep();
      return;
    }
    DeleteSel(c);
    char ch = static_cast<char>((c.style & S_UPPER) ? std::toupper(key) : key);
    c.text.insert(c.text.begin() + c.caret, ch);
    ++c.caret;
    changed = true;
  } else {
    switch (key) {
      case VK_BACK:
        if (DeleteSel(c)) {
          changed = true;
        } else if (c.caret > 0) {
          // The caret steps back first, so the character before it is removed: from caret 3, index
          // 2 goes.
          c.text.erase(--c.caret, 1);
          changed = true;
        }
        break;
      case VK_DELETE:
        if (DeleteSel(c)) {
          changed = true;
        } else if (c.caret < len) {
          c.text.erase(c.caret, 1);
          changed = true;
        }
        break;
      case VK_LEFT:
        c.selAnchor = -1;
        c.caret = std::max(0, c.caret - 1);
        break;
      case VK_RIGHT:
        c.selAnchor = -1;
        c.caret = std::min(len, c.caret + 1);
        break;
      case VK_HOME:
        c.selAnchor = -1;
        c.caret = 0;
        break;
      case VK_END:
        c.selAnchor = -1;
        c.caret = len;
        break;
      case VK_UP:
      case VK_DOWN:
        // A single-line field has nowhere to move, so these keys only drop the selection.
        c.selAnchor = -1;
        break;
      default:
        return;
    }
  }
  // Scrolling is settled before the owner is told. Caret moves skip the notification, and
  // unhandled keys have already returned.
  FitScroll(c);
  if (changed) {
    c.modified = true;
    Notify(d, c.id, EN_CHANGE);
  }
}

void ListKey(DialogImpl &d, Control &c, int key) {
  int n = static_cast<int>(c.items.size());
  if (n == 0) return;
  // A page is one row less than the visible rows, so one line stays in view. With 6 rows, Page
  // Down from 9 in a list of 12 asks for 14, and SetListSel cuts it to 11.
  int page = std::max(1, ListInner(c).rows - 1);
  int sel = c.sel;
  switch (key) {
    case VK_UP:
      sel = sel < 0 ? 0 : sel - 1;
      break;
    case VK_DOWN:
      sel = sel < 0 ? 0 : sel + 1;
      break;
    case VK_PRIOR:
      sel = sel < 0 ? 0 : sel - page;
      break;
    case VK_NEXT:
      sel = sel < 0 ? 0 : sel + page;
      break;
    case VK_HOME:
      sel = 0;
      break;
    case VK_END:
      sel = n - 1;
      break;
    default:
      if (key > 32 && key < 127) {
        int i = FindByLetter(c, sel, key);
        if (i < 0) return;
        sel = i;
      } else {
        return;
      }
  }
  SetListSel(d, c, sel);
}

void MemoKey(Control &c, int key) {
  int page = std::max(1, ListInner(c).rows - 1);
  switch (key) {
    case VK_UP:
      --c.scroll;
      break;
    case VK_DOWN:
      ++c.scroll;
      break;
    case VK_PRIOR:
      c.scroll -= page;
      break;
    case VK_NEXT:
      c.scroll += page;
      break;
    case VK_HOME:
      c.scroll = 0;
      break;
    case VK_END:
      // This goes past the last page on purpose. The cases may push c.scroll beyond either end, so
      // FitScroll must run before the memo is drawn again.
      c.scroll = static_cast<int>(c.items.size());
      break;
    default:
      return;
  }
  FitScroll(c);
}

void ControlKey(DialogImpl &d, int key) {
  if (d.focus < 0) return;
  Control &c = d.controls[d.focus];
  switch (c.kind) {
    case Ctl::Edit:
      EditKey(d, c, key);
      break;
    case Ctl::ListBox:
      ListKey(d, c, key);
      break;
    case Ctl::Memo:
      MemoKey(c, key);
      break;
    case Ctl::DropDown:
      // A closed drop-down changes its selection directly and notifies at each step; only Space,
      // F4 and Alt+Down open the list.
      if (key == ' ' || key == VK_F1 + 3 || key == (VK_ALT | VK_DOWN))
        OpenDrop(d, d.focus);
      else if (key == VK_UP)
        SetListSel(d, c, c.sel - 1);
      else if (key == VK_DOWN)
        SetListSel(d, c, c.sel + 1);
      else if (key == VK_HOME)
        SetListSel(d, c, 0);
      else if (key == VK_END)
        SetListSel(d, c, static_cast<int>(c.items.size()) - 1);
      else if (key > 32 && key < 127) {
        int i = FindByLetter(c, c.sel, key);
        if (i >= 0) SetListSel(d, c, i);
      }
      break;
    case Ctl::Button:
    case Ctl::CheckBox:
      if (key == ' ')
        Press(d, d.focus);
      else if (key == VK_RIGHT || key == VK_DOWN)
        d.MoveFocus(1);
      else if (key == VK_LEFT || key == VK_UP)
        d.MoveFocus(-1);
      break;
    default:
      break;
  }
}

/* Alt+letter on a control's mnemonic: buttons are pressed, a label moves
 * the focus to the control after it, others take the focus. */
bool ControlMnemonic(DialogImpl &d, int ch) {
  for (size_t i = 0; i < d.controls.size(); ++i) {
    Control &c = d.controls[i];
    char mn = 0;
    StripMnemonic(c.text, &mn);
    // Both callers pass ch through Upper, so it is compared as a capital. The first visible and
    // enabled match in control order wins when a letter is used twice.
    if (mn != ch || !c.visible || !c.enabled) continue;
    int idx = static_cast<int>(i);
    if (c.kind == Ctl::Button || c.kind == Ctl::CheckBox) {
      d.focus = idx;
      Press(d, idx);
    } else if (c.IsFocusable()) {
      d.FocusOn(idx);
    } else {
      // The focus is put on the label only as a starting point for MoveFocus, which then goes on
      // from there.
      d.focus = idx;
      d.MoveFocus(1);
    }
    return true;
  }
  return false;
}

bool AltKey(DialogImpl &d, int key) {
  int ch = Upper(key & ~VK_ALT);
  // Menu titles are tried first, so a control sharing a letter with a title cannot be reached with
  // Alt.
  for (size_t i = 0; i < d.popups.size(); ++i)
    if (d.popups[i].mnemonic == ch) {
      OpenPopup(d, static_cast<int>(i));
      return true;
    }
  return ControlMnemonic(d, ch);
}

}  // namespace

void SystemClose(DialogImpl &d) {
  if (d.owner && !(d.style & DS_NOCLOSE)) d.owner->Close();
}

void HandleKey(DialogImpl &d, int key) {
  if (d.openDrop >= 0) {
    DropKey(d, key);
    return;
  }
  if (d.openPopup >= 0) {
    MenuKey(d, key);
    return;
  }
  // An accelerator uses up its key even when its command is disabled, so the key never reaches the
  // focused control as text.
  for (const AccelDef &a : d.accels)
    if (a.key == key) {
      Command(d, a.id);
      return;
    }
  if (key == kAltF4) {
    SystemClose(d);
    return;
  }
  if (key == VK_F10 && d.HasMenu()) {
    OpenPopup(d, 0);
    return;
  }
  // Alt+Down and Alt+Up pass on because a drop-down uses Alt+Down to open. Other Alt keys end
  // here, matched or not.
  if ((key & VK_ALT) && key != (VK_ALT | VK_DOWN) && key != (VK_ALT | VK_UP)) {
    AltKey(d, key);
    return;
  }
  // In such dialogs a bare letter works as a mnemonic first, and reaches the focused control only
  // if nothing matches.
  if (d.plainMnemonics && key > 32 && key < 127 &&
      ControlMnemonic(d, Upper(key)))
    return;
  const Control *f = d.focus >= 0 ? &d.controls[d.focus] : nullptr;
  switch (key) {
    case VK_TAB:
      d.MoveFocus(1);
      return;
    case VK_BACKTAB:
      d.MoveFocus(-1);
      return;
    case VK_RETURN:
      // A focused list box keeps Enter to itself: without a selection nothing happens, and the
      // default button is not pressed. A focused button likewise takes precedence over the default
      // one.
      if (f && f->kind == Ctl::ListBox) {
        if (f->sel >= 0) Notify(d, f->id, LBN_DBLCLK);
        return;
      }
      if (f && f->kind == Ctl::Button) {
        Press(d, d.focus);
        return;
      }
      if (int b = d.DefaultButton(); b >= 0 && d.controls[b].enabled)
        Press(d, b);
      return;
    case VK_ESCAPE:
      // A disabled cancel button still absorbs Esc, so the dialog stays open. Only a dialog
      // without such a button, and not a main window, is closed directly.
      if (int b = d.CancelButton(); b >= 0) {
        if (d.controls[b].enabled) Press(d, b);
        return;
      }
      if (!d.IsMain()) SystemClose(d);
      return;
    default:
      ControlKey(d, key);
  }
}

void HandleClick(DialogImpl &d, int col, int row, bool dbl, int screenCols,
                 int screenRows) {
  FrameLayout f = d.Layout(screenCols, screenRows);
  if (d.openDrop >= 0) {
    Rect box = DropRect(d, f);
    Control &c = d.controls[d.openDrop];
    // The box and first row are read while openDrop still names the list; after that any click
    // closes it. With the box at row 5 and first at 4, a click on row 7 selects 4 + 7 - 5 - 1 = 5.
    int first = DropFirstShown(d, box.rows - 2);
    d.openDrop = -1;
    if (box.Contains(col, row) && row > box.row && row < box.Bottom() - 1)
      SetListSel(d, c, first + row - box.row - 1);
    return;
  }
  if (f.menuRow >= 0 && row == f.menuRow) {
    for (size_t i = 0; i < d.popups.size(); ++i) {
      const MenuPopupState &p = d.popups[i];
      if (col >= p.col - 1 && col <= p.col + static_cast<int>(p.title.size())) {
        // Clicking the open title closes its menu, and clicking the bar beside the titles closes
        // whichever is open.
        if (d.openPopup == static_cast<int>(i))
          CloseMenu(d);
        else
          OpenPopup(d, static_cast<int>(i));
        return;
      }
    }
    CloseMenu(d);
    return;
  }
  if (d.openPopup >= 0) {
    Rect box = PopupRect(d, f);
    if (box.Contains(col, row) && row > box.row && row < box.Bottom() - 1) {
      d.menuHot = row - box.row - 1;
      ChooseItem(d, d.menuHot);
    } else {
      CloseMenu(d);
    }
    return;
  }
  // A click outside a dialog box only beeps, so it cannot reach the dialogs beneath.
  if (!d.IsMain() && !f.frame.Contains(col, row)) {
    Beep();
    return;
  }
  int cc = col - f.client.col, cr = row - f.client.row;
  for (const ToolState &t : d.tools)
    if (t.rect.Contains(cc, cr)) {
      Command(d, t.id);
      return;
    }
  // The search runs backwards because later controls are drawn over earlier ones. Controls that
  // take no focus are passed over, so a panel does not block what lies on it.
  for (int i = static_cast<int>(d.controls.size()) - 1; i >= 0; --i) {
    Control &c = d.controls[i];
    if (!c.rect.Contains(cc, cr) || !c.IsFocusable()) continue;
    // This must be read before the focus changes, since the part of an edit's text on screen at
    // the click depends on it.
    bool wasFocused = d.focus == i;
    d.focus = i;
    switch (c.kind) {
      case Ctl::Button:
      case Ctl::CheckBox:
        Press(d, i);
        break;
      case Ctl::DropDown:
        OpenDrop(d, i);
        break;
      case Ctl::Edit:
        c.caret = EditFirstShown(c, wasFocused) + cc - c.rect.col;
        c.selAnchor = -1;
        if (!wasFocused) c.scroll = 0;
        FitScroll(c);
        break;
      case Ctl::ListBox: {
        Rect in = ListInner(c);
        int line = c.scroll + cr - in.row;
        // Clicking the border or the empty space below the last item moves the focus but keeps the
        // selection.
        if (cr < in.row || cr >= in.Bottom() ||
            line >= static_cast<int>(c.items.size()))
          break;
        SetListSel(d, c, line);
        if (dbl) Notify(d, c.id, LBN_DBLCLK);
        break;
      }
      default:
        break;
    }
    return;
  }
}

}  // namespace ui
