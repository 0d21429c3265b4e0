/*
 * This file contains the lending of the terminal: the layer's terminal
 * adapter is put aside behind a stand-in that draws nothing and gives no
 * descriptor to wait on (so the loop never reads the started program's
 * keys), curses leaves the screen (endwin), and an interrupt the program's
 * terminal sends to the whole process group is ignored by the layer (a
 * handler that does nothing: the program still gets the default). Taking
 * the terminal back puts the adapter in place again; its next refresh
 * resumes curses, and the whole screen is redrawn.
 */
#include "term_lend.h"

#include <curses.h>
#include <signal.h>

#include "../layer.h"
#include "win/uihost.h"

namespace ui {

namespace {

class LentTerminal : public Terminal {
 public:
  explicit LentTerminal(std::unique_ptr<Terminal> real)
      : real_(std::move(real)) {
    real_->Size(&cols_, &rows_);
  }
  std::unique_ptr<Terminal> Release() { return std::move(real_); }

  void Size(int *cols, int *rows) override {
    *cols = cols_;
    *rows = rows_;
  }
  void Present(const Grid &, int, int) override {}
  int InputFd() override { return -1; }
  bool Read(std::deque<InputEvent> &) override { return false; }
  void Beep() override {}
  void ForceRedraw() override {}
  void Stop() override { real_->Stop(); }

 private:
  std::unique_ptr<Terminal> real_;
  int cols_ = 80, rows_ = 24;
};

struct sigaction g_savedInt;
bool g_intSaved = false; /* the layer's interrupt handler is put aside */

void IgnoreInterrupt(int) {}

}  // namespace

void LendTerminal() {
  Layer &l = TheLayer();
  if (!l.running || !l.term || dynamic_cast<LentTerminal *>(l.term.get()))
    return;
  l.term = std::make_unique<LentTerminal>(std::move(l.term));
  struct sigaction sa {};
  sa.sa_handler = IgnoreInterrupt;
  sigemptyset(&sa.sa_mask);
  g_intSaved = sigaction(SIGINT, &sa, &g_savedInt) == 0;
  endwin();
  fflush(stdout);
}

void TakeBackTerminal() {
  /* Also after the layer stopped while the terminal was lent. */
  if (g_intSaved) sigaction(SIGINT, &g_savedInt, nullptr);
  g_intSaved = false;
  Layer &l = TheLayer();
  auto *lent = dynamic_cast<LentTerminal *>(l.term.get());
  if (!lent) return;
  l.term = lent->Release();
  l.term->ForceRedraw();
  Paint();
}

bool TerminalLent() {
  return dynamic_cast<LentTerminal *>(TheLayer().term.get()) != nullptr;
}

}  // namespace ui
