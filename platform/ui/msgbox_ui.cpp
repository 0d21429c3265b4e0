/*
 * This file contains the message box of the dialog layer, installed as the
 * MessageBox handler while the layer runs: the text with the icon's mark
 * before it, the Windows button set of the style with its default button,
 * and the Windows results. Esc answers only where Windows lets it (a set
 * with Cancel, or OK alone). Headless, a queued answer is taken after the
 * box was drawn once.
 */
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "view.h"
#include "layer.h"
#include "win/dialog.h"
#include "win/msgbox.h"

namespace ui {

namespace {

struct ButtonDef {
  int id;
  const char *label;
};
struct ButtonSet {
  int count;
  ButtonDef buttons[3];
  bool escapes; /* Esc and the system close answer (with the last button) */
};
const ButtonSet kSets[] = {
    /* MB_OK */ {1, {{IDOK, "OK"}}, true},
    /* MB_OKCANCEL */ {2, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}}, true},
    /* MB_ABORTRETRYIGNORE */
    {3,
     {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}},
     false},
    /* MB_YESNOCANCEL */
    {3, {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}}, true},
    /* MB_YESNO */ {2, {{IDYES, "&Yes"}, {IDNO, "&No"}}, false},
    /* MB_RETRYCANCEL */ {2, {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}}, true},
};

struct IconMark {
  UINT icon;
  const char *mark;
};
const IconMark kMarks[] = {
    {MB_ICONHAND, "(X)"},
    {MB_ICONQUESTION, "(?)"},
    {MB_ICONEXCLAMATION, "(!)"},
    {MB_ICONASTERISK, "(i)"},
};

constexpr int kMaxTextCols = 60;
constexpr int kButtonCols = 10;
constexpr int kButtonGap = 2;
constexpr int kMarkId = 0x7FF0;
constexpr int kTextId = 0x7FF1;

const char *MarkOf(UINT style) {
  for (const IconMark &m : kMarks)
    if ((style & MB_ICONMASK) == m.icon) return m.mark;
  return nullptr;
}

/* A box's table for one screen size: the text wrapped and, when the
 * screen is short, cut so that the frame and the buttons stay in sight. */
struct BoxLayout {
  int cx = 0, cy = 0; /* dialog units */
  std::string joined; /* the shown lines of the text */
  std::vector<ControlDef> controls;
  /* The table, its text pointing into this layout (taken only once the
   * layout has its final address). */
  std::span<const ControlDef> Table() {
    for (ControlDef &c : controls)
      if (c.id == kTextId) c.text = joined.c_str();
    return controls;
  }
};

BoxLayout LayOutBox(const std::string &text, const std::string &caption,
                    const ButtonSet &set, int def, const char *mark,
                    int screenCols, int screenRows) {
  BoxLayout b;
  int markCols = mark ? 4 : 0;
  int usable = std::max(20, screenCols - 4);
  int textMax = std::min(kMaxTextCols, usable - markCols - 4);
  std::vector<std::string> lines = WrapText(text, textMax);
  /* The box stays on the screen (frame, blank rows and buttons included):
   * lines past its last row are cut, and so is a caption wider than it. */
  size_t maxLines = static_cast<size_t>(std::max(1, screenRows - 6));
  if (lines.size() > maxLines) lines.resize(maxLines);
  int textCols = 1;
  for (const std::string &s : lines)
    textCols = std::max(textCols, static_cast<int>(s.size()));
  int buttonsCols = set.count * kButtonCols + (set.count - 1) * kButtonGap;
  int cols = std::max({markCols + textCols, buttonsCols,
                       static_cast<int>(caption.size()) + 2}) +
             4;
  cols = std::min(cols, std::max(screenCols - 2, buttonsCols + 4));
  int textRows = static_cast<int>(lines.size());
  int rows = textRows + 4;

  for (size_t i = 0; i < lines.size(); ++i)
    b.joined += (i ? "\n" : "") + lines[i];
  if (mark)
    b.controls.push_back(
        ControlDef{kMarkId, Ctl::Static, mark, 2 * 4, 1 * 8, 3 * 4, 8});
  b.controls.push_back(ControlDef{kTextId, Ctl::Static, nullptr,
                                  (2 + markCols) * 4, 8, textCols * 4,
                                  textRows * 8});
  int first = (cols - buttonsCols) / 2;
  for (int i = 0; i < set.count; ++i) {
    unsigned st = (i == def ? static_cast<unsigned>(S_DEFAULT) : 0u);
    if (set.escapes && (set.buttons[i].id == IDCANCEL || set.count == 1))
      st |= S_CANCEL;
    b.controls.push_back(
        ControlDef{set.buttons[i].id, Ctl::Button, set.buttons[i].label,
                   (first + i * (kButtonCols + kButtonGap)) * 4,
                   (textRows + 2) * 8, kButtonCols * 4, 8, st});
  }
  b.cx = cols * 4;
  b.cy = rows * 8;
  return b;
}

class MessageBoxDialog : public Dialog {
 public:
  MessageBoxDialog(const DialogDef &def, bool escapes, int defId)
      : Dialog(def, ActiveDialog()), escapes_(escapes), defId_(defId) {}
  void OnInit() override { SetFocus(defId_); }
  void OnCommand(int id, int notify) override {
    if (notify == BN_CLICKED && id != kMarkId && id != kTextId) EndDialog(id);
  }
  bool CanClose() override { return escapes_; }

 private:
  bool escapes_;
  int defId_;
};

}  // namespace

int LayerMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  (void)owner;
  Layer &l = TheLayer();
  UINT type = style & MB_TYPEMASK;
  const ButtonSet &set = type < std::size(kSets) ? kSets[type] : kSets[MB_OK];
  int def = static_cast<int>((style & MB_DEFMASK) >> 8);
  if (def >= set.count) def = 0;
  const char *mark = MarkOf(style);
  const std::string shownText = text ? text : "";
  const std::string shownCaption = caption ? caption : "";
  BoxLayout lay = LayOutBox(shownText, shownCaption, set, def, mark,
                            l.grid.Cols(), l.grid.Rows());
  DialogDef dd{shownCaption.c_str(), lay.cx, lay.cy, lay.Table(),
               set.escapes ? 0u : static_cast<unsigned>(DS_NOCLOSE)};
  MessageBoxDialog box(dd, set.escapes, set.buttons[def].id);
  box.Impl()->internal = true;
  box.Impl()->plainMnemonics = true;
  /* A screen that grows or shrinks while the box is open gets it laid out
   * again, so a box opened on a small screen shows all once there is room. */
  DialogImpl *impl = box.Impl();
  impl->relayout = [&, impl](int cols, int rows) {
    BoxLayout again =
        LayOutBox(shownText, shownCaption, set, def, mark, cols, rows);
    impl->Rebuild(again.cx, again.cy, again.Table());
  };
  ShownBox shown{shownText, shownCaption, style, 0, {}};
  box.Impl()->snapshot = &shown.screen;
  if (!l.boxAnswers.empty()) {
    box.Impl()->autoResult = l.boxAnswers.front();
    l.boxAnswers.pop_front();
  }
  int result = box.RunModal();
  if (result < 0) result = 0;
  shown.result = result;
  l.shownBoxes.push_back(shown);
  return result;
}

}  // namespace ui
