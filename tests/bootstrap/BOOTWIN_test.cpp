/*
 * Tests of the bootstrap's window, run headlessly: a distribution on a
 * drive mapped as A: holds OSTREL.EX_, the compressed stub program of
 * stubchild.cpp, which logs what it was started with. Covers the whole run
 * (the copy expanded, started with the source directory, waited for and
 * deleted), forced installs over a newer or read-only copy, each failure
 * with its one box, and "wm_CloseNow" before, during the wait and while a
 * box is open.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "BOOTWIN.h"
#include "CLOSENOW.h"
#include "common/testhome.h"
#include "installer/dist.h"
#include "win/dialog.h"
#include "win/msgbox.h"
#include "win/uihost.h"
#include "win/winmsg.h"

extern char **environ;

namespace {

namespace fs = std::filesystem;
using bootstrap::BootstrapWindow;

// A missing file reads as an empty string, so a stub that never ran fails the log checks instead
// of throwing.
std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Each test gets a distribution directory, a Windows directory and a stub log under one temporary
// home, and a headless screen. A test drives the window while RunModal is blocking by queueing
// functions in steps_, or by setting an input hook of its own.
class Bootstrap : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = testhome::MakeHome("bootstrap-test-");
    ASSERT_FALSE(home_.empty());
    dist_ = home_ + "/dist";
    win_ = home_ + "/drive_c/WINDOWS";
    log_ = home_ + "/stub.log";
    fs::create_directories(dist_);
    fs::create_directories(win_);
    std::ofstream(home_ + "/drives") << "A=" << dist_ << "\n";
    setenv("KOLVMAN_RUNDIR", (home_ + "/run").c_str(), 1);
    setenv("BOOT_STUB_LOG", log_.c_str(), 1);
    // Some tests set a mode and do not clear it, so the plain behaviour of the stub is restored
    // here.
    unsetenv("BOOT_STUB_MODE");
    // The value is copied because a later setenv may invalidate the pointer. hadLibs_ keeps an
    // unset variable apart from an empty one, so that TearDown can restore either state.
    const char *libs = getenv("LD_LIBRARY_PATH");
    savedLibs_ = libs ? libs : "";
    hadLibs_ = libs != nullptr;
    bootstrap::RegisterCloseNow();
    ui::StartHeadless(80, 24);
    ui::ClearShownBoxes();
    ui::ClearBoxAnswers();
    ui::ClearInput();
    ui::SetIdleTimeout(3000);
    // One step runs per call. It is taken off the queue before it runs, so a step that leads back
    // into this hook is not run twice, and it may queue further steps.
    ui::SetInputHook([this] {
      if (steps_.empty()) return;
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step();
    });
  }
  void TearDown() override {
    // The hook goes first: it refers to this fixture, or to locals of a test that has already
    // returned.
    ui::SetInputHook(nullptr);
    ui::StopLayer();
    if (hadLibs_)
      setenv("LD_LIBRARY_PATH", savedLibs_.c_str(), 1);
    else
      unsetenv("LD_LIBRARY_PATH");
    testhome::RemoveHome(home_);
  }

  /* OSTREL.EX_ in the distribution: the stub, compressed, executable. */
  void WriteInstaller() {
    std::string path = dist_ + "/OSTREL.EX_";
    ASSERT_TRUE(insttest::WriteCompressed(path, ReadFile(STUB_CHILD), 'E'));
    fs::permissions(path, fs::perms(0755));
  }
  std::string Target() const { return win_ + "/OSTREL.EXE"; }
  /* Names in the Windows directory (left-over temporary files show). */
  std::vector<std::string> WindowsFiles() const {
    // The directory order is not defined, so tests should compare this only with an empty list or
    // a single name.
    std::vector<std::string> names;
    for (auto &e : fs::directory_iterator(win_))
      names.push_back(e.path().filename().string());
    return names;
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const ui::ShownBox &b : ui::ShownBoxes())
      out.push_back(b.caption + ": " + b.text);
    return out;
  }

 public:  // the failure table's set-ups reach the paths
  std::string home_, dist_, win_, log_, savedLibs_;
  bool hadLibs_ = false;
  std::deque<std::function<void()>> steps_;
};

TEST_F(Bootstrap, ExpandsStartsWaitsForAndRemovesTheMainInstaller) {
  WriteInstaller();
  std::string screen;
  // The screen has to be taken from inside the run, because the window is gone once RunModal
  // returns.
  steps_.push_back([&] { screen = ui::ScreenText(); });
  BootstrapWindow w("A:\\INSTALL.EXE");
  w.RunModal();
  EXPECT_NE(screen.find("Loading..."), std::string::npos) << screen;
  EXPECT_NE(screen.find("Install"), std::string::npos);
  // front() is evaluated only when the check fails, so only when there is a box to show. The same
  // form is used in the forced installs below.
  EXPECT_TRUE(Boxes().empty()) << Boxes().front();
  EXPECT_EQ(w.sourceDir, "A:\\");
  EXPECT_EQ(w.windowsDir, "C:\\WINDOWS\\");  // the backslash added
  EXPECT_EQ(w.targetPath, "C:\\WINDOWS\\OSTREL.EXE");
  std::string log = ReadFile(log_);
  EXPECT_NE(log.find("arg=A:\\\n"), std::string::npos) << log;
  EXPECT_NE(log.find("libpath=" + dist_), std::string::npos) << log;
  // The stub's last entry is already there when RunModal returns, which shows that the bootstrap
  // waited for the program before deleting the copy.
  EXPECT_NE(log.find("ended"), std::string::npos);
  EXPECT_FALSE(fs::exists(Target()));  // the copy is deleted
  EXPECT_TRUE(WindowsFiles().empty());
  EXPECT_FALSE(w.closeRequested);
}

// The cases share one home, so each writes the old copy anew and drops the previous log; otherwise
// "ended" could stem from the case before.
TEST_F(Bootstrap, ANewerOrReadOnlyCopyIsReplacedByForce) {
  const struct {
    const char *what;
    bool newer, readOnly;
  } cases[] = {{"newer", true, false}, {"read-only", false, true}};
  for (const auto &c : cases) {
    WriteInstaller();
    std::ofstream(Target()) << "an old copy";
    if (c.newer) {
      // A day ahead makes the old copy newer than the distribution file written a moment ago,
      // whatever the resolution of file times.
      auto later = fs::file_time_type::clock::now() + std::chrono::hours(24);
      fs::last_write_time(Target(), later);
    }
    // This comes last, after the copy has been written and dated, since the mode may refuse a
    // later write.
    if (c.readOnly) fs::permissions(Target(), fs::perms(0444));
    fs::remove(log_);
    ui::ClearShownBoxes();
    BootstrapWindow w("A:\\INSTALL.EXE");
    w.RunModal();
    EXPECT_TRUE(Boxes().empty()) << c.what << ": " << Boxes().front();
    EXPECT_NE(ReadFile(log_).find("ended"), std::string::npos) << c.what;
    EXPECT_TRUE(WindowsFiles().empty()) << c.what;
  }
}

/* Starts "sh -c 'exec 3<path; sleep 30'": another process holding the
 * file open. */
pid_t HoldOpen(const std::string &path) {
  // The word is echoed only after the file has been opened, so reading it from the pipe proves
  // that the file is held. The final exec turns the shell into sleep under the same pid, so
  // killing that pid really lets go of the file. The path must not contain a single quote.
  std::string script = "exec 3<'" + path + "'; echo held; exec sleep 30";
  const char *argv[] = {"/bin/sh", "-c", script.c_str(), nullptr};
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t acts;
  posix_spawn_file_actions_init(&acts);
  posix_spawn_file_actions_adddup2(&acts, fds[1], 1);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, "/bin/sh", &acts, nullptr,
                       const_cast<char **>(argv), environ);
  posix_spawn_file_actions_destroy(&acts);
  // The parent's write end has to be closed before the read: if the shell fails to open the file
  // and ends, the read then returns 0 instead of blocking, and the result is -1.
  close(fds[1]);
  char buf[8];
  if (rc != 0 || read(fds[0], buf, sizeof buf) <= 0) pid = -1;
  close(fds[0]);
  return pid;
}

// The cases fail at successive stages: the source is missing, it cannot be expanded, or it expands
// to something that cannot be started. Only in the last is the copy already in place, and there it
// stays. The start failure is compared up to "Code = ", leaving the number open.
TEST_F(Bootstrap, EachFailureShowsOneStopBoxAndCloses) {
  const struct {
    const char *what;
    std::function<void(Bootstrap &)> setup;
    std::string box;
    bool copyStays;
  } cases[] = {
      {"no main installer", [](Bootstrap &) {},
       "File Not Found!: A:\\OSTREL.EX_", false},
      {"damaged main installer",
       [](Bootstrap &t) {
         // The length is given because the data contains zero bytes, at which a plain literal
         // would end. The literal is split before "AE" because both letters are hex digits and
         // would otherwise be read as part of the escape in front of them.
         std::ofstream(t.dist_ + "/OSTREL.EX_", std::ios::binary)
             << std::string(
                    "SZDD\x88\xf0\x27\x33"
                    "AE\x40\x00\x00\x00",
                    14);
       },
       "Install: Unable To Load", false},
      {"not a program",
       [](Bootstrap &t) {
         ASSERT_TRUE(insttest::WriteCompressed(t.dist_ + "/OSTREL.EX_",
                                               std::string(400, 't'), 'E'));
       },
       "Install: Unable To Start Install.\r\nC:\\WINDOWS\\OSTREL.EXE "
       "A:\\\r\nCode = ",
       true},
  };
  for (const auto &c : cases) {
    // Both directories are emptied so that a file from the case before can neither satisfy nor
    // spoil this one. The drive mapping still holds, as the path is the same.
    fs::remove_all(dist_);
    fs::create_directories(dist_);
    fs::remove_all(win_);
    fs::create_directories(win_);
    c.setup(*this);
    ui::ClearShownBoxes();
    // The answer must be queued beforehand, since the box opens inside RunModal, which does not
    // return while it waits.
    ui::QueueBoxAnswer(IDOK);
    BootstrapWindow w("A:\\INSTALL.EXE");
    w.RunModal();
    ASSERT_EQ(ui::ShownBoxes().size(), 1u) << c.what;
    EXPECT_EQ(Boxes()[0].substr(0, c.box.size()), c.box) << c.what;
    EXPECT_EQ(ui::ShownBoxes()[0].style & MB_ICONMASK,
              static_cast<UINT>(MB_ICONSTOP))
        << c.what;
    EXPECT_EQ(fs::exists(Target()), c.copyStays) << c.what;
    if (!c.copyStays) {
      EXPECT_TRUE(WindowsFiles().empty()) << c.what;
    }
    EXPECT_FALSE(fs::exists(log_)) << c.what;  // nothing was started
  }
}

TEST_F(Bootstrap, ACopyInUseIsLeftAloneAndTheTemporaryFileRemoved) {
  // The distribution file is written first because the time of the old copy is set relative to it.
  WriteInstaller();
  std::ofstream(Target()) << "in use";
  // Older than the source, so being in use is the only conflict.
  fs::last_write_time(Target(), fs::last_write_time(dist_ + "/OSTREL.EX_") -
                                    std::chrono::hours(1));
  pid_t holder = HoldOpen(Target());
  ASSERT_GT(holder, 0);
  ui::QueueBoxAnswer(IDOK);
  BootstrapWindow w("A:\\INSTALL.EXE");
  w.RunModal();
  // The holder is killed and reaped before the assertions, so a failing one does not leave the
  // process behind.
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  ASSERT_EQ(Boxes(), std::vector<std::string>{"Install: File In Use"});
  EXPECT_EQ(ReadFile(Target()), "in use");
  EXPECT_EQ(WindowsFiles(), std::vector<std::string>{"OSTREL.EXE"});
}

// The stub itself posts the request while the bootstrap waits for it. "ended" after "posted" shows
// that the wait was not broken off; the request is only noted in closeRequested, and the copy is
// still deleted.
TEST_F(Bootstrap, CloseNowDuringTheWaitIsKeptUntilTheCopyIsDeleted) {
  WriteInstaller();
  setenv("BOOT_STUB_MODE", "closenow", 1);
  BootstrapWindow w("A:\\INSTALL.EXE");
  w.RunModal();
  std::string log = ReadFile(log_);
  EXPECT_NE(log.find("posted"), std::string::npos) << log;
  EXPECT_NE(log.find("ended"), std::string::npos) << log;
  EXPECT_TRUE(w.closeRequested);
  EXPECT_FALSE(fs::exists(Target()));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Bootstrap, CloseNowClosesAnOpenBoxThenTheWindow) {
  // No main installer: "File Not Found!" waits for a key; the request
  // closes it instead.
  bool posted = false;
  BootstrapWindow w("A:\\INSTALL.EXE");
  // This replaces the fixture's hook, so steps_ is not served here. It waits until a dialog other
  // than the window is active, which is the box, and posts until one post succeeds. No answer is
  // queued, so the box can end only through the request.
  ui::SetInputHook([&] {
    if (!posted && ui::ActiveDialog() && ui::ActiveDialog() != &w)
      posted = PostMessage(w.Hwnd(), bootstrap::CloseNowMessage(), 0, 0);
  });
  w.RunModal();
  EXPECT_TRUE(posted);
  ASSERT_EQ(ui::ShownBoxes().size(), 1u);
  EXPECT_EQ(ui::ShownBoxes()[0].caption, "File Not Found!");
  EXPECT_EQ(ui::ShownBoxes()[0].result, IDCANCEL);  // closed, not answered
}

TEST_F(Bootstrap, CloseNowBeforeTheTimerEndsWithoutStartingAnything) {
  WriteInstaller();
  BootstrapWindow w("A:\\INSTALL.EXE");
  // The step is queued after the window is built because it needs its handle. It runs at the first
  // call of the hook, so the request arrives before the installer is copied: no log, no file, no
  // box.
  steps_.push_back(
      [&] { PostMessage(w.Hwnd(), bootstrap::CloseNowMessage(), 0, 0); });
  w.RunModal();
  EXPECT_FALSE(fs::exists(log_));
  EXPECT_TRUE(WindowsFiles().empty());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Bootstrap, ASecondStartBringsTheFirstForwardAndEnds) {
  WriteInstaller();
  // In this mode the stub starts the real bootstrap program while the first window is still
  // waiting, and logs its result as "second=".
  setenv("BOOT_STUB_MODE", "second", 1);
  setenv("BOOT_STUB_SECOND", INSTALL_EXE, 1);
  // The count keeps running across tests, so only a rise above the value before the run means
  // anything.
  int bells = ui::BeepCount();
  BootstrapWindow w("A:\\INSTALL.EXE");
  w.RunModal();
  std::string log = ReadFile(log_);
  EXPECT_NE(log.find("second=0\n"), std::string::npos) << log;
  EXPECT_GT(ui::BeepCount(), bells);  // brought to the top: redrawn, a bell
  EXPECT_FALSE(fs::exists(Target()));
}

}  // namespace
