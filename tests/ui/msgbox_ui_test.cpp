// Tests of message boxes shown by the layer: the Windows button sets with
// their results, the default button, Esc where Windows allows it, the icon
// mark before the text, and queued answers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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

/* The screen as one text, and the row that holds the needle ("" none). */
std::string Joined(const std::vector<std::string> &lines) {
  std::string s;
  for (const std::string &l : lines) s += l + "\n";
  return s;
}

TEST_F(MsgBoxTest, ABoxIsLaidOutAgainWhenTheScreenIsResized) {
  // Opened on a screen too short for its text, the box is cut; once the
  // screen grows it shows its whole text, and shrunk again it stays inside.
  const char *text =
      "The Destinations have been modified. Save before closing?";
  const char *buttons = "[  Yes   ]  [   No   ]  [ Cancel ]";
  Restart(40, 8);
  std::vector<std::string> small, grown, shrunk;
  Step([&] {
    small = ScreenLines();
    FeedResize(80, 24);
  });
  Step([&] {
    grown = ScreenLines();
    FeedResize(44, 9);
  });
  Step([&] {
    shrunk = ScreenLines();
    FeedKey('n');
  });
  EXPECT_EQ(MessageBox(nullptr, text, "Destination List Editor",
                       MB_YESNOCANCEL | MB_ICONQUESTION),
            IDNO);
  EXPECT_EQ(Joined(small).find("closing?"), std::string::npos) << Joined(small);
  EXPECT_NE(Joined(small).find(buttons), std::string::npos) << Joined(small);
  ASSERT_EQ(grown.size(), 24u);
  int row = -1;
  for (size_t r = 0; r < grown.size(); ++r)
    if (grown[r].find(std::string("(?) ") + text) != std::string::npos)
      row = static_cast<int>(r);
  ASSERT_GE(row, 0) << Joined(grown);
  // Centred again: as many cells left of its frame as right of it.
  const std::string &line = grown[static_cast<size_t>(row)];
  size_t left = line.find('|'), right = line.rfind('|');
  ASSERT_NE(left, right);
  EXPECT_LE(std::abs(static_cast<int>(left) - (79 - static_cast<int>(right))),
            1)
      << line;
  EXPECT_NE(Joined(grown).find(buttons), std::string::npos);
  ASSERT_EQ(shrunk.size(), 9u);
  for (const std::string &l : shrunk) EXPECT_LE(l.size(), 44u) << l;
  EXPECT_NE(Joined(shrunk).find(buttons), std::string::npos) << Joined(shrunk);
  EXPECT_NE(Joined(shrunk).find("closing?"), std::string::npos)
      << Joined(shrunk);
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
