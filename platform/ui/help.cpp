/*
 * This file contains WinHelp: the help file read as text and shown in a
 * scrolling memo of a boxed dialog, or a message box when it is missing.
 */
#include "win/winhelp.h"

#include <cstdio>
#include <string>

#include "layer.h"
#include "win/dialog.h"
#include "win/dosfile.h"
#include "win/msgbox.h"

namespace {

constexpr int kMemoId = 100;
constexpr int kCloseId = IDOK;
constexpr size_t kMaxHelpBytes = 1 << 20;

/* The help window fills most of an 80 x 24 screen. */
const ui::ControlDef kHelpControls[] = {
    {kMemoId, ui::Ctl::Memo, "", 0, 0, 304, 152, ui::S_VSCROLL},
    {kCloseId, ui::Ctl::Button, "&Close", 132, 160, 40, 8,
     ui::S_DEFAULT | ui::S_CANCEL},
};

bool ReadAll(const char *dospath, std::string *out) {
  FILE *f = DosOpen(dospath, "r");
  if (!f) return false;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0 && out->size() < kMaxHelpBytes)
    out->append(buf, n);
  fclose(f);
  return true;
}

class HelpDialog : public ui::Dialog {
 public:
  HelpDialog(const ui::DialogDef &def, const std::string &text)
      : Dialog(def, ui::ActiveDialog()), text_(text) {}
  void OnInit() override {
    MemoSetText(kMemoId, text_.c_str());
    SetFocus(kMemoId);
  }

 private:
  const std::string &text_;
};

}  // namespace

extern "C" BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data) {
  (void)hwnd;
  (void)data;
  if (command == HELP_QUIT) return TRUE;
  std::string text;
  std::string name = helpFile ? helpFile : "";
  if (name.empty() || !ReadAll(name.c_str(), &text)) {
    std::string msg = "Cannot find the help file " + name + ".";
    MessageBox(nullptr, msg.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  if (!ui::LayerRunning()) {
    fwrite(text.data(), 1, text.size(), stdout);
    return TRUE;
  }
  std::string caption = "Help - " + name;
  ui::DialogDef def{caption.c_str(), 304, 168, kHelpControls};
  HelpDialog dlg(def, text);
  dlg.Impl()->internal = true;
  dlg.RunModal();
  return TRUE;
}
