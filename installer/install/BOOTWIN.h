/*
 * This header defines BootstrapWindow, the bootstrap's main window (dialog
 * 101, class "InstallPanel", "Loading..."), and the work it does once:
 *
 *   made -> RunModal: OnInit starts the one-shot timer (200 ms)
 *     -> OnTimer: LocateFiles -> InstallFile -> RunInstaller (WinExec, then
 *        the wait for the started instance, then the expanded copy is
 *        deleted); a failure shows one stop box
 *     -> WM_CLOSE posted to itself -> RunModal returns
 *
 * "wm_CloseNow" closes the dialogs above the window and then the window;
 * while OnTimer's work runs, the request is kept until it has ended.
 */
#ifndef INSTALL_BOOTWIN_H
#define INSTALL_BOOTWIN_H

#include <string>

#include "win/dialog.h"

namespace bootstrap {

/* The window class a second start looks for. */
extern const char *const kWindowClass;
/* Caption of the window and of every box. */
extern const char *const kCaption;

class BootstrapWindow : public ui::Dialog {
 public:
  /* programPath: the bootstrap's own file name (DOS form), whose directory
   * holds the distribution; empty: GetModuleFileName's. */
  explicit BootstrapWindow(std::string programPath = std::string());

  /* Filled by LocateFiles. */
  std::string sourceDir, sourcePath, windowsDir, targetName, targetPath;
  /* Whether a "wm_CloseNow" came while the work ran. */
  bool closeRequested = false;

  bool LocateFiles();
  bool InstallFile();
  bool RunInstaller();

 protected:
  void OnInit() override;
  void OnTimer(UINT timerId) override;
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  /* One VerInstallFile call with the hourglass; removes the temporary
   * file it leaves. */
  DWORD Install(UINT flags);
  int StopBox(const std::string &text, const char *caption);

  std::string programPath_;
  bool working_ = false;
};

}  // namespace bootstrap

#endif /* INSTALL_BOOTWIN_H */
