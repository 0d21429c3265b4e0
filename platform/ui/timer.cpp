/*
 * This file contains SetTimer and KillTimer and the timer part of the
 * message loop: timers of running windows fire from the loop as WM_TIMER
 * to their window's handler.
 */
#include "win/timer.h"

#include <algorithm>
#include <vector>

#include "events.h"
#include "model.h"
#include "layer.h"
#include "win/winmsg.h"

namespace ui {

namespace {

// One entry per (hwnd, id) pair. Times are milliseconds on the NowMs clock; due is an absolute
// time, period is at least 1.
struct Timer {
  HWND hwnd;
  UINT id;
  long long period;
  long long due;
};

std::vector<Timer> &Timers() {
  static std::vector<Timer> timers;
  return timers;
}

// The window is looked up afresh at every call, so a timer whose dialog is not running stays in
// the list but neither fires nor shortens the loop's wait.
bool Live(const Timer &t) {
  DialogImpl *d = LocalWindow(t.hwnd);
  return d && d->running;
}

/* Fires the timer (hwnd, id) if it still exists. */
void Fire(HWND hwnd, UINT id, long long now) {
  for (Timer &t : Timers())
    if (t.hwnd == hwnd && t.id == id) {
      // Rearming comes before delivery, because the handler may call SetTimer or KillTimer and so
      // invalidate t. Missed periods are not made up: with period 100 and due 1000, a round at
      // 1350 sends one message and sets due to 1450.
      t.due = now + t.period;
      DeliverLocal(LocalWindow(hwnd), WM_TIMER, id, 0);
      return;
    }
}

}  // namespace

// Returns -1 when no running window has a timer, which WaitIo takes as no limit, and 0 when one is
// overdue.
long long NextTimerDelay() {
  long long now = NowMs(), best = -1;
  for (const Timer &t : Timers())
    if (Live(t)) {
      long long d = std::max(0LL, t.due - now);
      if (best < 0 || d < best) best = d;
    }
  return best;
}

bool FireTimers(bool skipAhead) {
  long long now = NowMs();
  // Handlers may change the list, so the due pairs are copied first; Fire then skips one that an
  // earlier handler killed.
  std::vector<std::pair<HWND, UINT>> due;
  const Timer *earliest = nullptr;
  for (const Timer &t : Timers()) {
    if (!Live(t)) continue;
    if (t.due <= now) due.emplace_back(t.hwnd, t.id);
    if (!earliest || t.due < earliest->due) earliest = &t;
  }
  if (due.empty() && skipAhead && earliest)
    due.emplace_back(earliest->hwnd, earliest->id);
  for (auto [hwnd, id] : due) Fire(hwnd, id, now);
  return !due.empty();
}

void DropTimers(HWND hwnd) {
  auto &ts = Timers();
  ts.erase(std::remove_if(ts.begin(), ts.end(),
                          [&](const Timer &t) { return t.hwnd == hwnd; }),
           ts.end());
}

}  // namespace ui

extern "C" {

UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc) {
  if (id == 0 || proc || !ui::LocalWindow(hwnd)) return 0;
  long long period = std::max<UINT>(elapse, 1);
  for (ui::Timer &t : ui::Timers())
    if (t.hwnd == hwnd && t.id == id) {
      t.period = period;
      t.due = ui::NowMs() + period;
      return id;
    }
  ui::Timers().push_back(ui::Timer{hwnd, id, period, ui::NowMs() + period});
  return id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  auto &ts = ui::Timers();
  auto it = std::find_if(ts.begin(), ts.end(), [&](const ui::Timer &t) {
    return t.hwnd == hwnd && t.id == id;
  });
  if (it == ts.end()) return FALSE;
  ts.erase(it);
  return TRUE;
}

}  // extern "C"
