// Tests of the cursor calls: the hourglass is a busy mark in the caption of
// the window it was set over.
#include "win/cursor.h"

#include <gtest/gtest.h>

#include "uitest.h"
#include "win/msgbox.h"

namespace {

using namespace ui;

const ControlDef kControls[] = {
    {IDOK, Ctl::Button, "OK", 0, 0, 40, 8, S_DEFAULT}};
const DialogDef kDef{"Timed", 80, 24, kControls};
const DialogDef kMain{"Main Window", 320, 170, kControls, DS_MAIN};
const DialogDef kChild{"Child", 160, 40, kControls};

class CursorTest : public uitest::LayerTest {};

TEST_F(CursorTest, HourglassShowsABusyMark) {
  HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(LoadCursor(nullptr, "other"), nullptr);
  Dialog d(kDef);
  std::string busy, idle;
  HCURSOR old = nullptr;
  Step([&] {
    old = SetCursor(wait);
    busy = ScreenText();
    SetCursor(old);
    idle = ScreenText();
    FeedKey(VK_RETURN);
  });
  EXPECT_EQ(d.RunModal(), IDOK);
  EXPECT_NE(busy.find("Wait..."), std::string::npos);
  EXPECT_EQ(idle.find("Wait..."), std::string::npos);
  EXPECT_FALSE(CursorIsWait());
}

/* Rows of the screen that show the busy mark. */
std::vector<int> BusyRows() {
  std::vector<int> rows;
  std::vector<std::string> lines = ScreenLines();
  for (size_t r = 0; r < lines.size(); ++r)
    if (lines[r].find("Wait...") != std::string::npos)
      rows.push_back(static_cast<int>(r));
  return rows;
}

TEST_F(CursorTest, TheMarkStaysOnTheWindowItWasSetOverWhenADialogOpensAboveIt) {
  // As the editor: the hourglass is set from the main window, then its
  // dialog opens and waits for typing.
  Dialog main(kMain);
  std::vector<int> withChild, childAlone;
  int childCaptionRow = -1;
  HCURSOR old = nullptr;
  Step([&] {
    old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    Dialog child(kChild, &main);
    Step([&] {
      withChild = BusyRows();
      FindOnScreen(" Child ", nullptr, &childCaptionRow);
      FeedKey(VK_RETURN);
    });
    child.RunModal();
    SetCursor(old);
    FeedKey(VK_RETURN);
  });
  EXPECT_EQ(main.RunModal(), IDOK);
  EXPECT_EQ(withChild, std::vector<int>{0});
  EXPECT_GT(childCaptionRow, 0);

  // Set while the dialog is the active one: the dialog shows it.
  Dialog main2(kMain);
  Step([&] {
    Dialog child(kChild, &main2);
    Step([&] {
      old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
      childAlone = BusyRows();
      SetCursor(old);
      FeedKey(VK_RETURN);
    });
    child.RunModal();
    FeedKey(VK_RETURN);
  });
  main2.RunModal();
  ASSERT_EQ(childAlone.size(), 1u);
  EXPECT_GT(childAlone[0], 0);
}

TEST_F(CursorTest, TheBusyMarkLeavesANarrowBoxsCaptionWhole) {
  // Set over no window: the innermost dialog, here the box, shows it.
  HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  QueueBoxAnswer(IDOK);
  MessageBox(nullptr, "MAC Address Required.", "Validation Error!",
             MB_OK | MB_ICONINFORMATION);
  SetCursor(old);
  std::string screen;
  for (const std::string &l : ShownBoxes().back().screen) screen += l + "\n";
  EXPECT_NE(screen.find(" Validation Error! "), std::string::npos) << screen;
  EXPECT_NE(screen.find("Wait..."), std::string::npos) << screen;
}

}  // namespace
