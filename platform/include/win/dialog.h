/*
 * This header defines the interface of the terminal dialog layer: dialogs
 * described by const tables of controls laid out in dialog units, a menu bar
 * with accelerators, a toolbar linked to the menu, a status line, modal
 * dialogs and the program's message loop. C++ only.
 *
 * Geometry: a dialog unit is a quarter of a column across and an eighth of
 * a row down. A control at (x, y) of size (cx, cy) occupies the cells of
 * its dialog's client area that lie wholly inside that rectangle: columns
 * ceil(x/4) .. (x+cx)/4 - 1 and rows ceil(y/8) .. (y+cy)/8 - 1, at least
 * one column and one row. Edit lines, drop-down lists, buttons and check
 * boxes are one row high. A one-row static text longer than its cells
 * runs on into the free cells to its right (windows of proportional fonts
 * fit more letters into a unit than a terminal does).
 *
 * Frames: a main window (DS_MAIN) fills the screen from its top-left
 * corner: row 0 is its caption, then the menu bar when it has a menu, then
 * the client area, whose first row holds the toolbar; the status line is the
 * screen's last row. Any other dialog is a boxed frame centred on the
 * screen, its caption in the top border.
 *
 * Lifecycle of a dialog: constructed -> RunModal() (OnInit, then events:
 * OnCommand / OnMessage / OnTimer) -> EndDialog(result) -> RunModal returns
 * the result. EndDialog on a dialog also ends every dialog opened above it.
 * Dialog objects are owned by the program; the layer only keeps pointers
 * while they run.
 *
 * The layer must be started first (see uihost.h): on the terminal or
 * headless with a virtual screen. While it runs, MessageBox shows its boxes
 * as dialogs of the layer.
 */
#ifndef WIN_DIALOG_H
#define WIN_DIALOG_H

#ifndef __cplusplus
#error "win/dialog.h is a C++ header"
#endif

#include <span>
#include <string>

#include "wintypes.h"

namespace ui WINAPI_EXPORT {

/* Control kinds. */
enum class Ctl {
  Static,   /* plain text */
  Static3D, /* text with a sunken 3-D look (shown highlighted) */
  Panel3D,  /* a 3-D panel (background for other controls) */
  GroupBox, /* a frame with its text in the top edge */
  Edit,     /* one-line edit field */
  ListBox,  /* list of lines with one selection */
  DropDown, /* drop-down list without typing */
  Button,   /* push button */
  CheckBox, /* check box "[X] text" */
  Memo,     /* read-only multi-line text with scrolling */
  Gauge,    /* progress bar 0..100 percent */
};

/* Control style bits (ControlDef::style). */
enum : unsigned {
  S_DEFAULT = 0x0001,   /* Button: the default button (Enter) */
  S_CANCEL = 0x0002,    /* Button: the cancel button (Esc) */
  S_UPPER = 0x0004,     /* Edit: letters are upper-cased as typed */
  S_DISABLED = 0x0008,  /* starts disabled */
  S_BORDER = 0x0010,    /* ListBox, Memo: a frame round the control */
  S_VSCROLL = 0x0020,   /* ListBox, Memo: a vertical scroll bar */
  S_CENTER = 0x0040,    /* Static kinds: text centred */
  S_RIGHT = 0x0080,     /* Static kinds: text right-aligned */
  S_HIDDEN = 0x0100,    /* starts hidden */
  S_NOTABSTOP = 0x0200, /* not reached by Tab (static kinds never are) */
  S_PASSWORD = 0x0400,  /* Edit: shows '*' for each character */
};

/* Notification codes passed to OnCommand (the Windows values). Menu
 * commands, toolbar buttons and accelerators give BN_CLICKED. */
enum : int {
  BN_CLICKED = 0,
  LBN_SELCHANGE = 1, /* list box selection moved (keys or mouse) */
  LBN_DBLCLK = 2,    /* list box: Enter or a double click on a line */
  CBN_SELCHANGE = 1, /* drop-down list: another item was chosen */
  EN_CHANGE = 0x0300 /* edit line: the operator changed the text */
};

/* One control of a dialog table. limit: Edit's length limit (0: none). */
struct ControlDef {
  int id;
  Ctl kind;
  const char *text;
  int x, y, cx, cy; /* dialog units, relative to the client area */
  unsigned style = 0;
  int limit = 0;
};

/* Menu table: a MenuPopup entry opens a top-level menu of the bar; the
 * entries after it up to the next MenuPopup are its items. text holds '&'
 * before the mnemonic and may hold a tab followed by the accelerator's name
 * ("E&xit\tAlt+X"). status is shown in the status line while the item is
 * highlighted. */
enum class Menu { Popup, Item, Separator };
struct MenuDef {
  Menu kind;
  int id;
  const char *text;
  const char *status = nullptr;
  bool disabled = false;
};

/* Toolbar button: linked to the menu command id (same enabled state); x in
 * dialog units (buttons never overlap: a button starts after the one before
 * it). */
struct ToolDef {
  int id;
  const char *label;
  int x;
  const char *status = nullptr;
};

/* Keys as the layer reports them (own codes with the Windows names; the
 * names are enumerators of namespace ui, not macros). Printable characters are their code
 * (32..126); Alt with a character is VK_ALT | the upper-case character. */
enum : int {
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_ESCAPE = 0x1B,
  VK_BACK = 0x08,
  VK_BACKTAB = 0x1000, /* Shift+Tab */
  VK_UP,
  VK_DOWN,
  VK_LEFT,
  VK_RIGHT,
  VK_HOME,
  VK_END,
  VK_PRIOR,
  VK_NEXT,
  VK_DELETE,
  VK_INSERT,
  VK_F1 = 0x1101, /* VK_F1 + n - 1 is Fn, up to F12 */
  VK_F10 = 0x110A,
  VK_F12 = 0x110C,
  VK_RESIZE = 0x1200, /* the terminal changed size */
  VK_ALT = 0x10000,
  VK_CTRL = 0x20000, /* VK_CTRL | 'A' .. 'Z' */
};
constexpr int AltKey(char c) {
  return VK_ALT | ((c >= 'a' && c <= 'z') ? c - 32 : c);
}

/* Accelerator: a key that gives the command id. */
struct AccelDef {
  int key;
  int id;
};

/* Dialog styles (DialogDef::style). */
enum : unsigned {
  DS_MAIN = 0x0001, /* a main window: full screen, menu, toolbar, status line */
  DS_NOCLOSE =
      0x0002, /* no system close (Alt+F4 and the close mark do nothing) */
  DS_MINIMIZE =
      0x0004, /* has a minimize box (kept for the tables; a terminal has none) */
};

/* A dialog template: the caption, the client size in dialog units, the
 * controls and, for a main window, its menu, toolbar and accelerators.
 * className is what FindWindow matches as the window class (top-level
 * windows only). */
struct DialogDef {
  const char *caption;
  int cx, cy;
  std::span<const ControlDef> controls;
  unsigned style = 0;
  const char *className = nullptr;
  std::span<const MenuDef> menu = {};
  std::span<const ToolDef> toolbar = {};
  std::span<const AccelDef> accels = {};
  bool statusLine = false;
};

class DialogImpl;

/*
 * A running dialog. A program derives from it and overrides the handlers it
 * needs. Every control call takes the control's id; an unknown id is
 * ignored (queries return empty / -1 / false).
 */
class Dialog {
 public:
  explicit Dialog(const DialogDef &def, Dialog *parent = nullptr);
  virtual ~Dialog();
  Dialog(const Dialog &) = delete;
  Dialog &operator=(const Dialog &) = delete;

  /* Shows the dialog and runs events until EndDialog; returns its result.
     * A top-level dialog (no parent) gets a window handle that other
     * programs find (FindWindow) while it runs. Returns -1 when the layer is
     * not started, or when a headless run has no more input (uihost.h). */
  int RunModal();
  /* Ends this dialog (and every dialog above it) with the result. */
  void EndDialog(int result);
  /* Asks CanClose and ends with IDCANCEL when it allows; the system close
     * (Alt+F4, WM_CLOSE) and Esc without a cancel button come here. Returns
     * whether the dialog was ended. */
  bool Close();
  bool IsRunning() const;
  /* Ends every dialog opened above this one with IDCANCEL (they return from
     * their RunModal as soon as control gets back to their loops). */
  void EndChildren();

  /* --- handlers (defaults do nothing unless said) --- */
  /* Once, after the controls exist and before the first drawing. */
  virtual void OnInit() {}
  /* A button, menu command, toolbar button, accelerator or control
     * notification. Default: a button with S_DEFAULT or id IDOK calls OnOK,
     * one with S_CANCEL or id IDCANCEL calls OnCancel. */
  virtual void OnCommand(int id, int notify);
  /* Default: EndDialog(IDOK). Override to check the fields first. */
  virtual void OnOK();
  /* Default: EndDialog(IDCANCEL). */
  virtual void OnCancel();
  /* The close query. Default: allow. */
  virtual bool CanClose() { return true; }
  virtual void OnTimer(UINT timerId) { (void)timerId; }
  /* A window message sent or posted to this dialog (also from another
     * program; registered message numbers included). Default:
     * DefMessage. */
  virtual LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  /* WM_CLOSE and WM_SYSCOMMAND/SC_CLOSE: Close(); WM_COMMAND: OnCommand
     * (LOWORD id, HIWORD notify); WM_TIMER: OnTimer; others give 0. */
  LRESULT DefMessage(UINT msg, WPARAM wParam, LPARAM lParam);

  /* --- the window --- */
  /* Valid from construction to destruction (for NMCLIENTREGISTER and
     * timers); other programs find a top-level dialog only while it runs. */
  HWND Hwnd() const;
  void SetCaption(const char *caption);
  std::string Caption() const;
  Dialog *Parent() const;

  /* --- controls --- */
  /* Also clears an edit's modified flag; an edit line then shows the text
     * from its start, the caret before its first character. */
  void SetItemText(int id, const char *text);
  std::string ItemText(int id) const;
  void EnableItem(int id, bool enable);
  bool IsItemEnabled(int id) const;
  void ShowItem(int id, bool show);
  /* Moves the focus to the control only (a disabled or hidden one takes
   * none). */
  void SetFocus(int id);
  /* Moves the focus as the dialog's own keys do (Tab, a mnemonic): an
   * edit line gets its whole text selected, so typing replaces it. For a
   * field that a check found faulty. */
  void FocusItem(int id);
  int FocusId() const; /* id of the control with the focus, 0 when none */

  /* Edit lines: the modified flag is set when the operator changes the
     * text and cleared by SetItemText; EditSetLimit cuts a longer text. */
  bool EditModified(int id) const;
  void SetEditModified(int id, bool modified);
  void EditSetLimit(int id, int limit);

  /* List boxes and drop-down lists. Indexes from 0; -1 is no selection. */
  int ListAdd(int id, const char *text); /* appends; returns the index */
  int ListInsert(int id, int index, const char *text); /* -1 or count appends */
  void ListDelete(int id, int index);
  void ListClear(int id);
  int ListCount(int id) const;
  int ListSel(int id) const;
  void ListSetSel(int id, int index); /* no notification */
  std::string ListText(int id, int index) const;
  int ListFind(int id, const char *text) const; /* exact match, or -1 */

  /* Check boxes. */
  bool IsChecked(int id) const;
  void SetCheck(int id, bool checked);

  /* Memo: the text (lines split at '\n', CR dropped); scrolls to the top. */
  void MemoSetText(int id, const char *text);
  void MemoAppendLine(int id, const char *line);

  /* Gauge: the value 0..100 (cut to that range). */
  void GaugeSet(int id, int percent);
  int GaugeValue(int id) const;

  /* Menu commands and their toolbar buttons share one enabled state;
     * a disabled command is shown dimmed and does nothing. */
  void EnableCommand(int id, bool enable);
  bool IsCommandEnabled(int id) const;

  /* Status line text shown when no menu item is highlighted. */
  void SetStatusText(const char *text);

  DialogImpl *Impl() const { return impl_; }

 private:
  DialogImpl *impl_;
};

/* Runs every pending event once (keys, window messages, timers) and redraws;
 * waits at most timeoutMs for one when none is pending. For programs that
 * poll while they wait for something else. */
void PumpEvents(int timeoutMs);

/* The dialog running innermost (the one keys go to), or nullptr. */
Dialog *ActiveDialog();

/* Rings the terminal bell (headless: counts; see uihost.h). */
void Beep();

}  // namespace WINAPI_EXPORT

#endif /* WIN_DIALOG_H */
