/*
 * This file contains the add/modify dialog: its template, the filling of
 * its fields, the control states that follow the address type, and the
 * OK check that shows the first fault and puts the focus on its field.
 */
#include "ADDMOD.h"

#include "DESTCHECK.h"
#include "DESTTYPES.h"
#include "RESOURCE.h"
#include "win/msgbox.h"

namespace morvel {
namespace {

using ui::Ctl;

constexpr ui::ControlDef kControls[] = {
    {IDC_GROUP, Ctl::GroupBox, "", 4, 4, 160, 94},
    {IDC_STATIC, Ctl::Static, "Destination Name:", 12, 18, 62, 8},
    {IDC_NAME, Ctl::Edit, "", 77, 17, 84, 12, 0, 13},
    {IDC_STATIC, Ctl::Static, "Address Type:", 12, 38, 62, 8},
    {IDC_TYPE, Ctl::DropDown, "", 77, 37, 84, 49},
    {IDC_STATIC, Ctl::Static, "Address:", 12, 60, 62, 8},
    {IDC_ADDRESS, Ctl::Edit, "", 77, 57, 84, 12, ui::S_UPPER, 15},
    {IDC_STATIC, Ctl::Static, "Destination SAP:", 12, 78, 62, 8},
    {IDC_SAP, Ctl::Edit, "", 77, 77, 18, 12, ui::S_UPPER, 2},
    {IDOK, Ctl::Button, "&Ok", 41, 107, 36, 14, ui::S_DEFAULT},
    {IDCANCEL, Ctl::Button, "&Cancel", 91, 107, 36, 14, ui::S_CANCEL},
};

constexpr ui::DialogDef kDialog = {"Destination", 169, 129, kControls};

}  // namespace

// A null pEntry starts a new entry from a zeroed record; otherwise the caller's record is copied,
// so edits stay in Dest until the caller takes them. The list is kept by reference and must
// outlive the dialog.
DAddModify::DAddModify(ui::Dialog *parent, const THostDestRec *pEntry,
                       const TEntries &list)
    : ui::Dialog(kDialog, parent), list_(list) {
  OldCursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  if (pEntry) {
    Dest = *pEntry;
    NewEntry = 0;
  } else {
    Dest = THostDestRec{};
    // SAP 4 passes the OK check's range test (1 to 0xFC, a multiple of 4), so the operator may
    // leave it as it is.
    Dest.SAP = 4;
    NewEntry = 1;
  }
}

DAddModify::~DAddModify() {
  SetCursor(OldCursor);
}

void DAddModify::OnInit() {
  SetItemText(IDC_NAME, DestName(Dest).c_str());
  SetItemText(IDC_ADDRESS, DestAddress(Dest).c_str());
  SetItemText(IDC_SAP, SapText(Dest.SAP).c_str());
  for (const char *text : DestTypes)
    if (text[0] != '\0') ListAdd(IDC_TYPE, text);
  // A stored type the list does not offer selects nothing; OK then asks for one.
  DestType = DestTypeText(Dest.LANType);
  ListSetSel(IDC_TYPE,
             DestType.empty() ? -1 : ListFind(IDC_TYPE, DestType.c_str()));
  OldDestType = DestType;
  // DestType must hold the stored type before this call. Otherwise the first pass would see a
  // change from empty and overwrite the address or SAP of a stored entry with "N/A".
  SetControlStates();
  SetFocus(IDC_NAME);
}

void DAddModify::OnCommand(int id, int notify) {
  if (id == IDC_TYPE && notify == ui::CBN_SELCHANGE) {
    SelChangeType();
    return;
  }
  ui::Dialog::OnCommand(id, notify);
}

void DAddModify::SelChangeType() {
  SetControlStates();
}

// Compares the list's selection with the type seen at the last call, so choosing the same type
// again leaves typed text alone. An "N/A" filled in earlier is not cleared: going from X.25 to a
// LAN type leaves it in the SAP field, where ParseSap gives -1 and OK asks for a valid SAP.
void DAddModify::SetControlStates() {
  OldDestType = DestType;
  int sel = ListSel(IDC_TYPE);
  DestType = sel >= 0 ? ListText(IDC_TYPE, sel) : "";
  bool changed = DestType != OldDestType;
  int type = DestTypeOf(DestType);
  if (type == LAN_FRAMERELAY) {
    EnableItem(IDC_ADDRESS, false);
    EnableItem(IDC_SAP, true);
    if (changed) {
      SetItemText(IDC_ADDRESS, "N/A");
      SetEditModified(IDC_ADDRESS, true);
    }
  } else if (type == LAN_X25) {
    EnableItem(IDC_ADDRESS, true);
    EnableItem(IDC_SAP, false);
    if (changed) {
      SetItemText(IDC_SAP, "N/A");
      // The filled-in text counts as an edit, so CheckDestination reports the record as changed.
      // For X.25 it skips the SAP range test and stores SAP 0.
      SetEditModified(IDC_SAP, true);
    }
  } else {
    EnableItem(IDC_ADDRESS, true);
    EnableItem(IDC_SAP, true);
  }
}

// Dest serves as the original record for the check and is replaced only when the check passes, so
// a refused OK can be repeated against the same original.
bool DAddModify::storeData() {
  DestFields f;
  f.name = ItemText(IDC_NAME);
  int sel = ListSel(IDC_TYPE);
  f.type = sel >= 0 ? ListText(IDC_TYPE, sel) : "";
  f.address = ItemText(IDC_ADDRESS);
  f.sap = ItemText(IDC_SAP);
  f.nameEdited = EditModified(IDC_NAME);
  f.addressEdited = EditModified(IDC_ADDRESS);
  f.sapEdited = EditModified(IDC_SAP);
  DestCheck c = CheckDestination(f, Dest, NewEntry != 0, list_);
  if (c.fault != 0) {
    MessageBox(Hwnd(), ResString(c.fault), ResString(IDS_VALIDATION_TITLE),
               MB_OK | MB_ICONINFORMATION);
    // As Tab would: the faulty text is selected, so typing replaces it.
    FocusItem(c.focus);
    return false;
  }
  Modified = c.changed ? 1 : 0;
  Dest = c.rec;
  return true;
}

void DAddModify::OnOK() {
  if (storeData()) EndDialog(IDOK);
}

}  // namespace morvel
