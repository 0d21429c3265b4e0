// Tests of the program group: the macros in order, the menu files they
// make, and a service that does not answer.
#include "PROGGROUP.h"

#include <gtest/gtest.h>

#include "instest.h"

namespace {

using namespace ostrel;

// Checks the program group at two stages: the macro texts built from a Setup, then the menu files
// made when the group is created. The fixture points the XDG folders into the test's home, so the
// files can be counted there.
class GroupTest : public insttest::InstTest {
 protected:
  void SetUp() override {
    InstTest::SetUp();
    s_.DestDir = "C:\\TARN\\";
    s_.Str[STR_TITLE] = "Tarn/Manager";
    s_.Str[STR_STATUSITEM] = "Tarn Status";
  }
  ostrel::Setup s_;
};

TEST_F(GroupTest, MacrosInOrder) {
  EXPECT_EQ(GroupMacros(s_),
            (std::vector<std::string>{
                "[CreateGroup(Tarn/Manager Application,)]",
                "[Replaceitem(Tarn Status)]",
                "[Additem(C:\\TARN\\bin\\pemrin.exe,Tarn Status,,,)]",
                "[Replaceitem(Non-Polling Tarn Status)]",
                "[Additem(C:\\TARN\\bin\\pemrin.exe -p,Non-Polling Tarn "
                "Status,,,)]",
                "[Replaceitem(Connect by Address)]",
                "[Additem(C:\\TARN\\bin\\tovak.exe,Connect by Address,,,)]",
                "[Replaceitem(README)]",
                "[Additem(C:\\TARN\\bin\\readme.txt,README,,,)]",
                "[Replaceitem(Operator Alert)]",
                "[Additem(C:\\TARN\\bin\\lusket.exe -a,Operator Alert,,,)]",
                "[ShowGroup(nonexist,1)]"}));
  // The title alone exceeds 255 characters, so it has to be shortened for the macros to fit.
  s_.Str[STR_TITLE] = std::string(300, 'T');
  for (const std::string &m : GroupMacros(s_)) EXPECT_LE(m.size(), 255u);
}

TEST_F(GroupTest, MakesTheMenuFilesAndFailsWithoutAService) {
  CreateProgramGroup(s_);
  int desktop = 0;
  for (auto &e :
       std::filesystem::directory_iterator(home_ + "/xdgdata/applications"))
    desktop += e.path().extension() == ".desktop";
  // One file for each of the five Additem macros; the other macros add none.
  EXPECT_EQ(desktop, 5);
  EXPECT_TRUE(Exists(home_ + "/xdgconfig/menus/applications-merged"));

  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_CONFIG_HOME");
  const char *home = getenv("HOME");
  // Copied because the pointer from getenv may not outlive the unsetenv below.
  std::string saved = home ? home : "";
  unsetenv("HOME");
  // Without the XDG variables and HOME, no folder for the menu files can be derived.
  EXPECT_THROW(CreateProgramGroup(s_), InstallError);
  // Later tests in this process need HOME back; SetUp sets the XDG variables anew.
  if (home) setenv("HOME", saved.c_str(), 1);
}

}  // namespace
