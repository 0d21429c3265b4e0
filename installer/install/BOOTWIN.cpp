/*
 * This file contains the bootstrap's main window (see BOOTWIN.h): dialog
 * 101, the timer, and the three steps of its work.
 */
#include "BOOTWIN.h"

#include <vector>

#include "BOOTFILES.h"
#include "CLOSENOW.h"
#include "LIBPATH.h"
#include "win/cursor.h"
#include "win/dospath.h"
#include "win/lzexpand.h"
#include "win/module.h"
#include "win/msgbox.h"
#include "win/openfile.h"
#include "win/timer.h"
#include "win/ver.h"
#include "win/winmsg.h"

namespace bootstrap {

const char *const kWindowClass = "InstallPanel";
const char *const kCaption = "Install";

namespace {

constexpr UINT kTimerId = 1;
constexpr UINT kTimerMs = 200;
constexpr UINT kTempFileSize = 80;
constexpr UINT kWindowsDirSize = kMaxDir + 1;
constexpr int kWaitSliceMs = 250;

constexpr const char *kNoWindowsDir = "Unable To Locate Windows Directory";
constexpr const char *kNotFound = "File Not Found!";
constexpr const char *kInUse = "File In Use";
constexpr const char *kUnableToLoad = "Unable To Load";

/* Dialog 101: 96 x 60 units with one centred text. */
const ui::ControlDef kControls[] = {
    {-1, ui::Ctl::Static, "Loading...", 4, 24, 88, 8, ui::S_CENTER},
};
const ui::DialogDef kDialog = {
    kCaption, 96, 60, kControls, 0, kWindowClass,
};

/* Deletes a file by DOS path; the result is not examined. */
void DeleteNamedFile(const std::string &path) {
  OFSTRUCT of;
  OpenFile(path.c_str(), &of, OF_DELETE);
}

std::string OwnProgramPath() {
  char buf[kMaxPath + 1] = "";
  GetModuleFileName(nullptr, buf, sizeof buf);
  return buf;
}

}  // namespace

BootstrapWindow::BootstrapWindow(std::string programPath)
    : ui::Dialog(kDialog),
      programPath_(programPath.empty() ? OwnProgramPath()
                                       : std::move(programPath)) {}

void BootstrapWindow::OnInit() {
  SetTimer(Hwnd(), kTimerId, kTimerMs, nullptr);
}

void BootstrapWindow::OnTimer(UINT timerId) {
  if (timerId != kTimerId) return;
  KillTimer(Hwnd(), kTimerId);
  working_ = true;
  if (LocateFiles() && InstallFile()) RunInstaller();
  working_ = false;
  PostMessage(Hwnd(), WM_CLOSE, 0, 0);
}

LRESULT BootstrapWindow::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != 0 && msg == CloseNowMessage()) {
    if (OnCloseNow(*this, wParam) == CloseNow::kClose) {
      // The work still uses the window: its own WM_CLOSE follows its end.
      if (working_)
        closeRequested = true;
      else
        EndDialog(IDCANCEL);
    }
    return 0;
  }
  return ui::Dialog::OnMessage(msg, wParam, lParam);
}

int BootstrapWindow::StopBox(const std::string &text, const char *caption) {
  return MessageBox(Hwnd(), text.c_str(), caption, MB_OK | MB_ICONSTOP);
}

bool BootstrapWindow::LocateFiles() {
  sourceDir = SourceDirOf(programPath_);
  sourcePath = sourceDir + kSourceName;
  char win[kWindowsDirSize] = "";
  if (GetWindowsDirectory(win, sizeof win) == 0 || win[0] == '\0') {
    StopBox(kNoWindowsDir, kCaption);
    return false;
  }
  windowsDir = WithBackslash(win);
  // The expanded name never grows; a directory too long for the program
  // leaves an empty source directory, and the file is then not found.
  std::vector<char> expanded(sourcePath.size() + 1, '\0');
  if (sourceDir.empty() || sourcePath.size() > kMaxPath ||
      GetExpandedName(sourcePath.c_str(), expanded.data()) != 1) {
    StopBox(sourcePath, kNotFound);
    return false;
  }
  targetName = TargetNameOf(expanded.data());
  targetPath = windowsDir + targetName;
  return true;
}

DWORD BootstrapWindow::Install(UINT flags) {
  char tmp[kTempFileSize] = "";
  UINT tmpLen = sizeof tmp;
  HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  DWORD result =
      VerInstallFile(flags, kSourceName, targetName.c_str(), sourceDir.c_str(),
                     windowsDir.c_str(), nullptr, tmp, &tmpLen);
  SetCursor(old);
  // The name is bare: the file lies in the Windows directory.
  if ((result & VIF_TEMPFILE) && tmp[0] != '\0')
    DeleteNamedFile(windowsDir + tmp);
  return result;
}

bool BootstrapWindow::InstallFile() {
  DWORD result = Install(0);
  Verdict verdict = Judge(result, false);
  if (verdict == Verdict::kForce)
    verdict = Judge(Install(VIFF_FORCEINSTALL), true);
  switch (verdict) {
    case Verdict::kInstalled:
      return true;
    case Verdict::kInUse:
      StopBox(kInUse, kCaption);
      return false;
    case Verdict::kForce:
    case Verdict::kFailed:
      break;
  }
  StopBox(kUnableToLoad, kCaption);
  return false;
}

bool BootstrapWindow::RunInstaller() {
  std::string cmdLine = targetPath + " " + sourceDir;
  ShareLibraryDir(sourceDir);
  UINT started = WinExec(cmdLine.c_str(), SW_SHOWNORMAL);
  if (started < 32) {
    StopBox(FailedStartText(cmdLine, started), kCaption);
    return false;
  }
  ShowWindow(Hwnd(), SW_HIDE);
  HINSTANCE instance =
      reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(started));
  char module[kMaxPath + 1];
  while (GetModuleFileName(instance, module, sizeof module) > 0) {
    MSG msg;
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    } else {
      // Sleeps until an event or the program's end wakes the layer; the
      // slice only bounds a wake-up the layer might miss.
      ui::PumpEvents(kWaitSliceMs);
    }
  }
  DeleteNamedFile(targetPath);
  return true;
}

}  // namespace bootstrap
