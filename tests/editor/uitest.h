// Shared fixture of the editor's dialog tests: a fresh product root, the
// dialog layer on a headless 80 x 24 screen, a fake destination store whose
// save can be made to fail, and scripted steps that run whenever a dialog
// waits for input.
#ifndef TESTS_EDITOR_UITEST_H
#define TESTS_EDITOR_UITEST_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DESTSTORE.h"
#include "MORVELL.h"
#include "NOSTRAL.h"
#include "common/testhome.h"
#include "win/dialog.h"
#include "win/uihost.h"

namespace edtest {

/* Copies text into a fixed field, cut to fit, always terminated. */
inline void copyText(char *dst, size_t size, const char *src) {
  size_t n = strnlen(src, size - 1);
  memcpy(dst, src, n);
  dst[n] = '\0';
}

inline THostDestRec Rec(const char *name, int type, const char *addr, int sap) {
  THostDestRec r{};
  copyText(r.DestinationName, sizeof r.DestinationName, name);
  r.LANType = static_cast<uint8_t>(type);
  copyText(r.MACAddress, sizeof r.MACAddress, addr);
  r.SAP = static_cast<uint8_t>(sap);
  return r;
}

/* A store in memory: what was saved last, the working copy, call counts. */
struct FakeStore {
  std::vector<THostDestRec> saved, working;
  bool failSave = false;
  int deleteCalls = 0, addCalls = 0, saveCalls = 0;

  static FakeStore *&Current() {
    static FakeStore *current = nullptr;
    return current;
  }
  static const morvel::DestStore &Calls() {
    static const morvel::DestStore calls = {
        [](int16_t *cursor, THostDestRec *rec) -> int {
          auto &s = Current()->saved;
          if (*cursor < 0 || *cursor >= static_cast<int16_t>(s.size()))
            return 0;
          *rec = s[static_cast<size_t>((*cursor)++)];
          return 1;
        },
        []() -> int {
          Current()->deleteCalls++;
          Current()->working.clear();
          return 1;
        },
        [](THostDestRec rec) -> int {
          Current()->addCalls++;
          Current()->working.push_back(rec);
          return 1;
        },
        []() -> int {
          Current()->saveCalls++;
          if (Current()->failSave) return 0;
          Current()->saved = Current()->working;
          return 1;
        },
    };
    return calls;
  }
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = testhome::MakeHome("editor-test-");
    ASSERT_FALSE(home_.empty());
    // Windows of this test are found by no other program, nor theirs here.
    setenv("KOLVMAN_RUNDIR", (home_ + "/run").c_str(), 1);
    unsetenv("DISPLAY");
    FakeStore::Current() = &store_;
    INITNOSTRA();
    ui::StartHeadless(80, 24);
    ui::ClearShownBoxes();
    ui::ClearBoxAnswers();
    ui::ClearInput();
    // A step may only post a message; give the loop a moment to take it.
    ui::SetIdleTimeout(50);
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
    FakeStore::Current() = nullptr;
    testhome::RemoveHome(home_);
  }

  /* Steps run in order, one each time a dialog waits for input. */
  void Steps(std::initializer_list<std::function<void()>> steps) {
    for (auto &s : steps) steps_.push_back(s);
  }
  void AddStep(std::function<void()> step) {
    steps_.push_back(std::move(step));
  }

  /* Forgets what an earlier run of a table case left: steps, keys, answers
   * and boxes. */
  void Reset() {
    steps_.clear();
    ui::ClearInput();
    ui::ClearBoxAnswers();
    ui::ClearShownBoxes();
  }

  /* Adds a node of the configuration database. */
  static void AddNode(const char *name) {
    TNostraKey key{};
    copyText(key.u.Name, sizeof key.u.Name, name);
    TCfgEntry entry{};
    copyText(entry.Name, sizeof entry.Name, name);
    MODIFYENTRY(&key, &entry);
  }

  /* Replaces the text of an edit line of the active dialog as typed. */
  static void TypeInto(int id, const char *text) {
    ui::Dialog *d = ui::ActiveDialog();
    ASSERT_NE(d, nullptr);
    d->SetFocus(id);
    ui::FeedKey(ui::VK_END);
    for (int i = 0; i < 20; ++i) ui::FeedKey(ui::VK_BACK);
    ui::FeedText(text);
  }

  /* Moves the selection of a list by n lines (down when positive) as keyed. */
  static void MoveSel(int id, int n) {
    ui::Dialog *d = ui::ActiveDialog();
    ASSERT_NE(d, nullptr);
    d->SetFocus(id);
    for (int i = 0; i < (n < 0 ? -n : n); ++i)
      ui::FeedKey(n < 0 ? ui::VK_UP : ui::VK_DOWN);
  }

  /* Opens a drop-down list, moves n lines in it and takes that item: one
   * selection change however far it moves. */
  static void PickInDrop(int id, int n) {
    ui::Dialog *d = ui::ActiveDialog();
    ASSERT_NE(d, nullptr);
    d->SetFocus(id);
    ui::FeedKey(' ');
    for (int i = 0; i < (n < 0 ? -n : n); ++i)
      ui::FeedKey(n < 0 ? ui::VK_UP : ui::VK_DOWN);
    ui::FeedKey(ui::VK_RETURN);
  }

  static std::string Line(int row) {
    auto lines = ui::ScreenLines();
    return row >= 0 && row < static_cast<int>(lines.size())
               ? lines[static_cast<size_t>(row)]
               : "";
  }

  std::string home_;
  FakeStore store_;
  std::deque<std::function<void()>> steps_;
};

}  // namespace edtest

#endif  // TESTS_EDITOR_UITEST_H
