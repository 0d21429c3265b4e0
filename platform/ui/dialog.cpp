/*
 * This file contains the Dialog class of win/dialog.h: the modal run, the
 * default handlers and the control calls, each a small change of the
 * dialog state.
 */
#include "win/dialog.h"

#include <algorithm>

#include "view.h"
#include "events.h"
#include "model.h"
#include "session.h"
#include "win/msgbox.h"
#include "win/winmsg.h"

namespace ui {

Dialog::Dialog(const DialogDef &def, Dialog *parent)
    : impl_(new DialogImpl(this, def, parent)) {
  // The handle is made once the state exists, because it is registered for that state.
  impl_->hwnd = NewLocalWindow(impl_);
}

// The order matters: a running dialog is ended while its state is still whole, then it leaves the
// window stack, and its timers are dropped while the handle that identifies them is still valid.
// The owner pointer is cleared because the state may outlive this object.
Dialog::~Dialog() {
  if (impl_->running) EndFrom(impl_, IDCANCEL);
  Layer &l = TheLayer();
  l.stack.erase(std::remove(l.stack.begin(), l.stack.end(), impl_),
                l.stack.end());
  UnpublishWindow(impl_);
  DropTimers(impl_->hwnd);
  FreeLocalWindow(impl_->hwnd);
  impl_->owner = nullptr;
  impl_->hwnd = nullptr;
  /* Destroyed from one of its own handlers: its loop frees the state when
     * it unwinds. */
  if (impl_->inLoop)
    impl_->orphaned = true;
  else
    delete impl_;
}

int Dialog::RunModal() {
  return RunLoop(impl_);
}
void Dialog::EndDialog(int result) {
  EndFrom(impl_, result);
}

// Returns false when the dialog is not running or CanClose refuses. CanClose is asked only on this
// path: the default OnOK and OnCancel call EndDialog directly.
bool Dialog::Close() {
  if (!impl_->running || !CanClose()) return false;
  EndDialog(IDCANCEL);
  return true;
}

bool Dialog::IsRunning() const {
  return impl_->running;
}

// The stack runs from bottom to top, so the dialog after this one was opened over it. Nothing
// happens when this dialog is on top or not on the stack.
void Dialog::EndChildren() {
  Layer &l = TheLayer();
  auto it = std::find(l.stack.begin(), l.stack.end(), impl_);
  if (it != l.stack.end() && it + 1 != l.stack.end())
    EndFrom(*(it + 1), IDCANCEL);
}

// Cancel is tested before default, so a button with both styles cancels. Clicks on other buttons
// have no default action.
void Dialog::OnCommand(int id, int notify) {
  if (notify != BN_CLICKED) return;
  const Control *c = impl_->Find(id);
  if (!c || c->kind != Ctl::Button) return;
  if ((c->style & S_CANCEL) || id == IDCANCEL)
    OnCancel();
  else if ((c->style & S_DEFAULT) || id == IDOK)
    OnOK();
}

void Dialog::OnOK() {
  EndDialog(IDOK);
}
void Dialog::OnCancel() {
  EndDialog(IDCANCEL);
}

LRESULT Dialog::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefMessage(msg, wParam, lParam);
}

LRESULT Dialog::DefMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CLOSE:
      Close();
      return 0;
    case WM_SYSCOMMAND:
      // Windows keeps the low four bits of a system command for its own use, so they are masked
      // off before the comparison: 0xF063 still counts as SC_CLOSE, 0xF060.
      if ((wParam & 0xFFF0) == SC_CLOSE) Close();
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_TIMER:
      OnTimer(static_cast<UINT>(wParam));
      return 0;
    default:
      (void)lParam;
      return 0;
  }
}

HWND Dialog::Hwnd() const {
  return impl_->hwnd;
}

// The caption is also published outside the dialog state, so a change must be announced again.
void Dialog::SetCaption(const char *caption) {
  impl_->caption = caption ? caption : "";
  RepublishWindow(impl_);
}

std::string Dialog::Caption() const {
  return impl_->caption;
}
Dialog *Dialog::Parent() const {
  return impl_->parent;
}

void Dialog::SetItemText(int id, const char *text) {
  Control *c = impl_->Find(id);
  if (!c) return;
  if (c->kind == Ctl::Memo) {
    MemoSetText(id, text);
    return;
  }
  // For a list or drop-down this sets only the control's own text; ItemText reads the selected
  // item instead.
  c->text = text ? text : "";
  if (c->kind == Ctl::Edit) {
    /* As in Windows, the limit holds for typing only: a program may show a
         * longer text (the editor's "N/A" in a 2-character SAP field). */
    c->modified = false;
    // The old caret, scroll and selection positions refer to the replaced text and could lie past
    // the end of the new one. An anchor of -1 means no selection.
    c->caret = 0;
    c->scroll = 0;
    c->selAnchor = -1;
  }
}

// A list or drop-down gives its selected item, or an empty string without a valid selection. A
// memo gives its lines with a line feed after each, so lines "a" and "b" come back as "a\nb\n",
// with a final line feed even if the text set had none.
std::string Dialog::ItemText(int id) const {
  const Control *c = impl_->Find(id);
  if (!c) return {};
  if (c->kind == Ctl::DropDown || c->kind == Ctl::ListBox)
    return c->sel >= 0 && c->sel < static_cast<int>(c->items.size())
               ? c->items[c->sel]
               : std::string();
  if (c->kind == Ctl::Memo) {
    std::string all;
    for (const std::string &l : c->items) all += l + "\n";
    return all;
  }
  return c->text;
}

void Dialog::EnableItem(int id, bool enable) {
  Control *c = impl_->Find(id);
  if (!c) return;
  // The flag is changed before the focus moves, so MoveFocus already sees the control as disabled.
  // ShowItem keeps the same order.
  c->enabled = enable;
  if (!enable && impl_->focus == impl_->IndexOf(id)) impl_->MoveFocus(1);
  // A disabled control must not keep its list dropped open.
  if (!enable && impl_->openDrop == impl_->IndexOf(id)) impl_->openDrop = -1;
}

bool Dialog::IsItemEnabled(int id) const {
  const Control *c = impl_->Find(id);
  return c && c->enabled;
}

void Dialog::ShowItem(int id, bool show) {
  Control *c = impl_->Find(id);
  if (!c) return;
  c->visible = show;
  if (!show && impl_->focus == impl_->IndexOf(id)) impl_->MoveFocus(1);
}

// Changes the focus index directly, whereas FocusItem asks IsFocusable and goes through FocusOn. A
// hidden, disabled or unknown control leaves the focus where it was.
void Dialog::SetFocus(int id) {
  int i = impl_->IndexOf(id);
  if (i >= 0 && impl_->controls[i].visible && impl_->controls[i].enabled)
    impl_->focus = i;
}

void Dialog::FocusItem(int id) {
  int i = impl_->IndexOf(id);
  if (i >= 0 && impl_->controls[i].IsFocusable()) impl_->FocusOn(i);
}

int Dialog::FocusId() const {
  return impl_->focus >= 0 ? impl_->controls[impl_->focus].id : 0;
}

bool Dialog::EditModified(int id) const {
  const Control *c = impl_->Find(id);
  return c && c->modified;
}

void Dialog::SetEditModified(int id, bool modified) {
  if (Control *c = impl_->Find(id)) c->modified = modified;
}

// Zero means no limit, and a negative limit becomes zero. Text already present is cut: limit 4
// turns "ABCDEF" into "ABCD" and moves an anchor at 6 to 4, while an anchor of -1 stays -1.
void Dialog::EditSetLimit(int id, int limit) {
  Control *c = impl_->Find(id);
  if (!c) return;
  c->limit = std::max(0, limit);
  if (c->limit && static_cast<int>(c->text.size()) > c->limit) {
    c->text.resize(c->limit);
    c->selAnchor = std::min(c->selAnchor, c->limit);
    FitScroll(*c);
  }
}

namespace {
// Memos are accepted because their lines live in the same items vector, so the list calls work on
// them by line.
Control *ListOf(DialogImpl *d, int id) {
  Control *c = d->Find(id);
  return c && (c->IsListKind() || c->kind == Ctl::Memo) ? c : nullptr;
}
}  // namespace

int Dialog::ListAdd(int id, const char *text) {
  return ListInsert(id, -1, text);
}

int Dialog::ListInsert(int id, int index, const char *text) {
  Control *c = ListOf(impl_, id);
  if (!c) return -1;
  int n = static_cast<int>(c->items.size());
  // A negative index or one past the end appends; the index really used is returned.
  if (index < 0 || index > n) index = n;
  c->items.insert(c->items.begin() + index, text ? text : "");
  // The selection follows its item: inserting at 1 moves a selection at 2 to 3. With nothing
  // selected, -1 is below any valid index and stays.
  if (c->sel >= index) ++c->sel;
  FitScroll(*c);
  return index;
}

void Dialog::ListDelete(int id, int index) {
  Control *c = ListOf(impl_, id);
  if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return;
  c->items.erase(c->items.begin() + index);
  // Deleting the selected item clears the selection instead of passing it to a neighbour; an item
  // selected further down moves up by one.
  if (c->sel == index)
    c->sel = -1;
  else if (c->sel > index)
    --c->sel;
  FitScroll(*c);
}

void Dialog::ListClear(int id) {
  if (Control *c = ListOf(impl_, id)) {
    c->items.clear();
    c->sel = -1;
    c->scroll = 0;
  }
}

int Dialog::ListCount(int id) const {
  const Control *c = ListOf(impl_, id);
  return c ? static_cast<int>(c->items.size()) : 0;
}

int Dialog::ListSel(int id) const {
  const Control *c = ListOf(impl_, id);
  return c ? c->sel : -1;
}

void Dialog::ListSetSel(int id, int index) {
  Control *c = ListOf(impl_, id);
  if (!c) return;
  // An index out of range clears the selection.
  c->sel = index >= 0 && index < static_cast<int>(c->items.size()) ? index : -1;
  FitScroll(*c);
}

std::string Dialog::ListText(int id, int index) const {
  const Control *c = ListOf(impl_, id);
  if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return {};
  return c->items[index];
}

// Finds the first item that matches exactly, including case.
int Dialog::ListFind(int id, const char *text) const {
  const Control *c = ListOf(impl_, id);
  if (!c || !text) return -1;
  for (size_t i = 0; i < c->items.size(); ++i)
    if (c->items[i] == text) return static_cast<int>(i);
  return -1;
}

bool Dialog::IsChecked(int id) const {
  const Control *c = impl_->Find(id);
  return c && c->checked;
}

void Dialog::SetCheck(int id, bool checked) {
  if (Control *c = impl_->Find(id)) c->checked = checked;
}

// Carriage returns are dropped, so CR LF and LF text give the same lines, and each tab becomes one
// space. "a\r\n\r\nb" gives "a", "" and "b".
void Dialog::MemoSetText(int id, const char *text) {
  Control *c = impl_->Find(id);
  if (!c || c->kind != Ctl::Memo) return;
  c->items.clear();
  c->scroll = 0;
  std::string cur;
  for (const char *p = text ? text : ""; *p; ++p) {
    if (*p == '\r') continue;
    if (*p == '\n') {
      c->items.push_back(cur);
      cur.clear();
    } else {
      cur += *p == '\t' ? ' ' : *p;
    }
  }
  // The last line is added only if it has text, so a closing line feed does not produce an extra
  // empty line.
  if (!cur.empty()) c->items.push_back(cur);
}

// The text is added as a single line: unlike MemoSetText, line breaks and tabs in it are not
// converted.
void Dialog::MemoAppendLine(int id, const char *line) {
  Control *c = impl_->Find(id);
  if (c && c->kind == Ctl::Memo) c->items.push_back(line ? line : "");
}

void Dialog::GaugeSet(int id, int percent) {
  if (Control *c = impl_->Find(id)) c->value = std::clamp(percent, 0, 100);
}

int Dialog::GaugeValue(int id) const {
  const Control *c = impl_->Find(id);
  return c ? c->value : 0;
}

// Command state is stored by id, apart from the controls' own enabled flags, so the id need not
// belong to a control.
void Dialog::EnableCommand(int id, bool enable) {
  impl_->commandEnabled[id] = enable;
}
bool Dialog::IsCommandEnabled(int id) const {
  return impl_->CommandEnabled(id);
}
void Dialog::SetStatusText(const char *text) {
  impl_->statusText = text ? text : "";
}

}  // namespace ui
