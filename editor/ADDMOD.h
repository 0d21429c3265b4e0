/*
 * This header defines DAddModify, the add/modify dialog (dialog 503): it
 * edits one destination's name, address type, address and SAP and checks
 * them when the operator presses OK.
 *
 *   constructed (hourglass on the parent) -> RunModal -> OK check passes
 *   (IDOK; Modified, Dest) or Cancel (IDCANCEL) -> destroyed (cursor back)
 */
#ifndef EDITOR_ADDMOD_H
#define EDITOR_ADDMOD_H

#include <string>

#include "ENTRIES.h"
#include "MORVELL.h"
#include "win/cursor.h"
#include "win/dialog.h"

namespace morvel {

class DAddModify : public ui::Dialog {
 public:
  /* pEntry null: Add. list: the main window's list, for the uniqueness check. */
  DAddModify(ui::Dialog *parent, const THostDestRec *pEntry,
             const TEntries &list);
  ~DAddModify() override;

  /* After a run that ended with IDOK: whether the record differs from the
   * one given, and the record to take. */
  int Modified = 0;
  int NewEntry = 0;
  THostDestRec Dest{};

 protected:
  void OnInit() override;
  void OnCommand(int id, int notify) override;
  void OnOK() override;

 private:
  /* The OK check; true when the record was accepted. */
  bool storeData();
  /* Enables the address and SAP fields for the selected type. */
  void SetControlStates();
  void SelChangeType();

  const TEntries &list_;
  HCURSOR OldCursor = nullptr;
  std::string OldDestType, DestType;
};

}  // namespace morvel

#endif /* EDITOR_ADDMOD_H */
