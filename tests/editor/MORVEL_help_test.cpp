// Tests of the editor's help file as it ships: this test program is built
// as MORVEL.EXE in a folder of its own with the shipped MORVEL.hlp beside
// it, so Help > Procedures finds the file exactly as the editor does; and
// the help names every message of the add/modify dialog's checks.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "DDEST.h"
#include "RESOURCE.h"
#include "uitest.h"
#include "win/module.h"
#include "win/msgbox.h"

namespace {

using namespace morvel;
using edtest::FakeStore;

class HelpFileTest : public edtest::UiTest {};

/* The shipped help file's text, found as the editor's help call finds it. */
std::string ShippedHelp() {
  char self[120] = "";
  GetModuleFileName(nullptr, self, sizeof self);
  std::ifstream in(HelpFileOf(self));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/* Runs of blanks and line ends as one blank: a message may wrap. */
std::string Squeezed(const std::string &s) {
  std::string out;
  for (char ch : s) {
    bool blank = ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t';
    if (blank && !out.empty() && out.back() == ' ') continue;
    out += blank ? ' ' : ch;
  }
  return out;
}

TEST_F(HelpFileTest, ProceduresShowsTheHelpFileBesideTheProgram) {
  DDest d(FakeStore::Calls());
  std::string first, paged, caption;
  Steps({[&] {
           ui::FeedKey(ui::AltKey('H'));
           ui::FeedKey('P');
         },
         [&] {
           first = ui::ScreenText();
           caption = ui::ActiveDialog() ? ui::ActiveDialog()->Caption() : "";
           ui::FeedKey(ui::VK_NEXT);
         },
         [&] {
           paged = ui::ScreenText();
           ui::FeedKey(ui::VK_ESCAPE);  // closes the help
         },
         [&] { d.EndDialog(IDCANCEL); }});
  d.RunModal();
  EXPECT_TRUE(ui::ShownBoxes().empty()) << ui::ShownBoxes()[0].text;
  EXPECT_NE(caption.find("MORVEL.hlp"), std::string::npos) << caption;
  EXPECT_NE(first.find("DESTINATION LIST EDITOR - PROCEDURES"),
            std::string::npos)
      << first;
  EXPECT_EQ(paged.find("DESTINATION LIST EDITOR - PROCEDURES"),
            std::string::npos)
      << paged;
}

TEST_F(HelpFileTest, TheHelpNamesEveryMessageOfTheChecks) {
  const std::string help = Squeezed(ShippedHelp());
  ASSERT_FALSE(help.empty());
  for (int id = IDS_VALIDATION_TITLE; id <= IDS_TYPE_REQUIRED; ++id) {
    SCOPED_TRACE(id);
    std::string quoted = std::string("\"") + ResString(id) + "\"";
    EXPECT_NE(help.find(Squeezed(quoted)), std::string::npos) << quoted;
  }
}

TEST(HelpFileOf, ReplacesTheLastThreeCharactersOfTheProgramPath) {
  const std::pair<const char *, const char *> cases[] = {
      {"C:\\KOLVMAN\\MORVEL.EXE", "C:\\KOLVMAN\\MORVEL.hlp"},
      {"/opt/kolvman/bin/MORVEL.EXE", "/opt/kolvman/bin/MORVEL.hlp"},
      {"A.EXE", "A.hlp"},
      {"B.EX", "B.EX"},  // four characters: left as it is
      {"", ""},
  };
  for (const auto &[program, help] : cases)
    EXPECT_EQ(HelpFileOf(program), help) << program;
  // A path past 119 characters is cut first, as the program's own path is.
  std::string longPath(200, 'x');
  EXPECT_EQ(HelpFileOf(longPath.c_str()), std::string(116, 'x') + "hlp");
}

}  // namespace
