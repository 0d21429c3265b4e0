/*
 * This header defines the installer's wizard dialogs and the routine that
 * asks each: the workstation name, the destination, the network stacks,
 * the AUTOEXEC.BAT offer and the program group offer.
 *
 * Each ask routine: dialog constructed -> RunModal -> "Continue" accepted
 * (or the system close, which runs the same handler) or "Exit Setup" (sets
 * the dialog's cancelled flag) -> the routine returns true unless
 * cancelled. An error raised by a dialog's step (the AUTOEXEC.BAT edit,
 * the program group) is kept until the dialog has ended and then raised
 * again as InstallError.
 */
#ifndef OSTREL_WIZARD_H
#define OSTREL_WIZARD_H

#include <optional>

#include "SETUP.h"
#include "win/dialog.h"
#include "win/msgbox.h"

namespace ostrel {

/* Control ids of the wizard dialogs; "Continue" is IDOK, "Exit Setup"
 * IDCANCEL. */
enum : int {
  IDC_STATIONNAME = 101,
  IDC_EDIT1 = 102,
  IDC_IPCHECKBOX = 103,
  IDC_LLCCHECKBOX = 104,
  IDC_CHECKBOX1 = 105,
  IDC_GROUPCHECKBOX = 106,
  IDC_TEXT = -1,
};

/* What the wizard dialogs share: the handlers of the two buttons, the
 * system close taken as "Continue", the cancelled flag. */
class WizardDlg : public ui::Dialog {
 public:
  WizardDlg(const ui::DialogDef &def, ui::Dialog *parent, Setup &s)
      : ui::Dialog(def, parent), S(s) {}
  bool Cancelled = false;
  std::optional<InstallError> Pending;

 protected:
  void OnOK() override { OKBtnClick(); }
  void OnCancel() override { CancelBtnClick(); }
  bool CanClose() override {
    OKBtnClick();  // ends the dialog itself when the fields pass
    return false;
  }
  virtual void OKBtnClick() { EndDialog(IDOK); }
  virtual void CancelBtnClick();
  /* Runs a step of the dialog, keeping an InstallError for later. */
  template <class F>
  void Guarded(F step) {
    try {
      step();
    } catch (const InstallError &e) {
      Pending = e;
    }
  }
  Setup &S;
};

bool AskStationName(Setup &s, ui::Dialog *parent);
bool AskDestination(Setup &s, ui::Dialog *parent);
bool AskStacks(Setup &s, ui::Dialog *parent);
bool AskAutoexec(Setup &s, ui::Dialog *parent);
bool AskProgramGroup(Setup &s, ui::Dialog *parent);

}  // namespace ostrel

#endif /* OSTREL_WIZARD_H */
