// Tests of WinHelp: the help file in a scrolling text window, and the
// message box when the file does not exist.
#include "win/winhelp.h"

#include <gtest/gtest.h>

#include <fstream>

#include "uitest.h"
#include "win/msgbox.h"

namespace {

using namespace ui;

// Runs WinHelp against generated help files and against a path that does not exist. WinHelp holds
// the test until its window closes, so the steps that read the screen and feed keys are queued
// first, and the checks come after it returns.
class HelpTest : public uitest::LayerTest {};

TEST_F(HelpTest, ShowsTheFileAndScrolls) {
  {
    // The inner scope closes the stream, so the whole file is on disk before WinHelp opens it.
    std::ofstream f(home_ + "/help.hlp");
    for (int i = 1; i <= 40; ++i) f << "Help line " << i << "\r\n";
  }
  std::string first, later;
  Step([&] {
    first = ScreenText();
    FeedKey(VK_NEXT);
  });
  Step([&] {
    later = ScreenText();
    FeedKey(VK_ESCAPE);
  });
  EXPECT_TRUE(WinHelp(nullptr, (home_ + "/help.hlp").c_str(), HELP_INDEX, 0));
  EXPECT_NE(first.find("|Help line 1 "), std::string::npos) << first;
  EXPECT_EQ(first.find("Help line 30"), std::string::npos);
  EXPECT_EQ(later.find("|Help line 1 "), std::string::npos);
  EXPECT_NE(later.find("Help line 30"), std::string::npos) << later;
  EXPECT_TRUE(ShownBoxes().empty());
}

TEST_F(HelpTest, TheScrollThumbReachesBothEnds) {
  {
    std::ofstream f(home_ + "/long.hlp");
    for (int i = 1; i <= 200; ++i) f << "Help line " << i << "\r\n";
  }
  std::string top, bottom;
  // Gives the whole row, so the scroll bar cell at its right end can be checked too.
  auto lineWith = [](const char *text) {
    for (const std::string &l : ScreenLines())
      if (l.find(text) != std::string::npos) return l;
    return std::string();
  };
  Step([&] {
    top = lineWith("Help line 1 ");
    FeedKey(VK_END);
  });
  Step([&] {
    bottom = lineWith("Help line 200");
    FeedKey(VK_ESCAPE);
  });
  EXPECT_TRUE(WinHelp(nullptr, (home_ + "/long.hlp").c_str(), HELP_INDEX, 0));
  ASSERT_FALSE(top.empty());
  ASSERT_FALSE(bottom.empty());
  // The second last character is the scroll bar cell, just inside the frame; '#' is the thumb.
  EXPECT_EQ(top[top.size() - 2], '#') << top;
  EXPECT_EQ(bottom[bottom.size() - 2], '#') << bottom;
}

TEST_F(HelpTest, MissingFileGivesAMessageBox) {
  QueueBoxAnswer(IDOK);
  EXPECT_FALSE(WinHelp(nullptr, "C:\\NOWHERE\\MORVEL.hlp", HELP_INDEX, 0));
  ASSERT_EQ(ShownBoxes().size(), 1u);
  EXPECT_EQ(ShownBoxes()[0].text,
            "Cannot find the help file C:\\NOWHERE\\MORVEL.hlp.");
  EXPECT_EQ(ShownBoxes()[0].caption, "Help");
  // HELP_QUIT succeeds even though the file is missing.
  EXPECT_TRUE(WinHelp(nullptr, "C:\\NOWHERE\\MORVEL.hlp", HELP_QUIT, 0));
}

}  // namespace
