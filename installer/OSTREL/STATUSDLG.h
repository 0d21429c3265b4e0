/*
 * This header defines the copy-status dialog "Copying Files": the file
 * being copied, where it goes, a progress gauge and a Cancel button. It is
 * shown while the copy runs: the copy is the dialog's work, run as soon as
 * the dialog is up, and it lets the dialog take its keys between files.
 *
 *   constructed -> Run(work): shown, work runs (Cancel sets CopyCancelled)
 *   -> work returns -> hidden, Run returns the work's result
 */
#ifndef OSTREL_STATUSDLG_H
#define OSTREL_STATUSDLG_H

#include <exception>
#include <functional>
#include <string>

#include "win/dialog.h"
#include "win/msgbox.h"

namespace ostrel {

enum : int {
  IDC_SRCFILENAME = 201,
  IDC_DESTFILENAME = 202,
  IDC_GAUGE = 203,
};

class TStatusDlg : public ui::Dialog {
 public:
  explicit TStatusDlg(ui::Dialog *parent);
  /* Shows the dialog, runs work and hides the dialog again. */
  bool Run(const std::function<bool()> &work);
  /* Shows the two paths and redraws. */
  void ShowFiles(const std::string &source, const std::string &target);
  /* Sets the gauge to done out of max (percent) and redraws. */
  void ShowProgress(int64_t done, int64_t max);
  bool CopyCancelled = false;

 protected:
  void OnInit() override;
  void OnCancel() override { CopyCancelled = true; }  // CancelBtnClick
  bool CanClose() override {
    CopyCancelled = true;  // the system close cancels the copy too
    return false;
  }

 private:
  const std::function<bool()> *work_ = nullptr;
  bool result_ = false;
  std::exception_ptr error_;
};

}  // namespace ostrel

#endif /* OSTREL_STATUSDLG_H */
