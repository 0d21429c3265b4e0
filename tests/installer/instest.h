// Shared fixture of the installer's tests: a fresh product root, the
// dialog layer on a headless 80 x 24 screen, a distribution directory on a
// drive mapped as A:, scripted steps that run whenever a dialog waits for
// input, and helpers to write and read files by host path.
#ifndef TESTS_INSTALLER_INSTEST_H
#define TESTS_INSTALLER_INSTEST_H

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/testhome.h"
#include "unix/syscalls.h"
#include "win/dialog.h"
#include "win/uihost.h"

namespace insttest {

class InstTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = testhome::MakeHome("installer-test-");
    ASSERT_FALSE(home_.empty());
    driveC_ = home_ + "/drive_c";
    dist_ = home_ + "/dist";
    std::filesystem::create_directories(driveC_);
    std::filesystem::create_directories(dist_);
    Write(home_ + "/drives", "A=" + dist_ + "\n");
    // Windows of this test are found by no other program, nor theirs here.
    setenv("KOLVMAN_RUNDIR", (home_ + "/run").c_str(), 1);
    setenv("XDG_DATA_HOME", (home_ + "/xdgdata").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ + "/xdgconfig").c_str(), 1);
    ui::StartHeadless(80, 24);
    ui::ClearShownBoxes();
    ui::ClearBoxAnswers();
    ui::ClearInput();
    ui::SetIdleTimeout(0);
    ui::SetInputHook([this] {
      if (steps_.empty()) return;
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step();
    });
  }
  void TearDown() override {
    KolvSyscallsReset();
    ui::SetInputHook(nullptr);
    ui::StopLayer();
    testhome::RemoveHome(home_);
  }

  /* Steps run in order, one each time a dialog waits for input. */
  void AddStep(std::function<void()> step) {
    steps_.push_back(std::move(step));
  }

  static void Write(const std::string &path, const std::string &data) {
    std::filesystem::create_directories(
        std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << data;
  }
  static std::string Read(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static bool Exists(const std::string &path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
  }
  /* The lines of a CR LF text (an unterminated last line included). */
  static std::vector<std::string> CrLfLines(const std::string &text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find("\r\n", at);
      if (end == std::string::npos) {
        lines.push_back(text.substr(at));
        break;
      }
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
  /* Texts of the boxes shown so far. */
  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> out;
    for (const ui::ShownBox &b : ui::ShownBoxes()) out.push_back(b.text);
    return out;
  }
  std::string LogPath() const { return driveC_ + "/QVINST.LOG"; }
  std::string IniPath(const char *name) const {
    return driveC_ + "/WINDOWS/" + name;
  }

  std::string home_, driveC_, dist_;
  std::deque<std::function<void()>> steps_;
};

}  // namespace insttest

#endif  // TESTS_INSTALLER_INSTEST_H
