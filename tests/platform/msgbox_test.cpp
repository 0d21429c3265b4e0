/* Tests of MessageBox: default buttons, the standard-error form, hooks and handlers. */
#include "win/msgbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how a message box is answered without a window: by a hook, then by a handler, and
// otherwise by the style's default button with the text sent to standard error. Hook and handler
// are shared by the whole process, so the test that sets them also removes them.
TEST(MessageBox, DefaultResultOfEachStyle) {
  const struct {
    UINT style;
    int want;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_OK | MB_DEFBUTTON2, IDOK},  // no second button: the first
      {MB_OKCANCEL, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
      {MB_YESNOCANCEL | MB_ICONQUESTION, IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON2 | MB_ICONSTOP, IDNO},
      {MB_RETRYCANCEL, IDRETRY},
      {0x000E, IDOK},  // unknown type
  };
  for (auto &c : cases)
    EXPECT_EQ(MessageBoxDefaultResult(c.style), c.want) << std::hex << c.style;
}

TEST(MessageBox, WritesCaptionAndTextToStderr) {
  testing::internal::CaptureStderr();
  int r = MessageBox(nullptr, "GetUnit: Checksum mismatch: x.cfg;\n", "GetUnit",
                     MB_YESNO | MB_DEFBUTTON2);
  // A null caption is written as "Error" and a null text as an empty one.
  int r2 = MessageBox(nullptr, nullptr, nullptr, MB_OK);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(r, IDNO);
  EXPECT_EQ(r2, IDOK);
  // One newline is added after the text, so a text that ends in its own newline leaves a blank
  // line.
  EXPECT_EQ(err, "GetUnit: GetUnit: Checksum mismatch: x.cfg;\n\nError: \n");
}

struct Seen {
  std::vector<std::string> boxes;
  int answer = 0;
};

int RecordingHook(HWND, LPCSTR text, LPCSTR caption, UINT, void *ctx) {
  Seen *s = static_cast<Seen *>(ctx);
  s->boxes.push_back(std::string(caption) + "|" + text);
  // A nonzero value answers the box; 0 passes it on to the handler.
  return s->answer;
}

int CancelHandler(HWND, LPCSTR, LPCSTR, UINT) {
  return IDCANCEL;
}

TEST(MessageBox, HookSeesEachBoxAndMayAnswer) {
  Seen seen;
  seen.answer = IDRETRY;
  EXPECT_EQ(SetMessageBoxHook(RecordingHook, &seen), nullptr);
  EXPECT_EQ(MessageBox(nullptr, "Disk full", "Install",
                       MB_RETRYCANCEL | MB_DEFBUTTON2),
            IDRETRY);
  seen.answer = 0;  // let the handler answer
  EXPECT_EQ(SetMessageBoxHandler(CancelHandler), nullptr);
  EXPECT_EQ(MessageBox(nullptr, "Again", "Install", MB_OKCANCEL), IDCANCEL);
  // Each setter returns what was set before, which proves here that the earlier calls took effect.
  EXPECT_EQ(SetMessageBoxHandler(nullptr), CancelHandler);
  EXPECT_EQ(SetMessageBoxHook(nullptr, nullptr), RecordingHook);
  // The hook saw the second box too, although the handler answered it.
  EXPECT_EQ(seen.boxes,
            (std::vector<std::string>{"Install|Disk full", "Install|Again"}));
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBox(nullptr, "back", "Std", MB_OK), IDOK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Std: back\n");
}

}  // namespace
