/*
 * This header defines the state of a running dialog: its controls with
 * their texts, selections and flags, the focus, the menu bar and toolbar
 * with the commands' enabled states, and the frame on the screen. The
 * state knows nothing of the terminal; drawing (draw.h) reads it and the
 * key handlers (keys.h) change it.
 */
#ifndef KOLV_UI_MODEL_H
#define KOLV_UI_MODEL_H

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "grid.h"
#include "layout.h"
#include "win/dialog.h"

namespace ui {

struct Control {
  int id = 0;
  Ctl kind = Ctl::Static;
  unsigned style = 0;
  std::string text;
  Rect rect;        /* cells, relative to the client area */
  int dropRows = 0; /* DropDown: rows of the opened list */
  bool enabled = true;
  bool visible = true;
  bool modified = false; /* Edit: changed by the operator */
  int limit = 0;         /* Edit: most characters, 0 none */
  int caret = 0;         /* Edit: caret index */
  int selAnchor =
      -1; /* Edit: the selection runs from here to the caret; -1 none */
  int scroll =
      0; /* Edit: first shown character; lists, memo: first shown line */
  std::vector<std::string> items; /* ListBox, DropDown items; Memo lines */
  int sel = -1;
  bool checked = false;
  int value = 0; /* Gauge */

  bool IsFocusable() const;
  /* Edit selection: [SelFrom, SelTo) when HasSel. */
  bool HasSel() const {
    return kind == Ctl::Edit && selAnchor >= 0 && selAnchor != caret;
  }
  int SelFrom() const { return selAnchor < caret ? selAnchor : caret; }
  int SelTo() const { return selAnchor < caret ? caret : selAnchor; }
  /* Selects an edit's whole text, the caret at its end. */
  void SelectAll();
  bool IsListKind() const {
    return kind == Ctl::ListBox || kind == Ctl::DropDown;
  }
};

/* One entry of the menu bar with its items. */
struct MenuPopupState {
  std::string title;
  char mnemonic = 0;
  int col = 0;               /* screen column of the title */
  std::vector<size_t> items; /* indexes into DialogImpl::menuItems */
};
struct MenuItemState {
  Menu kind;
  int id;
  std::string text;  /* without the accelerator name */
  std::string accel; /* text after the tab */
  char mnemonic = 0;
  std::string status;
};
struct ToolState {
  int id;
  std::string label;
  Rect rect; /* relative to the client area (row 0) */
  std::string status;
};

class DialogImpl {
 public:
  DialogImpl(Dialog *owner, const DialogDef &def, Dialog *parent);

  Dialog *owner;
  Dialog *parent;
  std::string caption;
  std::string className;
  unsigned style;
  int cx, cy;
  std::vector<Control> controls;
  int focus = -1; /* index into controls */
  std::vector<AccelDef> accels;

  std::vector<MenuPopupState> popups;
  std::vector<MenuItemState> menuItems;
  std::vector<ToolState> tools;
  std::map<int, bool> commandEnabled; /* commands not listed are enabled */
  bool hasStatus = false;
  std::string statusText;

  /* Menu interaction: popup opened (-1 none), item highlighted in it. */
  int openPopup = -1;
  int menuHot = -1;
  /* DropDown opened (control index, -1 none) and its highlighted item. */
  int openDrop = -1;
  int dropHot = -1;

  HWND hwnd = nullptr;
  bool running = false;
  bool inLoop = false;   /* its RunLoop has not returned yet */
  bool orphaned = false; /* its Dialog was destroyed inside the loop */
  bool internal = false; /* message boxes and help: never published */
  bool hidden = false;
  bool iconic = false;
  int result = 0;
  int autoResult = 0; /* ends the dialog after its first drawing */
  bool plainMnemonics =
      false; /* letters press buttons without Alt (message boxes) */
  std::vector<std::string> *snapshot =
      nullptr; /* gets the screen at the first drawing */
  /* Lays the dialog out again for a new screen size; set by dialogs
   * whose geometry follows the screen (message boxes). */
  std::function<void(int screenCols, int screenRows)> relayout;

  bool IsMain() const { return style & DS_MAIN; }
  bool HasMenu() const { return !popups.empty(); }
  FrameLayout Layout(int screenCols, int screenRows) const;
  /* Replaces the client size and the controls with those of a new table
   * of the same controls; the focus stays on its control's id. */
  void Rebuild(int newCx, int newCy, std::span<const ControlDef> defs);

  Control *Find(int id);
  const Control *Find(int id) const;
  int IndexOf(int id) const;
  bool CommandEnabled(int id) const;
  /* Gives the focus to a control as the dialog's keys do: an edit line
     * gets its whole text selected, so typing replaces it. */
  void FocusOn(int index);
  /* Moves the focus to the next (dir 1) or previous (-1) focusable control. */
  void MoveFocus(int dir);
  void FocusFirst();
  int DefaultButton() const; /* control index or -1 */
  int CancelButton() const;
  /* The status text to show: the highlighted menu item's, else the set one. */
  std::string StatusNow() const;
};

/* Text without '&' marks ("&&" stays one '&'); mnemonic gets the marked
 * character upper-cased (0 when none); pos its index in the result. */
std::string StripMnemonic(const std::string &text, char *mnemonic = nullptr,
                          int *pos = nullptr);

}  // namespace ui

#endif /* KOLV_UI_MODEL_H */
