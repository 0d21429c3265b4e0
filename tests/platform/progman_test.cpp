/* Tests of the program-group conversation: the installer's macros as menu
 * files, the macro parser, item replacement, Exec quoting and failures. */
#include "win/progman.h"

#include <string>
#include <vector>

#include "testhome.h"
#include "unix/xdgmenu.h"

namespace {

// Drives the program-group service through DdeExecuteMacro and checks the menu files it writes on
// the host. The fixture points XDG_DATA_HOME and XDG_CONFIG_HOME into the test's own root, then
// opens one conversation, so a group created by one call is still current for the next. Results
// are read from two sides: the return value with its error text, and the .desktop, .directory and
// .menu files. The last test calls the quoting functions directly and needs no conversation.
class Progman : public TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    data = root + "/data";
    config = root + "/config";
    // Set before any macro runs, so the menu files land under the temporary root and not in the
    // user's own menus.
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    conv = DdeOpenLink("Progman", "Progman");
    ASSERT_NE(conv, nullptr);
  }
  void TearDown() override {
    // The link is closed while the root still exists, as the base TearDown removes it.
    DdeCloseLink(conv);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    TempHome::TearDown();
  }
  std::string Error() {
    char buf[256];
    DdeLastError(conv, buf, sizeof buf);
    return buf;
  }
  // A missing file reads as an empty string, so an item that was never written fails the
  // comparison instead of stopping the test.
  std::string Item(const std::string &id) {
    return ReadHost(data + "/applications/" + id + ".desktop");
  }
  std::string data, config;
  HCONV conv = nullptr;
};

TEST_F(Progman, InstallersMacrosMakeAGroupWithItsItems) {
  const char *const macros[] = {
      "[CreateGroup(Tarn/Manager Application,)]",
      "[Replaceitem(Status)]",
      "[Additem(C:\\TARN\\bin\\pemrin.exe,Status,,,)]",
      "[Replaceitem(Non-Polling Status)]",
      "[Additem(C:\\TARN\\bin\\pemrin.exe -p,Non-Polling Status,,,)]",
      "[Replaceitem(README)]",
      "[Additem(C:\\TARN\\bin\\readme.txt,README,,,)]",
  };
  // Each Replaceitem fails because the fresh group has no such item yet, but the Additem after it
  // must still succeed. A failed macro does not end the conversation.
  const bool results[] = {true, false, true, false, true, false, true};
  for (size_t i = 0; i < std::size(macros); ++i)
    EXPECT_EQ(DdeExecuteMacro(conv, macros[i]), results[i] ? TRUE : FALSE)
        << macros[i] << ": " << Error();
  EXPECT_FALSE(DdeExecuteMacro(conv, "[ShowGroup(nonexist,1)]"));
  EXPECT_NE(Error().find("nonexist"), std::string::npos);
  // The group was created as "Tarn/Manager Application", so this passes only if group names are
  // matched ignoring case.
  EXPECT_TRUE(DdeExecuteMacro(conv, "[ShowGroup(tarn/manager application,1)]"));

  // The id is the group name in lower case with the slash and the space turned into hyphens, after
  // a fixed prefix. Name= keeps the original spelling.
  const std::string id = "kolvman-tarn-manager-application";
  EXPECT_EQ(ReadHost(data + "/desktop-directories/" + id + ".directory"),
            "[Desktop Entry]\nVersion=1.0\nType=Directory\n"
            "Name=Tarn/Manager Application\n");
  std::string bin = driveC + "/TARN/bin";
  // The DOS path becomes a host path under drive_c, the argument stays behind it, and Path= is the
  // program's folder. Nothing creates TARN/bin here, so the item is written although the program
  // is absent.
  EXPECT_EQ(Item(id + "-non-polling-status"),
            "[Desktop Entry]\nVersion=1.0\nType=Application\n"
            "Name=Non-Polling Status\n"
            "Exec=" +
                bin +
                "/pemrin.exe -p\n"
                "Path=" +
                bin +
                "\nTerminal=true\n"
                "X-Kolvman-Group=" +
                id + "\n");
  // A text file cannot be run, so its item is a Link with a file URL in place of Exec= and Path=.
  EXPECT_EQ(Item(id + "-readme"),
            "[Desktop Entry]\nVersion=1.0\nType=Link\nName=README\n"
            "URL=file://" +
                bin +
                "/readme.txt\n"
                "X-Kolvman-Group=" +
                id + "\n");
  std::string menu =
      ReadHost(config + "/menus/applications-merged/" + id + ".menu");
  EXPECT_NE(menu.find("<Name>Applications</Name>"), std::string::npos);
  EXPECT_NE(menu.find("<Directory>" + id + ".directory</Directory>"),
            std::string::npos);
  for (const char *item : {"-status", "-non-polling-status", "-readme"})
    EXPECT_NE(menu.find("<Filename>" + id + item + ".desktop</Filename>"),
              std::string::npos)
        << item;
  /* Nothing else lies in the folders (no temporary files). */
  EXPECT_EQ(CountEntries(data + "/applications"), 3);
  EXPECT_EQ(CountEntries(config + "/menus/applications-merged"), 1);
}

TEST_F(Progman, ReplaceItemThenAddItemReplacesTheItem) {
  ASSERT_TRUE(
      DdeExecuteMacro(conv, "[CreateGroup(G)][AddItem(C:\\A.EXE,One)]"));
  // ONE finds the item One, and both macros travel in one string. The new item takes over the old
  // file, so the count stays at 1.
  EXPECT_TRUE(
      DdeExecuteMacro(conv, "[ReplaceItem(ONE)][AddItem(C:\\B.EXE,One)]"));
  EXPECT_EQ(CountEntries(data + "/applications"), 1);
  EXPECT_NE(Item("kolvman-g-one").find("/B.EXE"), std::string::npos);
  /* An item of the same name replaces it as well. */
  EXPECT_TRUE(DdeExecuteMacro(conv, "[AddItem(C:\\C.EXE,one)]"));
  EXPECT_EQ(CountEntries(data + "/applications"), 1);
  /* Two names with one id get two files. */
  EXPECT_TRUE(DdeExecuteMacro(conv, "[AddItem(C:\\D.EXE,One!)]"));
  // "One!" is a different name from "one", so it replaces nothing, but both reduce to
  // kolvman-g-one. The second file gets the suffix -2.
  EXPECT_NE(Item("kolvman-g-one-2").find("Name=One!"), std::string::npos);
  EXPECT_TRUE(DdeExecuteMacro(conv, "[DeleteItem(one)]"));
  // The second delete finds no match: "One!" must not be taken for "one" although their ids
  // collide, and its file is the one left.
  EXPECT_FALSE(DdeExecuteMacro(conv, "[DeleteItem(one)]"));
  EXPECT_EQ(CountEntries(data + "/applications"), 1);
  /* Creating the group again keeps its items. */
  EXPECT_TRUE(DdeExecuteMacro(conv, "[CreateGroup(g)]"));
  EXPECT_EQ(CountEntries(data + "/applications"), 1);
}

TEST_F(Progman, MacrosAreParsedAsTheServiceParsesThem) {
  // The good rows cover trimmed blanks, quotes that protect commas and parentheses, and a missing
  // name, where C:\DIR\PROG.EXE gives PROG. In the last row a valid CreateGroup does not save the
  // call from its failing AddItem.
  struct Case {
    const char *macro;
    bool ok;
    const char *name; /* the item's Name= line, when ok */
  } cases[] = {
      {"[CreateGroup(G)][AddItem(C:\\P.EXE,  Padded Name  )]", true,
       "Name=Padded Name"},
      {"  [ createGroup ( G ) ]  [ additem ( C:\\P.EXE , \"a, (b)\" ) ]", true,
       "Name=a, (b)"},
      {"[CreateGroup(G)][AddItem(C:\\DIR\\PROG.EXE)]", true, "Name=PROG"},
      {"[CreateGroup(G)", false, nullptr},
      {"CreateGroup(G)", false, nullptr},
      {"[CreateGroup(G]", false, nullptr},
      {"[CreateGroup(\"G)]", false, nullptr},
      {"[CreateGroup()]", false, nullptr},
      {"[DeleteGroup(G)]", false, nullptr},
      {"", false, nullptr},
      {"[CreateGroup(G)][AddItem(Q:\\P.EXE,X)]", false, nullptr},
  };
  for (const Case &c : cases) {
    // Clears the items of the row before, which could otherwise satisfy the name search below.
    std::filesystem::remove_all(data);
    EXPECT_EQ(DdeExecuteMacro(conv, c.macro), c.ok ? TRUE : FALSE)
        << c.macro << ": " << Error();
    if (!c.ok) {
      EXPECT_NE(Error(), "") << c.macro;
      continue;
    }
    EXPECT_EQ(Error(), "");
    bool found = false;
    // The search goes by content because the file name depends on the id. The added newline makes
    // the match end with the name, so trailing blanks left on "Padded Name" would be noticed.
    for (auto &e : std::filesystem::directory_iterator(data + "/applications"))
      found = found || ReadHost(e.path()).find(std::string(c.name) + "\n") !=
                           std::string::npos;
    EXPECT_TRUE(found) << c.macro;
  }
}

TEST_F(Progman, ItemsNeedAGroupAndTheServiceMustBeKnown) {
  // No CreateGroup has run in this conversation, so there is no current group to take an item.
  EXPECT_FALSE(DdeExecuteMacro(conv, "[AddItem(C:\\P.EXE,X)]"));
  EXPECT_FALSE(DdeExecuteMacro(conv, "[ReplaceItem(X)]"));
  EXPECT_EQ(DdeOpenLink("Other", "Progman"), nullptr);
  EXPECT_EQ(DdeOpenLink("Progman", "Other"), nullptr);
  EXPECT_FALSE(DdeExecuteMacro(nullptr, "[CreateGroup(G)]"));
  HCONV c = DdeOpenLink("PROGMAN", "progman");
  EXPECT_NE(c, nullptr);
  DdeCloseLink(c);
}

TEST(DesktopEntry, ExecQuotingFollowsTheDesktopEntryRules) {
  struct Case {
    std::vector<std::string> argv;
    const char *exec; /* as written in the file */
  } cases[] = {
      {{"/opt/bin/prog", "-p"}, "/opt/bin/prog -p"},
      {{"/opt/my dir/prog", "a b"}, "\"/opt/my dir/prog\" \"a b\""},
      {{"/p", "C:\\DIST\\"}, "/p \"C:\\\\\\\\DIST\\\\\\\\\""},
      {{"/p", "100%"}, "/p 100%%"},
      {{"/p", "say \"hi\" $HOME `x`"},
       "/p \"say \\\\\"hi\\\\\" \\\\$HOME \\\\`x\\\\`\""},
      {{"/p", ""}, "/p \"\""},
      {{"/p", "a;b|c&d"}, "/p \"a;b|c&d\""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(kolv::DesktopString(kolv::DesktopExec(c.argv)), c.exec)
        << c.argv[1];
  // A leading blank is written as \s because it would otherwise be lost when the value is read
  // back.
  EXPECT_EQ(kolv::DesktopString(" lead\nline\t\\"), "\\slead\\nline\\t\\\\");
}

}  // namespace
