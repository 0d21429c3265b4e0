/*
 * This file contains the dialog layer's side of the programs it starts and
 * of the bell: the wake descriptors of started programs for the loop's
 * wait, the hooks through which WinExec lends the terminal
 * (unix/term_lend), MessageBeep's bell, and WaitMessage, which sleeps in
 * the loop until a key, a message, a timer or a program's end arrives.
 */
#include "watch.h"

#include <algorithm>

#include "../kernel/instances.h"
#include "../user/beep.h"
#include "layer.h"
#include "unix/term_lend.h"
#include "win/dialog.h"
#include "win/uihost.h"
#include "win/winmsg.h"

namespace ui {

namespace {

void LayerBeep(UINT) {
  if (LayerRunning()) Beep();
}

/* Installed when the layer's library is loaded. */
struct Hooks {
  Hooks() {
    static const KolvExecHooks exec{LendTerminal, TakeBackTerminal};
    KolvSetExecHooks(&exec);
    KolvSetBeepHandler(LayerBeep);
  }
  ~Hooks() {
    KolvSetExecHooks(nullptr);
    KolvSetBeepHandler(nullptr);
  }
} g_hooks;

/* The number of ended programs the last WaitMessage returned with. */
unsigned long g_seenEnds;

}  // namespace

std::vector<int> WatchFds(bool &endedNow) {
  bool lent = TerminalLent();
  unsigned long ends = KolvInstanceEndCount();
  std::vector<int> fds(4);
  size_t n = KolvRunningInstanceFds(fds.data(), fds.size());
  if (n > fds.size()) {
    fds.resize(n);
    n = KolvRunningInstanceFds(fds.data(), fds.size());
  }
  fds.resize(std::min(n, fds.size()));
  endedNow = KolvInstanceEndCount() != ends;
  /* The last program ended just now: the loop collected the stand-in's
   * descriptors, so the terminal's own are waited on from here. */
  Layer &l = TheLayer();
  if (lent && !TerminalLent() && l.term) {
    if (!l.inputGone) fds.push_back(l.term->InputFd());
    if (int wake = l.term->WakeFd(); wake >= 0) fds.push_back(wake);
  }
  return fds;
}

}  // namespace ui

extern "C" BOOL WaitMessage(void) {
  try {
    MSG m;
    /* A program's end seen by an earlier pump still counts as news. */
    KolvRunningInstanceFds(nullptr, 0);
    if (KolvInstanceEndCount() != ui::g_seenEnds ||
        PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE)) {
      ui::g_seenEnds = KolvInstanceEndCount();
      return TRUE;
    }
    ui::PumpEvents(-1);
    KolvRunningInstanceFds(nullptr, 0);
    ui::g_seenEnds = KolvInstanceEndCount();
    return TRUE;
  } catch (...) {
    return FALSE;
  }
}
