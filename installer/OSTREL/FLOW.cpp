/*
 * This file contains the installer's start-up, main form and sequence: the
 * reading of the setup files, the workstation lookup, the directory tree,
 * and RunInstallation with its order and its one way to end a failure.
 */
#include "FLOW.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BOXES.h"
#include "CLEANUP.h"
#include "COPYFILES.h"
#include "INSTPATH.h"
#include "SETTINGS.h"
#include "WIZARD.h"
#include "win/dosfile.h"
#include "win/dospath.h"
#include "win/module.h"
#include "win/profile.h"

namespace ostrel {
namespace {

using ui::Ctl;

// Each name is appended directly to DestDir, and BIN must stay in the list because RunSteps hands
// DestDir + "BIN\" to InstallFiles.
constexpr const char *kSubDirs[] = {"ALARMLOG", "BIN",      "DUMP", "LOGS",
                                    "RELEASE",  "RETRIEVE", "WORK", "WORK.BAK"};

// The buttons use IDOK and IDCANCEL as their ids, which is how they arrive at OnOK and OnCancel of
// TInstallation.
const ui::ControlDef kControls[] = {
    {IDC_TITLE, Ctl::Static, "", 8, 4, 304, 8, ui::S_CENTER},
    {IDC_FILEMEMO, Ctl::Memo, "", 8, 16, 304, 136,
     ui::S_BORDER | ui::S_VSCROLL},
    {IDC_CONTINUEBITBTN, Ctl::Button, "Continue", 60, 160, 64, 14,
     ui::S_DEFAULT},
    {IDC_EXITBITBTN, Ctl::Button, "Exit Setup", 196, 160, 64, 14, ui::S_CANCEL},
};
const ui::DialogDef kForm = {"Installation", 320, 184, kControls, ui::DS_MAIN};

/* Reads up to maxLines lines of a text file, each cut to 255 characters;
 * false when the file cannot be opened or read. */
bool ReadLines(const std::string &path, size_t maxLines,
               std::vector<std::string> &lines) {
  FILE *f = DosOpen(path.c_str(), "r");
  if (!f) return false;
  std::string line;
  bool more = true;
  // A final line feed does not produce an extra empty line: "a\nb\n" gives "a" and "b", since the
  // last pass meets the end of the file with nothing collected. Empty lines in the middle are
  // kept, so line numbers hold.
  while (lines.size() < maxLines && more) {
    int c;
    line.clear();
    // The rest of an overlong line is still read and dropped; otherwise it would turn up as the
    // next line.
    while ((c = fgetc(f)) != EOF && c != '\n')
      if (line.size() < kMaxText) line += static_cast<char>(c);
    more = c != EOF;
    if (more || !line.empty()) lines.push_back(line);
  }
  // The error state has to be taken before fclose, after which the stream may not be touched.
  bool ok = !ferror(f);
  fclose(f);
  return ok;
}

bool DirExists(const std::string &dos) {
  char host[4096];
  struct stat st;
  return DosToHostPath(dos.c_str(), host, sizeof host) != 0 &&
         ::stat(host, &st) == 0 && S_ISDIR(st.st_mode);
}

/* A whole text as a decimal number of 32 bits, as the platform's
 * conversion takes it (a wider count would only run the lookup on and
 * on). */
bool ToInteger(const char *text, long long *out) {
  if (!text[0] || text[0] == ' ') return false;
  errno = 0;
  char *end = nullptr;
  *out = strtoll(text, &end, 10);
  // The end test refuses trailing text such as "12x", errno catches what overflows 64 bits, and
  // the range test limits the rest to 32. The value is stored even when the result is false.
  return *end == '\0' && errno == 0 && *out >= INT32_MIN && *out <= INT32_MAX;
}

}  // namespace

void ReadSetupFiles(Setup &s, const char *sourceArg) {
  if (sourceArg) {
    s.SourceDir = sourceArg;
  } else {
    char self[DOS_MAX_PATH] = {0};
    GetModuleFileName(nullptr, self, sizeof self);
    s.SourceDir = self;
    // "D:\DIST\SETUP.EXE" becomes "D:\DIST", and AddBackslash below restores the separator. A path
    // without a separator leaves the directory empty, and the setup files are then opened by bare
    // name.
    size_t slash = s.SourceDir.find_last_of("\\/");
    s.SourceDir.resize(slash == std::string::npos ? 0 : slash);
  }
  // "A:" names the drive's current directory: "A:\FILE1.LIS" is meant.
  AddBackslash(s.SourceDir);
  if (s.SourceDir.size() > kMaxText) s.SourceDir.resize(kMaxText);

  std::vector<std::string> lines;
  const std::string list = s.SourceDir + "FILE1.LIS";
  if (!ReadLines(list, SIZE_MAX, lines))
    ShowBox(BoxKind::Error, "Unable to read " + list);
  s.FileList.clear();
  for (const std::string &l : lines) s.FileList += l + "\n";

  lines.clear();
  const std::string str = s.SourceDir + "INSTALL.STR";
  if (!ReadLines(str, 4, lines))
    ShowBox(BoxKind::Error, "Unable to read " + str);
  // A short or unreadable INSTALL.STR leaves the remaining strings empty, so all four are set
  // whatever was read.
  for (size_t i = 0; i < 4; ++i) s.Str[i] = i < lines.size() ? lines[i] : "";
  s.DestDir = s.Str[STR_DESTDIR];
}

bool FindStations(Setup &s) {
  bool found = false;
  s.StationList.clear();
  s.Log.LogLine("Source Path= " + s.SourceDir);
  // A drive root such as "A:\" is three characters long and has no parent to look in.
  if (s.SourceDir.size() > 3) {
    std::string central = s.SourceDir;
    // The central directory is a sibling of the source: "D:\DIST\DISK1\" is cut to "D:\DIST" and
    // ends up as "D:\DIST\WORK".
    StripLastDir(central);
    AddBackslash(central);
    central += "WORK";
    if (central.size() > kMaxCentralDir) central.resize(kMaxCentralDir);
    s.CentralDir = central;
    s.Log.LogLine("Central Database Path= " + s.CentralDir);
    if (DirExists(s.CentralDir)) {
      AddBackslash(s.CentralDir);
      const std::string admin = s.CentralDir + "QVADMIN.INI";
      char value[254] = {0};
      // The default "0" makes a missing file or key pass as a valid count of no stations instead
      // of raising the error below.
      GetPrivateProfileString("Stations", "NumStations", "0", value,
                              sizeof value, admin.c_str());
      long long count = 0;
      if (!ToInteger(value, &count))
        throw InstallError("NumStations of " + admin +
                           " is not a number: " + value);
      s.Log.LogLine("NumStations= " + std::to_string(count));
      if (count > 0) {
        found = true;
        s.Standalone = false;
        for (long long i = 1; i <= count; ++i) {
          char name[256] = {0};
          std::string section = "Station" + std::to_string(i);
          GetPrivateProfileString(section.c_str(), "StationName", "", name,
                                  sizeof name, admin.c_str());
          // A station without a name is stored as an empty string, which keeps station i at
          // position i - 1 of the list.
          s.StationList.push_back(name);
        }
      }
    }
  }
  s.Log.LogLine(found ? "Station Names found" : "No Station Names");
  return found;
}

// DestDir must already end in a separator, which NormaliseDir sees to in RunSteps. The first
// failure raises, and directories made before it stay.
void CreateSubDirectories(Setup &s) {
  s.Log.LogLine("Creating SubDirectories");
  for (const char *sub : kSubDirs) {
    const std::string dir = s.DestDir + sub;
    if (!DosMakeDirs(dir.c_str()))
      throw InstallError("Unable to create directory " + dir);
  }
  s.Log.LogLine("SubDirectories Created");
}

// This only reports and sets the flag; it does not unwind, so callers must test Aborted or return
// themselves.
void AbortInstallation(Setup &s) {
  s.Log.LogLine("Installation Not Completed!");
  ShowBox(BoxKind::Warning, "  Installation Not Completed!  ");
  s.Aborted = true;
}

namespace {

/* The steps of RunInstallation; a false ask ends in AbortInstallation. */
void RunSteps(Setup &s, ui::Dialog *form) {
  // Every question tests Aborted first, so one refusal skips the later ones and the message
  // appears once. The station is asked for only when FindStations found some.
  if (FindStations(s) && !AskStationName(s, form)) AbortInstallation(s);
  if (!s.Aborted && !AskDestination(s, form)) AbortInstallation(s);
  if (!s.Aborted && !AskStacks(s, form)) AbortInstallation(s);
  if (!s.Aborted && s.UseLlc && !AskAutoexec(s, form)) AbortInstallation(s);
  if (s.Aborted) return;

  // This must come before any path is built from DestDir, as the names below are joined to it
  // without a separator.
  NormaliseDir(s.DestDir);
  CreateSubDirectories(s);
  const std::string bin = s.DestDir + "BIN\\";
  s.Log.LogLine("InstallFiles to " + bin);
  if (!InstallFiles(s, form, "TarnMgr", s.SourceDir, bin)) AbortInstallation(s);
  s.Log.LogLine("InstallFiles finished");
  if (s.Aborted) return;

  if (!AskProgramGroup(s, form)) {
    AbortInstallation(s);
    return;
  }
  // The INI files are written and the top level cleaned only after the last question, so no Cancel
  // can come between copying and these steps.
  UpdateIniFiles(s);
  CleanTopLevel(s);
  ShowBox(BoxKind::Information, "  Installation Sucessful!  ");
  s.Log.LogLine("Installation Sucessful!");
}

}  // namespace

void RunInstallation(Setup &s, ui::Dialog *form) {
  if (form) {
    form->EnableItem(IDC_CONTINUEBITBTN, false);
    form->EnableItem(IDC_EXITBITBTN, false);
  }
  std::string error;
  try {
    RunSteps(s, form);
  } catch (const std::exception &e) {
    error = e.what();
  } catch (...) {
    error = "Unexpected error";
  }
  // An empty text means the steps either completed or already reported their own abort.
  if (error.empty()) return;
  ShowBox(BoxKind::Error, error);
  s.Log.LogLine(error);
  // An exception raised after an abort must not show the closing message twice.
  if (!s.Aborted) AbortInstallation(s);
}

// Only the pointer to the argument is kept, so the text must live until OnInit reads it.
TInstallation::TInstallation(Setup &s, const char *sourceArg)
    : ui::Dialog(kForm), S(s), sourceArg_(sourceArg) {}

void TInstallation::OnInit() {
  // The files are read first because the memo text and the log title come from them. The log is
  // opened here, before either button can write to it.
  ReadSetupFiles(S, sourceArg_);
  S.ExistingDir = false;
  S.Standalone = true;
  S.UseIp = true;
  S.UseLlc = false;
  S.Aborted = false;
  SetCaption(S.TitleCaption().c_str());
  SetItemText(IDC_TITLE, S.TitleCaption().c_str());
  MemoSetText(IDC_FILEMEMO, S.FileList.c_str());
  S.Log.OpenLog(S.Str[STR_TITLE]);
  SetFocus(IDC_CONTINUEBITBTN);
}

void TInstallation::ContinueBitBtnClick() {
  // A second click while the sequence runs is ignored, and CanClose keeps the form open meanwhile.
  if (running_) return;
  running_ = true;
  S.Log.LogLine("Install started");
  RunInstallation(S, this);
  running_ = false;
  // The form ends with IDOK even after an abort; the outcome is in S.Aborted.
  EndDialog(IDOK);
}

void TInstallation::ExitBitBtnClick() {
  if (running_) return;
  S.Log.LogLine("Cancel Clicked");
  AbortInstallation(S);
  EndDialog(IDCANCEL);
}

}  // namespace ostrel
