/*
 * This header defines the installer's main form and its sequence: the
 * start-up that reads the distribution's setup files, the form with the
 * product title and FILE1.LIS, and RunInstallation, which asks, copies and
 * writes in a fixed order and ends every failure in AbortInstallation.
 *
 *   form created (ReadSetupFiles, OpenLog) -> "Continue": RunInstallation
 *   -> completed or Aborted -> form closed -> program ends
 *   form created -> "Exit Setup": AbortInstallation -> program ends
 */
#ifndef OSTREL_FLOW_H
#define OSTREL_FLOW_H

#include <string>

#include "SETUP.h"
#include "win/dialog.h"
#include "win/msgbox.h"

namespace ostrel {

enum : int {
  IDC_TITLE = 301,
  IDC_FILEMEMO = 302,
  IDC_CONTINUEBITBTN = IDOK,
  IDC_EXITBITBTN = IDCANCEL,
};

/* Sets SourceDir from the argument (nullptr: the program's own directory),
 * ended with a backslash, then reads FILE1.LIS and INSTALL.STR from it. A
 * file that cannot be read is reported in a box; start-up goes on. */
void ReadSetupFiles(Setup &s, const char *sourceArg);

/* Looks for the workstations of a central installation beside the source
 * directory; true when QVADMIN.INI names some. Raises InstallError for a
 * NumStations that is not a number. */
bool FindStations(Setup &s);

/* Creates the destination's directory tree; raises InstallError for a
 * directory that cannot be made. */
void CreateSubDirectories(Setup &s);

/* Logs and shows "Installation Not Completed!" and sets Aborted. */
void AbortInstallation(Setup &s);

/* The whole sequence; every error ends it through AbortInstallation. */
void RunInstallation(Setup &s, ui::Dialog *form);

class TInstallation : public ui::Dialog {
 public:
  TInstallation(Setup &s, const char *sourceArg);

 protected:
  void OnInit() override;                          // FormCreate
  void OnOK() override { ContinueBitBtnClick(); }  // "Continue"
  void OnCancel() override { ExitBitBtnClick(); }  // "Exit Setup"
  bool CanClose() override { return !running_; }

 private:
  void ContinueBitBtnClick();
  void ExitBitBtnClick();
  Setup &S;
  const char *sourceArg_;
  bool running_ = false;
};

}  // namespace ostrel

#endif /* OSTREL_FLOW_H */
