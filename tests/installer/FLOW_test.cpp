// Tests of the installer's whole flow on the headless screen: a standalone
// run and its log line by line, a second run over the same directory, the
// workstation lookup and dialog, the refused destinations, the system
// close of a wizard dialog taken as "Continue", the stacks and AUTOEXEC.BAT
// offer, and errors that end the installation through its abort.
#include "FLOW.h"

#include <gtest/gtest.h>

#include "WIZARD.h"
#include "dist.h"
#include "instest.h"
#include "win/msgbox.h"
#include "win/profile.h"

namespace {

using namespace ostrel;

// Plays a user through the whole installation and then compares the boxes, the log and the drive
// with what that path should leave. Steps added with AddStep run in order, each on the dialog that
// is open by then, so a script needs one step per dialog and one more for each refusal that keeps
// a dialog open. Steps and box answers must be queued before Run, which returns when the main form
// closes. The decisions made on the way stay in s_ for the checks. The constant below counts three
// keys on from F1 to reach F4.
constexpr int kAltF4 = ui::VK_ALT | (ui::VK_F1 + 3);
// The box texts are compared to the letter, with two spaces on each side; the log has the same
// words without them.
const char *kNotCompleted = "  Installation Not Completed!  ";
const char *kSuccess = "  Installation Sucessful!  ";
// mscompress mangles inputs of a few bytes; these are long enough.
const std::string kFennorl = "network manager data " + std::string(64, 'n');
// Differs from kFennorl so that a test can tell the file saved from an old installation from the
// newly installed one.
const std::string kOldFennorl = "older manager data " + std::string(64, 'o');

class FlowTest : public insttest::InstTest {
 protected:
  void SetUp() override {
    InstTest::SetUp();
    MakeDist(dist_);
  }
  // Takes the directory as an argument because the workstation tests need the distribution one
  // level down, in DISK1, with WORK beside it.
  void MakeDist(const std::string &dir) {
    Write(dir + "/FILE1.LIS", "Tarn/Manager files\r\nline two\r\n");
    // The first line is the product name seen in the captions and the third the destination
    // offered, so pressing Enter there installs to C:\TARN.
    Write(dir + "/INSTALL.STR",
          "Tarn/Manager\r\nTarn Status\r\nC:\\TARN\r\nsecret\r\n");
    Write(dir + "/README.TXT", "Read me.\r\n");
    ASSERT_TRUE(insttest::WriteCompressed(dir + "/FENNORL.DA_", kFennorl, 'T'));
    Write(dir + "/INSTALL.INI",
          "[TarnMgr]\r\nFile1=1,README.TXT,1,10,0\r\n"
          "File2=1,FENNORL.DA_,1,4,0\r\n");
  }
  /* Runs the main form with the source argument; steps as added. */
  void Run(const char *source) {
    // The form works on the test's own s_, so its choices can be read after the form is gone.
    TInstallation form(s_, source);
    form.RunModal();
  }
  static void Key(int key) { ui::FeedKey(key); }
  /* Replaces the text of an edit line of the active dialog as typed. */
  static void TypeInto(int id, const std::string &text) {
    ui::Dialog *d = ui::ActiveDialog();
    ASSERT_NE(d, nullptr);
    // Focus is set at once while keys are only queued, so it must be on the line before the keys
    // are read. End comes first because Backspace deletes to the left; forty of them clear a line
    // of up to 40 characters.
    d->SetFocus(id);
    ui::FeedKey(ui::VK_END);
    for (int i = 0; i < 40; ++i) ui::FeedKey(ui::VK_BACK);
    ui::FeedText(text.c_str());
  }
  // Gives an empty string without a dialog, so a missing one shows as a wrong caption instead of a
  // null access.
  static std::string Caption() {
    return ui::ActiveDialog() ? ui::ActiveDialog()->Caption() : "";
  }
  // Cuts the time from the second line, which changes with each run, so that whole logs can be
  // compared.
  std::vector<std::string> Log() const {
    auto lines = CrLfLines(Read(LogPath()));
    if (lines.size() > 1 && lines[1].rfind("Log Opened at ", 0) == 0)
      lines[1] = "Log Opened at";
    return lines;
  }
  // The default "?" tells a missing key from one that is set to an empty value.
  static std::string Ini(const char *section, const char *key) {
    char buf[256] = {0};
    GetPrivateProfileString(section, key, "?", buf, sizeof buf, "KOLVMAN.INI");
    return buf;
  }
  ostrel::Setup s_;
};

TEST_F(FlowTest, AStandaloneRunAndItsLog) {
  std::vector<std::string> captions;
  AddStep([] { Key(ui::VK_RETURN); });  // main form: Continue
  // The caption is taken before the key, since Enter closes this dialog.
  AddStep([&] { captions.push_back(Caption()), Key(ui::VK_RETURN); });
  AddStep([&] { captions.push_back(Caption()), Key(ui::VK_RETURN); });
  AddStep([&] {
    captions.push_back(Caption());
    EXPECT_TRUE(ui::ActiveDialog()->IsChecked(IDC_GROUPCHECKBOX));
    Key(ui::VK_RETURN);
  });
  ui::QueueBoxAnswer(IDOK);
  Run("A:\\");
  EXPECT_EQ(captions, (std::vector<std::string>{"Tarn/Manager Installation",
                                                "Network Stacks",
                                                "Create Program Group"}));
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kSuccess}));
  // The order is part of the test: the stacks are asked for before the directories are made, the
  // group after the files are copied, and KOLVMAN.INI is written after that. With no QVADMIN.INI
  // there are no station names, hence Standalone.
  EXPECT_EQ(Log(),
            (std::vector<std::string>{
                "Tarn/Manager Installation", "Log Opened at", "Install started",
                "Source Path= A:\\", "No Station Names",
                "Getting Destination Directory...",
                "Destination Directory is C:\\TARN", "Getting Stacks...",
                "Creating SubDirectories", "SubDirectories Created",
                "InstallFiles to C:\\TARN\\BIN\\", "InstallFiles finished",
                "Getting Group ...", "Updating KOLVMAN.INI", "Standalone",
                "Installation Sucessful!"}));
  for (const char *sub : {"ALARMLOG", "BIN", "DUMP", "LOGS", "RELEASE",
                          "RETRIEVE", "WORK", "WORK.BAK"})
    EXPECT_TRUE(std::filesystem::is_directory(driveC_ + "/TARN/" + sub)) << sub;
  EXPECT_EQ(Read(driveC_ + "/TARN/BIN/FENNORL.DAT"), kFennorl);
  // The directory is stored with a closing backslash, though the log shows it without one.
  EXPECT_EQ(Ini("QVUtilL", "TarnManDir"), "C:\\TARN\\");
  EXPECT_EQ(Ini("Orvast", "NetIP"), "1");
  EXPECT_EQ(Ini("Orvast", "NetLLC"), "0");
  EXPECT_FALSE(Exists(driveC_ + "/AUTOEXEC.BAT"));
  // The program group's menu files.
  EXPECT_TRUE(Exists(home_ + "/xdgdata/applications"));
}

TEST_F(FlowTest, ASecondRunOverTheSameDirectoryCleansItsTopLevel) {
  Write(driveC_ + "/TARN/OLD.TXT", "old");
  // The old data file is compressed at the top level and is expected expanded in WORK, so the
  // cleaning must expand it as well as move it.
  ASSERT_TRUE(insttest::WriteCompressed(driveC_ + "/TARN/FENNORL.DAT",
                                        kOldFennorl, 'T'));
  Write(driveC_ + "/TARN/WORK/UNIT1.CFG", "unit");
  // Points at a file of the distribution, so a cleaning that followed the link would damage
  // README.TXT there.
  std::filesystem::create_symlink(dist_ + "/README.TXT",
                                  driveC_ + "/TARN/LINK.TXT");
  // Starts as true so that the check for an unticked box also fails if the step did not run.
  bool groupTicked = true;
  AddStep([] { Key(ui::VK_RETURN); });
  AddStep([] { Key(ui::VK_RETURN); });
  AddStep([] { Key(ui::VK_RETURN); });
  AddStep([&] {
    groupTicked = ui::ActiveDialog()->IsChecked(IDC_GROUPCHECKBOX);
    Key(ui::VK_RETURN);
  });
  ui::QueueBoxAnswer(IDYES);  // Directory already exists. Overwrite?
  ui::QueueBoxAnswer(IDOK);
  Run("A:\\");
  EXPECT_FALSE(groupTicked);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            "Directory already exists. Overwrite?", kSuccess}));
  EXPECT_FALSE(Exists(driveC_ + "/TARN/OLD.TXT"));
  EXPECT_FALSE(Exists(driveC_ + "/TARN/FENNORL.DAT"));
  EXPECT_EQ(Read(driveC_ + "/TARN/WORK/FENNORL.DAT"), kOldFennorl);
  EXPECT_EQ(Read(driveC_ + "/TARN/WORK/UNIT1.CFG"), "unit");
  EXPECT_TRUE(Exists(driveC_ + "/TARN/LINK.TXT"));  // a link is not followed
  EXPECT_EQ(Read(dist_ + "/README.TXT"), "Read me.\r\n");
  auto log = Log();
  // Gives the index of the first equal line, or the size of the log if there is none. Only the
  // order of a few lines matters here.
  auto at = [&](const char *line) {
    return std::find(log.begin(), log.end(), line) - log.begin();
  };
  EXPECT_LT(at("Directory already exists - Overwriting"),
            at("Destination Directory is C:\\TARN"));
  // The old top level is cleaned late, after the new files are in place and KOLVMAN.INI is
  // updated.
  EXPECT_LT(at("Standalone"), at("Cleaning top level directory"));
  EXPECT_LT(at("Cleaning top level directory"),
            at("Deleted C:\\TARN\\OLD.TXT"));
  EXPECT_EQ(log.back(), "Installation Sucessful!");
}

TEST_F(FlowTest, ExitSetupOnTheMainForm) {
  AddStep([] { Key(ui::VK_ESCAPE); });
  Run("A:\\");
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kNotCompleted}));
  EXPECT_EQ(ui::ShownBoxes()[0].style & MB_ICONMASK,
            static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_TRUE(s_.Aborted);
  // Leaving at the main form logs neither the start nor the source path, since those come with
  // Continue.
  EXPECT_EQ(Log(), (std::vector<std::string>{"Tarn/Manager Installation",
                                             "Log Opened at", "Cancel Clicked",
                                             "Installation Not Completed!"}));
}

TEST_F(FlowTest, WorkstationNamesAreMatchedExactly) {
  std::string disk1 = dist_ + "/DISK1";
  MakeDist(disk1);
  Write(dist_ + "/WORK/QVADMIN.INI",
        "[Stations]\r\nNumStations=2\r\n[Station1]\r\nStationName=WS1\r\n"
        "[Station2]\r\nStationName=WS2\r\n");
  AddStep([] { Key(ui::VK_RETURN); });
  // The three names go to the same dialog, which stays open after a refusal. The empty name is
  // invalid, ws1 differs from WS1 in case and is not defined, and WS2 matches.
  AddStep([] { TypeInto(IDC_STATIONNAME, ""), Key(ui::VK_RETURN); });
  AddStep([] { TypeInto(IDC_STATIONNAME, "ws1"), Key(ui::VK_RETURN); });
  AddStep([] { TypeInto(IDC_STATIONNAME, "WS2"), Key(ui::VK_RETURN); });
  AddStep([] { Key(ui::VK_ESCAPE); });  // destination: Exit Setup
  // One answer for each refusal and one for the closing box.
  for (int i = 0; i < 3; ++i) ui::QueueBoxAnswer(IDOK);
  Run("A:\\DISK1\\");
  EXPECT_EQ(s_.StationName, "WS2");
  EXPECT_FALSE(s_.Standalone);
  EXPECT_EQ(s_.CentralDir, "A:\\WORK\\");
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{
                "Invalid Station Name",
                "Station Name entered has not been defined.", kNotCompleted}));
  // The empty name is logged as entered but gets no line for its refusal, while the undefined one
  // gets both.
  EXPECT_EQ(Log(),
            (std::vector<std::string>{
                "Tarn/Manager Installation", "Log Opened at", "Install started",
                "Source Path= A:\\DISK1\\", "Central Database Path= A:\\WORK",
                "NumStations= 2", "Station Names found",
                "Station Name entered=", "Station Name entered=ws1",
                "Station Name entered has not been defined",
                "Station Name entered=WS2", "Getting Destination Directory...",
                "User Canceled", "Installation Not Completed!"}));
}

TEST_F(FlowTest, ANumStationsThatIsNoNumberEndsTheInstallation) {
  MakeDist(dist_ + "/DISK1");
  // Beyond 32 bits is no number either: the lookup would not end.
  for (std::string value : {"two", "99999999999", "-99999999999"}) {
    Write(dist_ + "/WORK/QVADMIN.INI",
          "[Stations]\r\nNumStations=" + value + "\r\n");
    ui::ClearShownBoxes();
    // Starts each value with a fresh state, so the abort of the round before is not carried over.
    s_ = ostrel::Setup{};
    AddStep([] { Key(ui::VK_RETURN); });
    ui::QueueBoxAnswer(IDOK);
    ui::QueueBoxAnswer(IDOK);
    Run("A:\\DISK1");
    auto boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 2u) << value;
    EXPECT_NE(boxes[0].find("is not a number: " + value), std::string::npos);
    EXPECT_EQ(boxes[1], kNotCompleted);
    auto log = Log();
    ASSERT_GE(log.size(), 2u);
    // The error shown in the box is also logged, word for word, just before the closing line.
    EXPECT_EQ(log[log.size() - 2], boxes[0]);
    EXPECT_EQ(log.back(), "Installation Not Completed!");
  }
}

TEST_F(FlowTest, RefusedDestinationsKeepTheDialogOpen) {
  const char *kRefused = "This directory cannot be used as the destination.";
  // The user's home is pointed at a folder of the test's own.
  setenv("HOME", (home_ + "/user").c_str(), 1);
  std::filesystem::create_directories(home_ + "/user");
  // Covers drive roots with and without a backslash, the source drive, a dot path, the Windows and
  // system directories in either case and with a closing backslash, the host's root and the user's
  // home.
  const std::vector<std::string> refused = {
      "C:\\",  "c:",           "A:\\",
      "A:\\.", "C:\\WINDOWS",  "C:\\windows\\system\\",
      "/",     home_ + "/user"};
  AddStep([] { Key(ui::VK_RETURN); });
  for (const std::string &dest : refused)
    AddStep([dest] { TypeInto(IDC_EDIT1, dest), Key(ui::VK_RETURN); });
  AddStep([] { Key(ui::VK_ESCAPE); });
  // Runs once more than there are destinations: eight refusals and the closing box make nine
  // answers.
  for (size_t i = 0; i <= refused.size(); ++i) ui::QueueBoxAnswer(IDOK);
  Run("A:\\");
  std::vector<std::string> expected(refused.size(), kRefused);
  expected.push_back(kNotCompleted);
  EXPECT_EQ(BoxTexts(), expected);
  EXPECT_FALSE(Exists(driveC_ + "/TARN"));
}

TEST_F(FlowTest, AHostPathDestinationIsRefused) {
  // Upper-cased and joined with DOS names, a host path would break.
  const std::string host = home_ + "/dest";
  std::string kept;
  AddStep([] { Key(ui::VK_RETURN); });
  AddStep([host] { TypeInto(IDC_EDIT1, host), Key(ui::VK_RETURN); });
  // Runs on the dialog that the refusal left open and reads the line before Exit Setup closes it.
  // The text must be as typed, not upper-cased.
  AddStep([&] {
    kept = ui::ActiveDialog()->ItemText(IDC_EDIT1);
    Key(ui::VK_ESCAPE);
  });
  ui::QueueBoxAnswer(IDOK);
  ui::QueueBoxAnswer(IDOK);
  Run("A:\\");
  EXPECT_EQ(kept, host);
  // An ordinary host path gets this message, while the host's root and the home directory in the
  // test above get the general refusal.
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{
                "Please enter the destination as a drive and directory, such "
                "as C:\\TARNMAN.",
                kNotCompleted}));
  EXPECT_EQ(ui::ShownBoxes()[0].style & MB_ICONMASK,
            static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_FALSE(Exists(host));
  EXPECT_FALSE(Exists(driveC_ + "/TARN"));
}

TEST_F(FlowTest, TheSystemCloseOfAWizardDialogIsContinue) {
  AddStep([] { Key(ui::VK_RETURN); });
  // Destination: an empty path is refused on close as on Continue.
  AddStep([] { TypeInto(IDC_EDIT1, ""), Key(kAltF4); });
  AddStep([] { TypeInto(IDC_EDIT1, "C:\\TARN"), Key(kAltF4); });
  // Stacks: none chosen is refused on close; then LLC2 alone.
  AddStep([] {
    // The IP stack is ticked at first, so Space clears it and leaves none chosen. The dialog keeps
    // that state after the refusal, and ticking LLC in the next step makes it the only stack.
    ui::ActiveDialog()->SetFocus(IDC_IPCHECKBOX);
    Key(' ');
    Key(kAltF4);
  });
  AddStep([] {
    ui::ActiveDialog()->SetFocus(IDC_LLCCHECKBOX);
    Key(' ');
    Key(kAltF4);
  });
  // AUTOEXEC.BAT offer: ticked on a fresh installation; closed = Continue.
  bool tsrTicked = false;
  // Starts unticked in the variable above, so a step that did not run fails the check.
  AddStep([&] {
    tsrTicked = ui::ActiveDialog()->IsChecked(IDC_CHECKBOX1);
    Key(kAltF4);
  });
  AddStep([] { Key(ui::VK_ESCAPE); });  // program group: Exit Setup
  for (int i = 0; i < 3; ++i) ui::QueueBoxAnswer(IDOK);
  Write(driveC_ + "/AUTOEXEC.BAT", "@ECHO OFF\r\n");
  Run("A:\\");
  EXPECT_TRUE(tsrTicked);
  EXPECT_FALSE(s_.UseIp);
  EXPECT_TRUE(s_.UseLlc);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            "Please enter a Path!",
                            "At least one network stack must be selected!",
                            kNotCompleted}));
  // The edit was made when the offer closed, and leaving at the next dialog does not undo it.
  // KOLVMAN.INI is written after the group dialog and so does not exist.
  EXPECT_EQ(Read(driveC_ + "/AUTOEXEC.BAT"),
            "REM ********************************\r\n"
            "REM **** Tarn/Manager LAN TSR ******\r\n"
            "REM ********************************\r\n"
            "C:\\TARN\\BIN\\DRAVON.EXE\r\n@ECHO OFF\r\n");
  auto log = Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "Getting TSR..."), log.end());
  EXPECT_EQ(log.back(), "Installation Not Completed!");
  EXPECT_EQ(log[log.size() - 2], "User Cancelled");
  EXPECT_FALSE(Exists(IniPath("KOLVMAN.INI")));
}

TEST_F(FlowTest, ATreeDirectoryThatCannotBeMadeEndsTheInstallation) {
  // Writing this file also makes the TARN directory, which is why the overwrite question comes up
  // first.
  Write(driveC_ + "/TARN/BIN", "a file where BIN goes");
  AddStep([] { Key(ui::VK_RETURN); });
  AddStep([] { Key(ui::VK_RETURN); });
  AddStep([] { Key(ui::VK_RETURN); });
  // The answers are for the overwrite question, the error and the closing box. Only three steps
  // are needed, because the error ends the run before the group dialog.
  ui::QueueBoxAnswer(IDYES);
  ui::QueueBoxAnswer(IDOK);
  ui::QueueBoxAnswer(IDOK);
  Run("A:\\");
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{
                "Directory already exists. Overwrite?",
                "Unable to create directory C:\\TARN\\BIN", kNotCompleted}));
  auto log = Log();
  EXPECT_EQ(log[log.size() - 2], "Unable to create directory C:\\TARN\\BIN");
  // The user's Yes to overwriting does not extend to removing a file that stands where a directory
  // is needed.
  EXPECT_EQ(Read(driveC_ + "/TARN/BIN"), "a file where BIN goes");
}

}  // namespace
