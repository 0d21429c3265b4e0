/* Tests of the dialog layer's side of started programs and of the bell:
 * WaitMessage sleeping until a program ends, the terminal lent while it
 * runs and taken back, MessageBeep ringing the layer's bell. */
#include <fcntl.h>
#include <time.h>

#include <string>

#include "layer.h"
#include "testhome.h"
#include "win/dialog.h"
#include "win/module.h"
#include "win/msgbox.h"
#include "win/uihost.h"
#include "win/winmsg.h"

namespace {

class Watch : public TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    std::filesystem::create_directories(driveC + "/BIN");
    std::filesystem::copy_file(PLATFORM_CHILD, driveC + "/BIN/CHILD.EXE");
    setenv("CHILD_SLEEP_MS", "300", 1);
    ui::StartHeadless();
  }
  void TearDown() override {
    ui::StopLayer();
    unsetenv("CHILD_SLEEP_MS");
    TempHome::TearDown();
  }
  static long long NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
  }
  /* The bootstrap's wait: messages served, sleeping in between; returns
   * how many times it slept. */
  static int WaitFor(UINT inst) {
    HINSTANCE h = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(inst));
    char buf[DOS_MAX_PATH];
    int sleeps = 0;
    while (GetModuleFileName(h, buf, sizeof buf)) {
      MSG m;
      if (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
      } else {
        WaitMessage();
        ++sleeps;
      }
    }
    return sleeps;
  }
};

TEST_F(Watch, WaitMessageSleepsUntilTheProgramEnds) {
  long long start = NowMs();
  UINT inst = WinExec("C:\\BIN\\CHILD.EXE", SW_SHOWNORMAL);
  ASSERT_GE(inst, 32u);
  int sleeps = WaitFor(inst);
  EXPECT_GE(NowMs() - start, 250);
  EXPECT_LE(sleeps, 3); /* woken by the end, not by a 10 ms poll */
}

int g_stops; /* outlives the terminal the layer deletes */

/* A terminal that counts what the layer asks of it. */
class FakeTerminal : public ui::Terminal {
 public:
  FakeTerminal() {
    if (pipe2(keys, O_NONBLOCK | O_CLOEXEC) != 0) keys[0] = keys[1] = -1;
  }
  ~FakeTerminal() override {
    close(keys[0]);
    close(keys[1]);
  }
  void Size(int *cols, int *rows) override {
    *cols = 80;
    *rows = 24;
  }
  void Present(const ui::Grid &, int, int) override { ++presents; }
  int InputFd() override { return keys[0]; }
  bool Read(std::deque<ui::InputEvent> &) override {
    char c;
    bool any = false;
    while (read(keys[0], &c, 1) == 1) any = true;
    if (any) ++reads;
    return any;
  }
  void Beep() override {}
  void ForceRedraw() override { ++redraws; }
  void Stop() override { ++g_stops; }
  int keys[2];
  int presents = 0, reads = 0, redraws = 0;
};

TEST_F(Watch, TerminalIsLentWhileTheProgramRuns) {
  auto owned = std::make_unique<FakeTerminal>();
  FakeTerminal *fake = owned.get();
  ui::TheLayer().term = std::move(owned);
  UINT inst = WinExec("C:\\BIN\\CHILD.EXE", SW_SHOWNORMAL);
  ASSERT_GE(inst, 32u);
  EXPECT_NE(ui::TheLayer().term.get(), fake);
  /* Keys typed for the program are not read, nothing is drawn. */
  ASSERT_EQ(write(fake->keys[1], "k", 1), 1);
  int presents = fake->presents;
  ui::PumpEvents(20);
  EXPECT_EQ(fake->reads, 0);
  EXPECT_EQ(fake->presents, presents);
  WaitFor(inst);
  EXPECT_EQ(ui::TheLayer().term.get(), fake);
  EXPECT_EQ(fake->redraws, 1);
  EXPECT_GT(fake->presents, presents);
  ui::PumpEvents(0);
  EXPECT_EQ(fake->reads, 1); /* the terminal is read again */
  g_stops = 0;
  ui::StopLayer();
  EXPECT_EQ(g_stops, 1);
}

TEST_F(Watch, KeysWakeTheLoopRightAfterTheProgramEnded) {
  auto owned = std::make_unique<FakeTerminal>();
  FakeTerminal *fake = owned.get();
  ui::TheLayer().term = std::move(owned);
  ASSERT_GE(WinExec("C:\\BIN\\CHILD.EXE", SW_SHOWNORMAL), 32u);
  ui::PumpEvents(5000); /* woken by the program's end */
  ASSERT_EQ(write(fake->keys[1], "k", 1), 1);
  long long start = NowMs();
  /* This round finds the end, takes the terminal back and waits on it. */
  ui::PumpEvents(3000);
  EXPECT_EQ(ui::TheLayer().term.get(), fake);
  EXPECT_EQ(fake->reads, 1);
  EXPECT_LT(NowMs() - start, 1500);
}

/* A program that ended before the loop collected its descriptor is reaped
 * by that collection: the round returns with the news instead of waiting
 * on the descriptors that are left. */
TEST_F(Watch, AnEndFoundWhileCollectingDoesNotBlockTheRound) {
  auto owned = std::make_unique<FakeTerminal>();
  ui::TheLayer().term = std::move(owned);
  setenv("CHILD_SLEEP_MS", "0", 1);
  ASSERT_GE(WinExec("C:\\BIN\\CHILD.EXE", SW_SHOWNORMAL), 32u);
  timespec pause{0, 300 * 1000000L};
  nanosleep(&pause, nullptr); /* ended, not yet reaped */
  long long start = NowMs();
  ui::PumpEvents(4000);
  EXPECT_LT(NowMs() - start, 2000);
}

TEST_F(Watch, MessageBeepRingsTheLayersBell) {
  int before = ui::BeepCount();
  MessageBeep(0);
  MessageBeep(MB_ICONHAND);
  EXPECT_EQ(ui::BeepCount(), before + 2);
  ui::StopLayer();
  MessageBeep(0); /* silent without the layer */
}

}  // namespace
