/*
 * This file contains the wizard dialogs: their templates, the checks of
 * their "Continue" handlers with the boxes and log lines of each, and the
 * ask routines that run them.
 */
#include "WIZARD.h"

#include <sys/stat.h>

#include "AUTOEXEC.h"
#include "BOXES.h"
#include "DESTCHECK.h"
#include "PROGGROUP.h"
#include "win/dospath.h"

namespace ostrel {
namespace {

using ui::Ctl;

constexpr unsigned kContinue = ui::S_DEFAULT;
constexpr unsigned kExit = ui::S_CANCEL;

/* --- workstation name --- */

constexpr ui::ControlDef kMultiControls[] = {
    {IDC_TEXT, Ctl::Static,
     "Tarn/Manager has been installed to support multiple workstations. "
     "Please enter the name that has been assigned to this workstation by "
     "the Administrator. ",
     8, 6, 224, 32},
    {IDC_TEXT, Ctl::Static, "Workstation Name:", 8, 48, 72, 8},
    {IDC_STATIONNAME, Ctl::Edit, "", 84, 47, 60, 10, 0, 8},
    {IDOK, Ctl::Button, "Continue", 56, 68, 56, 14, kContinue},
    {IDCANCEL, Ctl::Button, "Exit Setup", 128, 68, 56, 14, kExit},
};
constexpr ui::DialogDef kMultiDlg = {"Installation", 240, 88, kMultiControls};

// Accepts only a name that stands in StationList. The comparison is exact, case included: "ws1"
// does not match "WS1". Every other entry brings a box and leaves the dialog open.
class TMultiDlg : public WizardDlg {
 public:
  using WizardDlg::WizardDlg;

 protected:
  void OnInit() override { SetFocus(IDC_STATIONNAME); }
  void OKBtnClick() override {
    std::string name = ItemText(IDC_STATIONNAME);
    // Logged ahead of the checks, so that rejected entries appear in the log too.
    S.Log.LogLine("Station Name entered=" + name);
    if (name.empty()) {
      ShowBox(BoxKind::Warning, "Invalid Station Name");
      return;
    }
    // Cleared before the search, so that afterwards StationName holds either a listed name or
    // nothing.
    S.StationName.clear();
    for (const std::string &station : S.StationList)
      if (station == name) {
        S.StationName = name;
        EndDialog(IDOK);
        return;
      }
    S.Log.LogLine("Station Name entered has not been defined");
    ShowBox(BoxKind::Warning, "Station Name entered has not been defined.");
  }
};

/* --- destination --- */

constexpr const char *kRefusedDest =
    "This directory cannot be used as the destination.";
constexpr const char *kHostPathDest =
    "Please enter the destination as a drive and directory, such as "
    "C:\\TARNMAN.";

constexpr ui::ControlDef kDirControls[] = {
    {IDC_TEXT, Ctl::Static,
     "Installation will use the directory below as the destination "
     "drive/directory. You may change this to any valid path.",
     8, 6, 224, 24},
    {IDC_TEXT, Ctl::Static, "Install To:", 8, 40, 44, 8},
    {IDC_EDIT1, Ctl::Edit, "", 56, 39, 176, 10, 0, 255},
    {IDOK, Ctl::Button, "Continue", 56, 60, 56, 14, kContinue},
    {IDCANCEL, Ctl::Button, "Exit Setup", 128, 60, 56, 14, kExit},
};
constexpr ui::DialogDef kDirDlg = {"", 240, 80, kDirControls};

// The DOS name is mapped to a host path first, and a name that cannot be mapped counts as absent.
// So does an ordinary file of that name; CheckDestination then tries to create the directory and
// looks again.
bool DirExists(const std::string &dos) {
  char host[4096];
  struct stat st;
  return DosToHostPath(dos.c_str(), host, sizeof host) != 0 &&
         ::stat(host, &st) == 0 && S_ISDIR(st.st_mode);
}

// S.DestDir follows the edit field at every change, before any check has run. After "Exit Setup"
// it therefore holds whatever was typed last.
class TDirectoryDlg : public WizardDlg {
 public:
  using WizardDlg::WizardDlg;

 protected:
  void OnInit() override {  // FormActivate
    // The template's caption is empty because the title is known only once INSTALL.STR has been
    // read.
    SetCaption(S.TitleCaption().c_str());
    SetItemText(IDC_EDIT1, S.DestDir.c_str());
    S.Log.LogLine("Getting Destination Directory...");
    SetFocus(IDC_EDIT1);
  }
  void OnCommand(int id, int notify) override {
    if (id == IDC_EDIT1 && notify == ui::EN_CHANGE) {  // Edit1Change
      S.DestDir = ItemText(IDC_EDIT1);
      return;
    }
    WizardDlg::OnCommand(id, notify);
  }
  void CancelBtnClick() override {
    S.Log.LogLine("User Canceled");  // this dialog's own spelling
    // Ask judges by this flag alone and does not look at the code given to EndDialog.
    Cancelled = true;
    EndDialog(IDCANCEL);
  }
  void OKBtnClick() override {
    CheckDestination();
    // Written after each press of "Continue", also when a check has turned the text down and the
    // dialog stays open.
    S.Log.LogLine("Destination Directory is " + S.DestDir);
  }

 private:
  // The checks run from the cheapest to the one that changes the disk, so nothing is created for a
  // refused text. A return without EndDialog keeps the dialog up for another try.
  void CheckDestination() {
    const std::string text = ItemText(IDC_EDIT1);
    if (text.empty()) {
      ShowBox(BoxKind::Information, "Please enter a Path!");
      return;
    }
    // The clean-up of an existing destination deletes its top-level files.
    if (IsRefusedDestination(text, S.SourceDir)) {
      ShowBox(BoxKind::Warning, kRefusedDest);
      return;
    }
    // The settings, the program group and the AUTOEXEC.BAT line join DOS
    // names to the destination, and it is upper-cased: a host path would
    // name folders that do not exist.
    if (IsHostPath(text)) {
      ShowBox(BoxKind::Warning, kHostPathDest);
      return;
    }
    if (DirExists(text)) {
      // Any answer but Yes leaves both the dialog and ExistingDir as they were.
      if (ShowBox(BoxKind::Warning, "Directory already exists. Overwrite?",
                  MB_YESNO) != IDYES)
        return;
      S.Log.LogLine("Directory already exists - Overwriting");
      // Besides marking the overwrite, this makes the AUTOEXEC.BAT and program group dialogs start
      // with their boxes unticked.
      S.ExistingDir = true;
      EndDialog(IDOK);
      return;
    }
    // The call's own result is not used; the second DirExists decides whether the directory is
    // there.
    DosMakeDirs(text.c_str());
    if (!DirExists(text)) {
      std::string problem = "Problem creating directory " + text;
      S.Log.LogLine(problem);
      ShowBox(BoxKind::Warning, problem);
      // A directory that cannot be made counts as a cancel: the dialog ends through IDOK below,
      // yet AskDestination returns false.
      Cancelled = true;
    }
    EndDialog(IDOK);
  }
};

/* --- network stacks --- */

constexpr ui::ControlDef kStacksControls[] = {
    {IDC_TEXT, Ctl::Static,
     "Please choose which network protocol(s) you will use to manage your "
     "units. You may choose IP/SNMP, or LLC-2, or both. ",
     8, 6, 224, 24},
    {IDC_TEXT, Ctl::Static,
     "Note that the IP option requires a TCP/IP stack which supplies a "
     "WINSOCK interface. The LLC-2 option requires the IBM LAN Support "
     "Program version 1.33 or later.",
     8, 34, 224, 32},
    {IDC_IPCHECKBOX, Ctl::CheckBox, "IP/SNMP", 40, 72, 60, 10},
    {IDC_LLCCHECKBOX, Ctl::CheckBox, "LLC2", 140, 72, 60, 10},
    {IDOK, Ctl::Button, "Continue", 56, 90, 56, 14, kContinue},
    {IDCANCEL, Ctl::Button, "Exit Setup", 128, 90, 56, 14, kExit},
};
constexpr ui::DialogDef kStacksDlg = {"Network Stacks", 240, 110,
                                      kStacksControls};

// Each click stores its choice in Setup at once, so "Continue" has only to check that one of the
// two is set. UpdateIniFiles later writes them as NetIP and NetLLC.
class TStacksDlg : public WizardDlg {
 public:
  using WizardDlg::WizardDlg;

 protected:
  void OnInit() override {
    SetCheck(IDC_IPCHECKBOX, S.UseIp);
    SetCheck(IDC_LLCCHECKBOX, S.UseLlc);
  }
  void OnCommand(int id, int notify) override {
    if (id == IDC_IPCHECKBOX && notify == ui::BN_CLICKED) {
      S.UseIp = IsChecked(IDC_IPCHECKBOX);  // IPCheckBoxClick
      return;
    }
    if (id == IDC_LLCCHECKBOX && notify == ui::BN_CLICKED) {
      S.UseLlc = IsChecked(IDC_LLCCHECKBOX);  // LLCCheckBoxClick
      return;
    }
    WizardDlg::OnCommand(id, notify);
  }
  void OKBtnClick() override {
    if (S.UseIp || S.UseLlc)
      EndDialog(IDOK);
    else
      ShowBox(BoxKind::Warning, "At least one network stack must be selected!");
  }
};

/* --- AUTOEXEC.BAT --- */

constexpr ui::ControlDef kTsrControls[] = {
    {IDC_TEXT, Ctl::Static,
     "To use the LLC-2 option a TSR must be loaded from DOS. If you would "
     "like this installation to modify your AUTOEXEC.BAT file, check this "
     "option.",
     8, 6, 224, 32},
    {IDC_CHECKBOX1, Ctl::CheckBox, "Add LLC-2 TSR to AUTOEXEC.BAT", 40, 44, 160,
     10},
    {IDOK, Ctl::Button, "Continue", 56, 62, 56, 14, kContinue},
    {IDCANCEL, Ctl::Button, "Exit Setup", 128, 62, 56, 14, kExit},
};
constexpr ui::DialogDef kTsrDlg = {"Modify AUTOEXEC.BAT", 240, 82,
                                   kTsrControls};

// The box starts ticked for a new destination and unticked for an existing one. Unticked,
// "Continue" leaves AUTOEXEC.BAT alone.
class TTSRDlg : public WizardDlg {
 public:
  using WizardDlg::WizardDlg;

 protected:
  void OnInit() override { SetCheck(IDC_CHECKBOX1, !S.ExistingDir); }
  void OKBtnClick() override {
    // DestDir is still as typed here: the tree is made later.
    if (IsChecked(IDC_CHECKBOX1))
      Guarded([this] { EditAutoexec(S.Str[STR_TITLE], S.DestDir); });
    // Reached even when the edit raised InstallError, because Guarded has stored it in Pending;
    // Ask raises it once the dialog is down.
    EndDialog(IDOK);
  }
};

/* --- program group --- */

constexpr ui::ControlDef kGroupControls[] = {
    {IDC_TEXT, Ctl::Static,
     "If you would like to have this installation create a Program Group "
     "and application icons, please check the box below.",
     8, 6, 224, 24},
    {IDC_GROUPCHECKBOX, Ctl::CheckBox, "Create a Program Group", 40, 38, 160,
     10},
    {IDOK, Ctl::Button, "Continue", 56, 56, 56, 14, kContinue},
    {IDCANCEL, Ctl::Button, "Exit Setup", 128, 56, 56, 14, kExit},
};
constexpr ui::DialogDef kGroupDlg = {"Create Program Group", 240, 76,
                                     kGroupControls};

// Works like TTSRDlg: the tick follows ExistingDir, and the group is created while the dialog is
// still up. Guarded keeps InstallError only; other exceptions pass through it.
class TGroupDlg : public WizardDlg {
 public:
  using WizardDlg::WizardDlg;

 protected:
  void OnInit() override { SetCheck(IDC_GROUPCHECKBOX, !S.ExistingDir); }
  void OKBtnClick() override {
    if (IsChecked(IDC_GROUPCHECKBOX))
      Guarded([this] { CreateProgramGroup(S); });
    EndDialog(IDOK);
  }
};

/* Runs the dialog; raises what its step kept; true unless cancelled. */
bool Ask(WizardDlg &dlg) {
  dlg.RunModal();
  // Looked at before Cancelled, so a failed step is reported as an error and not as a normal end.
  // The throw copies the error, which thus outlives the dialog.
  if (dlg.Pending) throw *dlg.Pending;
  return !dlg.Cancelled;
}

}  // namespace

void WizardDlg::CancelBtnClick() {
  S.Log.LogLine("User Cancelled");
  Cancelled = true;
  EndDialog(IDCANCEL);
}

// StationList must be filled beforehand: with an empty list no name can be accepted, and "Exit
// Setup" is the only way out.
bool AskStationName(Setup &s, ui::Dialog *parent) {
  TMultiDlg dlg(kMultiDlg, parent, s);
  return Ask(dlg);
}

// The DestDir passed in is offered as the default. On true, the directory exists.
bool AskDestination(Setup &s, ui::Dialog *parent) {
  TDirectoryDlg dlg(kDirDlg, parent, s);
  return Ask(dlg);
}

bool AskStacks(Setup &s, ui::Dialog *parent) {
  s.Log.LogLine("Getting Stacks...");
  TStacksDlg dlg(kStacksDlg, parent, s);
  return Ask(dlg);
}

// Belongs after AskDestination, whose DestDir and ExistingDir the dialog uses.
bool AskAutoexec(Setup &s, ui::Dialog *parent) {
  s.Log.LogLine("Getting TSR...");
  TTSRDlg dlg(kTsrDlg, parent, s);
  return Ask(dlg);
}

// Also relies on ExistingDir, so the destination has to be settled first.
bool AskProgramGroup(Setup &s, ui::Dialog *parent) {
  s.Log.LogLine("Getting Group ...");
  TGroupDlg dlg(kGroupDlg, parent, s);
  return Ask(dlg);
}

}  // namespace ostrel
