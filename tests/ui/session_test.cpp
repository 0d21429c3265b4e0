// Tests of the message loop on a terminal whose input is gone (closed, hung
// up, or at its end): the top-level window gets its close request once, its
// close query's box takes the default button, and a program that goes on
// waiting for keys ends with the terminal restored instead of spinning; and
// a start without a terminal says why in one line.
#include "session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "uitest.h"
#include "win/msgbox.h"

namespace {

using namespace ui;

/* A terminal whose input is the given descriptor. */
class FakeTerminal : public Terminal {
 public:
  explicit FakeTerminal(int fd) : fd_(fd) {}
  void Size(int *cols, int *rows) override { *cols = 80, *rows = 24; }
  void Present(const Grid &, int, int) override {}
  int InputFd() override { return fd_; }
  bool Read(std::deque<InputEvent> &) override {
    if (++reads_ > 10000) {  // the loop spins on the dead input
      fprintf(stderr, "spinning\n");
      abort();
    }
    char buf[16];
    return read(fd_, buf, sizeof buf) > 0;
  }
  void Beep() override {}
  void ForceRedraw() override {}
  void Stop() override { fprintf(stderr, "terminal restored\n"); }

 private:
  int fd_;
  int reads_ = 0;
};

enum Gone { HungUp, Closed, AtEnd };

/* Descriptor of an input in the given state. */
int GoneInput(Gone how) {
  switch (how) {
    case HungUp: {
      int p[2];
      if (pipe(p) != 0) return -1;
      close(p[1]);  // no writer left: a hang-up
      return p[0];
    }
    case Closed: {
      // A number no descriptor opened later takes.
      const int fd = 900;
      close(fd);
      return fd;
    }
    case AtEnd:
      return open("/dev/null", O_RDONLY);  // readable, but gives nothing
  }
  return -1;
}

const ControlDef kControls[] = {
    {IDOK, Ctl::Button, "OK", 0, 0, 40, 8, S_DEFAULT}};
const DialogDef kMain{"Main", 320, 170, kControls, DS_MAIN};

/* A main window whose close query is a Yes/No/Cancel box with the given
 * default button. */
class Window : public Dialog {
 public:
  explicit Window(UINT defButton) : Dialog(kMain), defButton_(defButton) {}
  bool CanClose() override {
    ++queries;
    answer = MessageBox(Hwnd(), "Save before closing?", "Main",
                        MB_YESNOCANCEL | defButton_);
    fprintf(stderr, "close query %d\n", queries);
    return answer != IDCANCEL;
  }
  int queries = 0;
  int answer = 0;

 private:
  UINT defButton_;
};

class SessionTest : public uitest::LayerTest {
 protected:
  void UseTerminal(int fd) {
    TheLayer().term = std::make_unique<FakeTerminal>(fd);
  }
  void TearDown() override {
    TheLayer().term.reset();
    TheLayer().inputGone = TheLayer().goneClosed = false;
    uitest::LayerTest::TearDown();
  }
};

TEST_F(SessionTest, GoneInputClosesTheTopLevelWindowThroughItsCloseQuery) {
  for (Gone how : {HungUp, Closed, AtEnd}) {
    SCOPED_TRACE(how);
    TheLayer().inputGone = TheLayer().goneClosed = false;
    UseTerminal(GoneInput(how));
    Window w(MB_DEFBUTTON1);
    EXPECT_EQ(w.RunModal(), IDCANCEL);
    EXPECT_EQ(w.queries, 1);
    EXPECT_EQ(w.answer, IDYES);  // the box's default button
  }
}

TEST_F(SessionTest, AProgramStillWaitingForKeysEndsWithTheTerminalRestored) {
  // The close query refuses (its default is Cancel): the window stays, and
  // waits for keys that cannot come.
  UseTerminal(GoneInput(HungUp));
  Window w(MB_DEFBUTTON3);
  EXPECT_EXIT(w.RunModal(), testing::ExitedWithCode(EXIT_FAILURE),
              "close query 1\nterminal restored\n");
}

TEST(StartTerminalTest, WithoutATerminalOneLineSaysWhy) {
  int saved = dup(STDIN_FILENO);
  int null = open("/dev/null", O_RDONLY);
  ASSERT_GE(null, 0);
  dup2(null, STDIN_FILENO);
  close(null);
  testing::internal::CaptureStderr();
  bool started = StartTerminal();
  std::string err = testing::internal::GetCapturedStderr();
  dup2(saved, STDIN_FILENO);
  close(saved);
  EXPECT_FALSE(started);
  EXPECT_FALSE(LayerRunning());
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("terminal"), std::string::npos) << err;
}

}  // namespace
