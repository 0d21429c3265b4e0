// Tests of window timers in the message loop.
#include "win/timer.h"

#include <gtest/gtest.h>

#include "uitest.h"
#include "win/msgbox.h"

namespace {

using namespace ui;

// Runs a small dialog whose timer is set in OnInit and ends the loop from OnTimer, then checks the
// arguments SetTimer refuses.
const ControlDef kControls[] = {
    {IDOK, Ctl::Button, "OK", 0, 0, 40, 8, S_DEFAULT}};
const DialogDef kDef{"Timed", 80, 24, kControls};

class Timed : public Dialog {
 public:
  Timed() : Dialog(kDef) {}
  void OnInit() override { SetTimer(Hwnd(), 1, 200, nullptr); }
  void OnTimer(UINT id) override {
    fired.push_back(id);
    // The third firing kills the timer and ends the dialog, so RunModal gives 5 and fired holds 1,
    // 1, 1.
    if (fired.size() == 3) {
      KillTimer(Hwnd(), 1);
      EndDialog(5);
    }
  }
  std::vector<UINT> fired;
};

class TimerTest : public uitest::LayerTest {};

TEST_F(TimerTest, TimersFireFromTheLoopUntilKilled) {
  Timed d;
  EXPECT_EQ(d.RunModal(), 5);  // headless: time skips ahead to each timer
  EXPECT_EQ(d.fired, (std::vector<UINT>{1, 1, 1}));
  EXPECT_FALSE(KillTimer(d.Hwnd(), 1));
}

TEST_F(TimerTest, TimerNeedsAWindowOfThisProgram) {
  EXPECT_EQ(SetTimer(nullptr, 1, 10, nullptr), 0u);
  Timed d;
  // Id 0 is refused; a valid id is returned as given, so 0 can mean failure.
  EXPECT_EQ(SetTimer(d.Hwnd(), 0, 10, nullptr), 0u);
  EXPECT_EQ(SetTimer(d.Hwnd(), 9, 10, nullptr), 9u);
  EXPECT_TRUE(KillTimer(d.Hwnd(), 9));
}

}  // namespace
