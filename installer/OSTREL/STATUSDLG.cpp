/*
 * This file contains the copy-status dialog: its template, the run of the
 * copy inside it and the display of the current file and the progress.
 */
#include "STATUSDLG.h"

#include "win/uihost.h"

namespace ostrel {
namespace {

using ui::Ctl;

constexpr ui::ControlDef kControls[] = {
    {-1, Ctl::Static, "Source File:", 8, 6, 72, 8},
    {IDC_SRCFILENAME, Ctl::Static, "", 8, 16, 264, 8},
    {-1, Ctl::Static, "Destination File:", 8, 30, 72, 8},
    {IDC_DESTFILENAME, Ctl::Static, "", 8, 40, 264, 8},
    {-1, Ctl::Static, "Percent Complete:", 8, 54, 72, 8},
    {IDC_GAUGE, Ctl::Gauge, "", 8, 64, 264, 8},
    {IDCANCEL, Ctl::Button, "Cancel", 112, 80, 56, 14, ui::S_CANCEL},
};
constexpr ui::DialogDef kDialog = {"Copying Files", 280, 100, kControls};

}  // namespace

TStatusDlg::TStatusDlg(ui::Dialog *parent) : ui::Dialog(kDialog, parent) {}

bool TStatusDlg::Run(const std::function<bool()> &work) {
  work_ = &work;
  result_ = false;
  error_ = nullptr;
  RunModal();
  work_ = nullptr;
  if (error_) std::rethrow_exception(error_);
  return result_;
}

void TStatusDlg::OnInit() {
  // Nothing may leave the dialog's loop but its end: raise it afterwards.
  try {
    if (work_) result_ = (*work_)();
  } catch (...) {
    error_ = std::current_exception();
  }
  EndDialog(IDOK);  // HideStatus
}

void TStatusDlg::ShowFiles(const std::string &source,
                           const std::string &target) {
  SetItemText(IDC_SRCFILENAME, source.c_str());
  SetItemText(IDC_DESTFILENAME, target.c_str());
  ui::Paint();
}

void TStatusDlg::ShowProgress(int64_t done, int64_t max) {
  int64_t percent = max > 0 ? done * 100 / max : 0;
  GaugeSet(IDC_GAUGE, percent > 100 ? 100 : static_cast<int>(percent));
  ui::Paint();
}

}  // namespace ostrel
