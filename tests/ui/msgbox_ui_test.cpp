// Tests of message boxes shown by the layer: the Windows button sets with
// their results, the default button, Esc where Windows allows it, the icon
// mark before the text, and queued answers.
#include <gtest/gtest.h>

#include "uitest.h"
#include "win/msgbox.h"

namespace {

using namespace ui;

class MsgBoxTest : public uitest::LayerTest {};

struct SetCase {
  UINT style;
  const char *buttons;  // as drawn
  int enter;            // result of Enter
  int esc;              // result of Esc, 0 when Esc does nothing
};

TEST_F(MsgBoxTest, ButtonSetsWithEnterAndEsc) {
  const SetCase cases[] = {
      {MB_OK, "[   OK   ]", IDOK, IDOK},
      {MB_OKCANCEL, "[   OK   ]  [ Cancel ]", IDOK, IDCANCEL},
      {MB_YESNO, "[  Yes   ]  [   No   ]", IDYES, 0},
      {MB_YESNOCANCEL, "[  Yes   ]  [   No   ]  [ Cancel ]", IDYES, IDCANCEL},
      {MB_ABORTRETRYIGNORE, "[ Abort  ]  [ Retry  ]  [ Ignore ]", IDABORT, 0},
      {MB_RETRYCANCEL, "[ Retry  ]  [ Cancel ]", IDRETRY, IDCANCEL},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, "[  Yes   ]  [   No   ]  [ Cancel ]",
       IDNO, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON3, "[  Yes   ]  [   No   ]", IDYES,
       0},  // no third button
  };
  for (const SetCase &c : cases) {
    SCOPED_TRACE(c.buttons);
    FeedKey(VK_RETURN);
    EXPECT_EQ(MessageBox(nullptr, "Text", "Caption", c.style), c.enter);
    ASSERT_FALSE(ShownBoxes().empty());
    std::string screen;
    for (const std::string &l : ShownBoxes().back().screen) screen += l + "\n";
    EXPECT_NE(screen.find(c.buttons), std::string::npos) << screen;
    // Esc: answers, or (for the sets without Cancel) leaves the box open
    // until a button is chosen.
    FeedKey(VK_ESCAPE);
    if (!c.esc) FeedKey(VK_RETURN);
    EXPECT_EQ(MessageBox(nullptr, "Text", "Caption", c.style),
              c.esc ? c.esc : c.enter);
  }
}

TEST_F(MsgBoxTest, LettersTabAndArrowsChooseButtons) {
  FeedKey('n');
  EXPECT_EQ(MessageBox(nullptr, "Save?", "Q", MB_YESNOCANCEL), IDNO);
  FeedKeys({VK_TAB, VK_RETURN});
  EXPECT_EQ(MessageBox(nullptr, "Save?", "Q", MB_YESNOCANCEL), IDNO);
  FeedKeys({VK_RIGHT, VK_RIGHT, ' '});
  EXPECT_EQ(MessageBox(nullptr, "Go?", "Q", MB_ABORTRETRYIGNORE), IDIGNORE);
}

TEST_F(MsgBoxTest, IconMarkStandsBeforeTheText) {
  struct {
    UINT icon;
    const char *mark;
  } marks[] = {{MB_ICONSTOP, "(X) Text"},
               {MB_ICONQUESTION, "(?) Text"},
               {MB_ICONEXCLAMATION, "(!) Text"},
               {MB_ICONINFORMATION, "(i) Text"}};
  for (auto &m : marks) {
    QueueBoxAnswer(IDOK);
    MessageBox(nullptr, "Text", "Cap", MB_OK | m.icon);
    std::string screen;
    for (const std::string &l : ShownBoxes().back().screen) screen += l + "\n";
    EXPECT_NE(screen.find(m.mark), std::string::npos) << screen;
    EXPECT_NE(screen.find(" Cap "), std::string::npos);
  }
}

TEST_F(MsgBoxTest, QueuedAnswersAreRecordedWithTheBox) {
  ClearShownBoxes();
  QueueBoxAnswer(IDNO);
  QueueBoxAnswer(IDCANCEL);
  EXPECT_EQ(MessageBox(nullptr, "First", "A", MB_YESNO | MB_ICONQUESTION),
            IDNO);
  EXPECT_EQ(MessageBox(nullptr, "Second", "B", MB_OKCANCEL), IDCANCEL);
  ASSERT_EQ(ShownBoxes().size(), 2u);
  EXPECT_EQ(ShownBoxes()[0].text, "First");
  EXPECT_EQ(ShownBoxes()[0].caption, "A");
  EXPECT_EQ(ShownBoxes()[0].style,
            static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(ShownBoxes()[1].result, IDCANCEL);
}

TEST_F(MsgBoxTest, LongTextIsWrappedInsideTheScreen) {
  std::string text(200, 'w');
  text += " end\r\nsecond line";
  QueueBoxAnswer(IDOK);
  MessageBox(nullptr, text.c_str(), "Long", MB_OK);
  const auto &screen = ShownBoxes().back().screen;
  bool second = false;
  for (const std::string &l : screen) {
    EXPECT_LE(l.size(), 80u);
    second = second || l.find("second line") != std::string::npos;
  }
  EXPECT_TRUE(second);
}

TEST_F(MsgBoxTest, ABoxNeverGrowsPastTheScreen) {
  // A caption wider than the screen and more lines than it has rows: the
  // box is cut to the screen and its buttons stay in sight.
  std::string caption(200, 'c'), lines;
  for (int i = 0; i < 100; ++i) lines += "line " + std::to_string(i) + "\n";
  const std::pair<std::string, std::string> cases[] = {
      {caption, "Text"}, {"Cap", lines}, {caption, lines}};
  for (const auto &[cap, text] : cases) {
    QueueBoxAnswer(IDOK);
    MessageBox(nullptr, text.c_str(), cap.c_str(),
               MB_YESNOCANCEL | MB_ICONQUESTION);
    std::string screen;
    for (const std::string &l : ShownBoxes().back().screen) {
      EXPECT_LE(l.size(), 80u);
      screen += l + "\n";
    }
    EXPECT_NE(screen.find("[  Yes   ]  [   No   ]  [ Cancel ]"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find(text.substr(0, 4)), std::string::npos) << screen;
  }
}

TEST_F(MsgBoxTest, WithoutInputTheBoxGivesZero) {
  EXPECT_EQ(MessageBox(nullptr, "Nobody answers", "X", MB_YESNO), 0);
}

TEST(MsgBoxStopped, TheLayerRestoresThePreviousHandler) {
  ui::StartHeadless();
  ui::StopLayer();
  // Back to the platform's standard-error box: the default button answers.
  EXPECT_EQ(MessageBox(nullptr, "t", "c", MB_YESNO | MB_DEFBUTTON2), IDNO);
}

}  // namespace
