// Shared fixture of the dialog layer's tests: a fresh product root and
// runtime directory, and the layer on a headless 80 x 24 screen with a hook
// that runs scripted steps whenever a dialog waits for input.
#ifndef TESTS_UI_UITEST_H
#define TESTS_UI_UITEST_H

#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "win/dialog.h"
#include "win/uihost.h"

namespace uitest {

class LayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/ui-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    home_ = tmpl;
    setenv("KOLVMAN_HOME", tmpl, 1);
    setenv("KOLVMAN_RUNDIR", (home_ + "/run").c_str(), 1);
    Restart(80, 24);
  }
  /* Starts the layer again on a screen of the given size, steps kept. */
  void Restart(int cols, int rows) {
    ui::StartHeadless(cols, rows);
    ui::SetInputHook([this] {
      if (steps_.empty()) return;
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step();
    });
  }
  void TearDown() override {
    ui::SetInputHook(nullptr);
    ui::StopLayer();
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }
  /* A step runs when a dialog has consumed every key fed before. */
  void Step(std::function<void()> f) { steps_.push_back(std::move(f)); }

  static std::string Line(int row) {
    auto lines = ui::ScreenLines();
    return row >= 0 && row < static_cast<int>(lines.size()) ? lines[row] : "";
  }

  std::string home_;
  std::deque<std::function<void()>> steps_;
};

}  // namespace uitest

#endif
