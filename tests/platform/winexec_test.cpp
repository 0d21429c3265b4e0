/* Tests of WinExec: the command line as program and one argument, the
 * started instance's name while it runs, its end, the wake descriptor, the
 * terminal hooks and the start errors. */
#include <poll.h>

#include <string>
#include <vector>

#include "kernel/instances.h"
#include "testhome.h"
#include "win/module.h"
#include "win/winmsg.h"

namespace {

// Starts a real child program through WinExec from a temporary drive C and checks its argument,
// its name while it lives, its wake descriptor, the terminal hooks and the error codes. The child
// is steered through the environment: it writes its argument to the file named in CHILD_OUT and
// keeps running while the file named in CHILD_HOLD exists. A test that needs a live child
// therefore creates the hold file before WinExec and removes it to let the child end. WaitEnd sees
// the end by polling GetModuleFileName or KolvRunningInstanceFds.
class WinExecTest : public TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    prog = driveC + "/BIN/CHILD.EXE";
    std::filesystem::create_directories(driveC + "/BIN");
    std::filesystem::copy_file(PLATFORM_CHILD, prog);
    out = root + "/child.out";
    hold = root + "/child.hold";
    setenv("CHILD_OUT", out.c_str(), 1);
    setenv("CHILD_HOLD", hold.c_str(), 1);
  }
  void TearDown() override {
    // Frees a child still held by a test that stopped early; WaitEnd would otherwise run its full
    // 10 s.
    std::filesystem::remove(hold);
    WaitEnd();
    KolvSetExecHooks(nullptr);
    unsetenv("CHILD_OUT");
    unsetenv("CHILD_HOLD");
    TempHome::TearDown();
  }
  /* Waits (at most 10 s) until the instance's name is gone. */
  bool WaitEnd(UINT inst = 0) {
    char buf[DOS_MAX_PATH];
    for (int i = 0; i < 1000; ++i) {
      if (inst && !GetModuleFileName(Instance(inst), buf, sizeof buf))
        return true;
      // With inst 0 the wait is for the end of every started program, not of one.
      if (!inst && KolvRunningInstanceFds(nullptr, 0) == 0) return true;
      usleep(10000);
    }
    return false;
  }
  static HINSTANCE Instance(UINT r) {
    return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(r));
  }
  std::string prog, out, hold;
};

// Blanks before and after the program name go, the double blank inside the argument stays, and
// $HOME, * and the quotes arrive as typed.
TEST_F(WinExecTest, RestOfTheLineIsOneArgument) {
  struct Case {
    const char *cmd;
    std::string args;
  } cases[] = {
      {"C:\\BIN\\CHILD.EXE A:\\", "A:\\\n"},
      {"  c:\\bin\\child.exe   two  words; $HOME * \"q\"",
       "two  words; $HOME * \"q\"\n"},
      {"C:\\BIN\\CHILD.EXE", ""},
      {"C:\\BIN\\CHILD.EXE   ", ""},
  };
  for (const Case &c : cases) {
    // The output of the previous case must not pass for this one's.
    std::filesystem::remove(out);
    UINT r = WinExec(c.cmd, SW_SHOWNORMAL);
    ASSERT_GE(r, 32u) << c.cmd;
    ASSERT_TRUE(WaitEnd(r));
    EXPECT_EQ(ReadHost(out), c.args) << c.cmd;
  }
}

TEST_F(WinExecTest, InstanceIsNamedWhileItRunsAndForgottenAfter) {
  WriteHost(hold, "");
  UINT r = WinExec("C:\\BIN\\CHILD.EXE", SW_SHOWNORMAL);
  ASSERT_GE(r, 32u);
  char buf[DOS_MAX_PATH];
  EXPECT_EQ(GetModuleFileName(Instance(r), buf, sizeof buf),
            static_cast<int>(strlen("C:\\BIN\\CHILD.EXE")));
  EXPECT_STREQ(buf, "C:\\BIN\\CHILD.EXE");
  // A buffer of 4 holds three characters and the terminator, so the name is cut to the drive and
  // root and 3 is returned.
  EXPECT_EQ(GetModuleFileName(Instance(r), buf, 4), 3);
  EXPECT_STREQ(buf, "C:\\");
  /* Its wake descriptor turns readable once it ends, not before. */
  int fd = -1;
  ASSERT_EQ(KolvRunningInstanceFds(&fd, 1), 1u);
  pollfd p{fd, POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 50), 0);
  std::filesystem::remove(hold);
  EXPECT_EQ(poll(&p, 1, 10000), 1);
  EXPECT_EQ(GetModuleFileName(Instance(r), buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(KolvRunningInstanceFds(nullptr, 0), 0u);
  /* Unknown handles name nothing; NULL is still the program. */
  EXPECT_EQ(GetModuleFileName(Instance(12345), buf, sizeof buf), 0);
  EXPECT_GT(GetModuleFileName(nullptr, buf, sizeof buf), 0);
}

int g_lent, g_takenBack;

TEST_F(WinExecTest, TerminalIsLentUntilEveryStartedProgramEnded) {
  g_lent = g_takenBack = 0;
  KolvExecHooks hooks{[] { ++g_lent; }, [] { ++g_takenBack; }};
  KolvSetExecHooks(&hooks);
  WriteHost(hold, "");
  UINT a = WinExec("C:\\BIN\\CHILD.EXE", SW_SHOWNORMAL);
  UINT b = WinExec("C:\\BIN\\CHILD.EXE", SW_SHOWNORMAL);
  ASSERT_GE(a, 32u);
  ASSERT_GE(b, 32u);
  EXPECT_NE(a, b);
  // The second start finds the terminal already lent: two running programs make one lend and, once
  // both have ended, one return.
  EXPECT_EQ(g_lent, 1);
  EXPECT_EQ(g_takenBack, 0);
  std::filesystem::remove(hold);
  EXPECT_TRUE(WaitEnd());
  EXPECT_EQ(g_takenBack, 1);
  /* A start that fails gives the terminal back at once. */
  EXPECT_EQ(WinExec("C:\\BIN\\NONE.EXE", SW_SHOWNORMAL),
            static_cast<UINT>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(g_lent, 2);
  EXPECT_EQ(g_takenBack, 2);
}

TEST_F(WinExecTest, StartErrors) {
  WriteHost(driveC + "/BIN/TEXT.EXE", "not a program");
  // Without the execute bit the start is refused with ERROR_ACCESS_DENIED; JUNK.EXE has the bit
  // and fails later, with ERROR_BAD_FORMAT.
  chmod((driveC + "/BIN/TEXT.EXE").c_str(), 0644);
  WriteHost(driveC + "/BIN/JUNK.EXE", "\x01\x02\x03 not a program");
  chmod((driveC + "/BIN/JUNK.EXE").c_str(), 0755);
  struct Case {
    const char *cmd;
    UINT result;
  } cases[] = {
      {"C:\\BIN\\NONE.EXE arg", ERROR_FILE_NOT_FOUND},
      {"C:\\NODIR\\CHILD.EXE", ERROR_PATH_NOT_FOUND},
      {"Q:\\CHILD.EXE", ERROR_PATH_NOT_FOUND},
      {"C:\\BIN\\TEXT.EXE", ERROR_ACCESS_DENIED},
      {"C:\\BIN\\JUNK.EXE", ERROR_BAD_FORMAT},
      {"C:\\BIN", ERROR_ACCESS_DENIED},
      {"", ERROR_FILE_NOT_FOUND},
      {nullptr, ERROR_FILE_NOT_FOUND},
  };
  for (const Case &c : cases)
    EXPECT_EQ(WinExec(c.cmd, SW_SHOWNORMAL), c.result)
        << (c.cmd ? c.cmd : "NULL");
}

}  // namespace
