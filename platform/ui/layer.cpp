/*
 * This file contains the state of the running layer: starting it on the
 * terminal or headless, stopping it, painting the dialog stack onto the
 * grid and out to the terminal, resizing the screen, and the bell.
 */
#include "layer.h"

#include <time.h>

#include "draw.h"
#include "win/cursor.h"
#include "win/dialog.h"

namespace ui {

Layer &TheLayer() {
  static Layer layer;
  return layer;
}

long long NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void MarkActive() {
  Layer &l = TheLayer();
  l.idleSince = NowMs();
  l.idleTimerRounds = 0;
}

void EndAllRunning(int result) {
  for (DialogImpl *d : TheLayer().stack)
    if (d->running) {
      d->running = false;
      d->result = result;
    }
}

void ResizeScreen(int cols, int rows) {
  Layer &l = TheLayer();
  l.grid.Resize(cols, rows);
  for (DialogImpl *d : l.stack)
    if (d->relayout) d->relayout(l.grid.Cols(), l.grid.Rows());
}

namespace {

void StartCommon(int cols, int rows) {
  Layer &l = TheLayer();
  l.grid.Resize(cols, rows);
  l.running = true;
  l.input.clear();
  l.beeps = 0;
  l.boxAnswers.clear();
  l.shownBoxes.clear();
  l.prevBoxHandler = SetMessageBoxHandler(LayerMessageBox);
  MarkActive();
}

}  // namespace

bool StartTerminal() {
  Layer &l = TheLayer();
  if (l.running) return !!l.term;
  std::unique_ptr<Terminal> t = OpenCursesTerminal();
  if (!t) return false;
  int cols = 80, rows = 24;
  t->Size(&cols, &rows);
  l.term = std::move(t);
  StartCommon(cols, rows);
  return true;
}

void StartHeadless(int cols, int rows) {
  StopLayer();
  StartCommon(cols, rows);
  TheLayer().hook = nullptr;
  TheLayer().idleTimeoutMs = 0;
}

void StopLayer() {
  Layer &l = TheLayer();
  if (!l.running) return;
  EndAllRunning(-1);
  SetMessageBoxHandler(l.prevBoxHandler);
  l.prevBoxHandler = nullptr;
  if (l.term) {
    l.term->Stop();
    l.term.reset();
  }
  l.running = false;
  l.input.clear();
}

bool LayerRunning() {
  return TheLayer().running;
}

bool IsHeadless() {
  return TheLayer().running && !TheLayer().term;
}

void Paint() {
  Layer &l = TheLayer();
  if (!l.running) return;
  /* The busy mark goes on the window the hourglass was set over, so a
   * dialog opened above it does not look busy; with no such window still
   * running, on the active one. */
  const DialogImpl *busy = nullptr;
  if (CursorIsWait() && !l.stack.empty()) {
    busy = l.stack.back();
    for (const DialogImpl *d : l.stack)
      if (d->hwnd && d->hwnd == CursorWindow()) busy = d;
  }
  int cc, cr;
  DrawStack(l.grid, l.stack, busy, &cc, &cr);
  if (l.term) l.term->Present(l.grid, cc, cr);
}

void Beep() {
  Layer &l = TheLayer();
  ++l.beeps;
  if (l.term) l.term->Beep();
}

Dialog *ActiveDialog() {
  Layer &l = TheLayer();
  return l.stack.empty() ? nullptr : l.stack.back()->owner;
}

}  // namespace ui
