/*
 * This file contains the destination list editor's main window: its
 * template (controls, menu 800, toolbar, accelerators), the making of the
 * window, the commands, the menu states and the close rules.
 */
#include "DDEST.h"

#include <cstdio>
#include <cstring>

#include "ADDMOD.h"
#include "DESTTYPES.h"
#include "FENNORL.h"
#include "LOGUTILS.h"
#include "RESOURCE.h"
#include "win/module.h"
#include "win/msgbox.h"
#include "win/winhelp.h"
#include "win/winmsg.h"

namespace morvel {

// The caption in kDialog is a separate literal with the same text. Keep the two equal, as a second
// instance looks for the window by this title.
const char *const kEditorTitle = "Destination List Editor";

namespace {

using ui::Ctl;
using ui::Menu;

// RegisterWindowMessage gives the same message number to each program that registers this exact
// string, so the spelling is a contract with the senders.
constexpr const char *kCloseNowName = "wm_CloseNow";
constexpr const char *kLogFile = "morvel.log";
constexpr int32_t kLogMaxSize = 500000;

constexpr const char *kSaveQuestion =
    "The Destinations have been modified. Save before closing?";
constexpr const char *kSaveFailed = "The destinations could not be saved.";
// The number is written out here, while CmAdd tests kMaxDestinations; a change of the limit must
// be made in both.
constexpr const char *kListFull =
    "The destination list is full: it holds at most 255 destinations.";

const ui::ControlDef kControls[] = {
    {IDC_STATIC, Ctl::Panel3D, "", 3, 14, 315, 12},
    {IDC_HEADER, Ctl::Static3D, kListHeader, 5, 15, 311, 10},
    {IDC_DESTLIST, Ctl::ListBox, "", 4, 28, 313, 112,
     ui::S_BORDER | ui::S_VSCROLL},
};

// The status texts are the string resources of the commands' ids.
const ui::MenuDef kMenu[] = {
    {Menu::Popup, 0, "&File"},
    {Menu::Item, CM_SAVE, "&Save", ResString(CM_SAVE)},
    {Menu::Separator, 0, nullptr},
    {Menu::Item, CM_EXIT, "E&xit\tAlt+X", ResString(CM_EXIT)},
    {Menu::Popup, 0, "&Edit"},
    {Menu::Item, CM_ADD, "&Add...", ResString(CM_ADD)},
    {Menu::Item, CM_MODIFY, "&Modify...", ResString(CM_MODIFY)},
    {Menu::Item, CM_DELETE, "&Delete", ResString(CM_DELETE)},
    {Menu::Popup, 0, "&Help"},
    {Menu::Item, CM_HELP, "&Procedures...", ResString(CM_HELP)},
};

/* In x order; the pictures of bitmap 504 stand as labels. */
const ui::ToolDef kToolbar[] = {
    {CM_SAVE, "Save", 10, ResString(CM_SAVE)},
    {CM_ADD, "Add", 44, ResString(CM_ADD)},
    {CM_DELETE, "Del", 67, ResString(CM_DELETE)},
    {CM_MODIFY, "Mod", 90, ResString(CM_MODIFY)},
    {CM_HELP, "Help", 125, ResString(CM_HELP)},
};

constexpr ui::AccelDef kAccels[] = {
    {ui::AltKey('X'), CM_EXIT},
};

const ui::DialogDef kDialog = {
    "Destination List Editor",
    320,
    170,
    kControls,
    ui::DS_MAIN | ui::DS_MINIMIZE,
    nullptr,
    kMenu,
    kToolbar,
    kAccels,
    true,
};

int box(HWND owner, const char *text, UINT style) {
  return MessageBox(owner, text, kEditorTitle, style);
}

}  // namespace

// The store is kept by reference for later saves and must outlive the window.
DDest::DDest(const DestStore &store) : ui::Dialog(kDialog), store_(store) {
  LOGOPEN(kLogFile, nullptr, kLogMaxSize, 0);
  pEntries = std::make_unique<TEntries>();
  LoadEntries(store_, *pEntries);
  wm_CloseNow = RegisterWindowMessage(kCloseNowName);
  NMCLIENTREGISTER(Hwnd(), kNmClientKind, 0, 0);
}

DDest::~DDest() {
  NMCLIENTEND(kNmClientKind, 0, 0);
}

// Lines are added in the order of pEntries, so a line's index in the list box is also its entry's
// index. The commands rely on this when they use the selection to pick an entry.
void DDest::OnInit() {
  for (int i = 0; i < pEntries->Count(); ++i)
    ListAdd(IDC_DESTLIST, DestLine((*pEntries)[i]).c_str());
  SetMenuStates();
  SetFocus(IDC_DESTLIST);
}

// Modify and Delete need a selected line. The add, modify and delete commands call this after they
// change the list, as does a selection change by the operator.
void DDest::SetMenuStates() {
  bool selected = ListSel(IDC_DESTLIST) >= 0;
  EnableCommand(CM_MODIFY, selected);
  EnableCommand(CM_DELETE, selected);
}

void DDest::OnCommand(int id, int notify) {
  switch (id) {
    case IDC_DESTLIST:
      if (notify == ui::LBN_DBLCLK)
        CmModify();
      else if (notify == ui::LBN_SELCHANGE)
        SetMenuStates();
      return;
    case CM_SAVE:
      CmSave();
      return;
    case CM_EXIT:
      Close();
      return;
    case CM_ADD:
      CmAdd();
      return;
    case CM_MODIFY:
      CmModify();
      return;
    case CM_DELETE:
      CmDelete();
      return;
    case CM_HELP:
      CmHelp();
      return;
    default:
      ui::Dialog::OnCommand(id, notify);
  }
}

// Modified is cleared only after the store has taken the list.
bool DDest::SaveList() {
  if (!SaveEntries(store_, *pEntries)) {
    // Modified stays set, so the close query asks again.
    box(Hwnd(), kSaveFailed, MB_OK | MB_ICONSTOP);
    return false;
  }
  Modified = 0;
  return true;
}

void DDest::CmSave() {
  if (Modified) SaveList();
}

void DDest::InsertEntry(const THostDestRec &rec) {
  int index = pEntries->Add(rec);
  // A negative index means the entry was not added, so no line is shown for it and both lists stay
  // in step.
  if (index < 0) return;
  ListInsert(IDC_DESTLIST, index, DestLine(rec).c_str());
  ListSetSel(IDC_DESTLIST, index);
}

// Deletes the entry and its line together to keep the indexes equal. The caller checks the index
// first, and sets Modified and the new selection afterwards.
void DDest::RemoveEntry(int index) {
  pEntries->Delete(index);
  ListDelete(IDC_DESTLIST, index);
}

void DDest::CmAdd() {
  // Tested before the dialog opens, so the operator does not fill in a record that cannot be
  // added.
  if (pEntries->Count() >= kMaxDestinations) {
    box(Hwnd(), kListFull, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  DAddModify dlg(this, nullptr, *pEntries);
  // The window can be told to close while the dialog is up, for example by "wm_CloseNow"; the
  // result is then dropped.
  if (dlg.RunModal() != IDOK || !IsRunning()) return;
  Modified = 1;
  InsertEntry(dlg.Dest);
  SetMenuStates();
}

void DDest::CmModify() {
  int sel = ListSel(IDC_DESTLIST);
  if (sel < 0 || sel >= pEntries->Count()) return;
  THostDestRec entry = (*pEntries)[sel];
  DAddModify dlg(this, &entry, *pEntries);
  // An OK that changed nothing leaves the list and Modified as they were, so closing asks no
  // needless question.
  if (dlg.RunModal() != IDOK || !dlg.Modified || !IsRunning()) return;
  Modified = 1;
  // A new name can move the entry, so it is taken out and inserted again. With A, C, E, renaming A
  // to D removes index 0 and inserts at index 1, giving C, D, E.
  RemoveEntry(sel);
  InsertEntry(dlg.Dest);
  SetMenuStates();
}

void DDest::CmDelete() {
  int sel = ListSel(IDC_DESTLIST);
  if (sel < 0 || sel >= pEntries->Count()) return;
  RemoveEntry(sel);
  Modified = 1;
  // The selection stays at the same place, or moves to the new last line. Of three entries,
  // deleting index 1 selects the former third, now index 1; deleting index 2 also selects index 1.
  // After the only entry goes, nothing is selected.
  if (sel < pEntries->Count())
    ListSetSel(IDC_DESTLIST, sel);
  else if (sel > 0)
    ListSetSel(IDC_DESTLIST, sel - 1);
  SetMenuStates();
}

std::string HelpFileOf(const char *programPath) {
  char path[120] = "";
  snprintf(path, sizeof path, "%s", programPath ? programPath : "");
  size_t len = strlen(path);
  // The length test keeps the write inside the text, and replacing three characters with three
  // leaves the ending zero in place: "a.exe" becomes "a.hlp". Shorter paths are returned
  // unchanged.
  if (len > 4) memcpy(path + len - 3, "hlp", 3);
  return path;
}

void DDest::CmHelp() {
  char program[120] = "";
  GetModuleFileName(nullptr, program, sizeof program);
  // On some Windows versions a path too long for the buffer is cut without an ending zero, so one
  // is set here.
  program[sizeof program - 1] = '\0';
  WinHelp(Hwnd(), HelpFileOf(program).c_str(), HELP_INDEX, 0);
}

// Without changes the close goes on unasked. The Cancel button is offered only when closeNow is
// false, and any answer but Yes or No refuses the close.
bool DDest::kill(bool closeNow) {
  if (!Modified) return true;
  UINT buttons = closeNow ? MB_YESNO : MB_YESNOCANCEL;
  switch (box(Hwnd(), kSaveQuestion, buttons | MB_ICONQUESTION)) {
    case IDYES:
      // A failed save keeps the window open, except when it must close now.
      return SaveList() || closeNow;
    case IDNO:
      return true;
    default:
      return false;
  }
}

bool DDest::CanClose() {
  return kill(false);
}

LRESULT DDest::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Registration gives 0 on failure, which is also the number of WM_NULL; without the test for 0
  // that harmless message would close the editor.
  if (wm_CloseNow != 0 && msg == wm_CloseNow) {
    // The result is not used: the operator gets the chance to save, but the window closes whatever
    // the answer or the outcome of the save.
    kill(true);
    EndDialog(IDCANCEL);
    return 0;
  }
  if (msg == WM_DEST_ACTIVATE) {
    // A minimized window must be restored to be seen; raising it in the window order would leave
    // it an icon.
    if (IsIconic(Hwnd()))
      ShowWindow(Hwnd(), SW_SHOWNORMAL);
    else
      BringWindowToTop(Hwnd());
    return 0;
  }
  return ui::Dialog::OnMessage(msg, wParam, lParam);
}

}  // namespace morvel
