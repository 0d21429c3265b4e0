/*
 * This header defines the running state of the dialog layer: the screen
 * grid, the terminal adapter (absent when headless), the stack of running
 * dialogs, the input queue and the message loop that serves keys, window
 * messages of other programs and timers.
 *
 * One round of the loop (Step): posted messages first, then one input
 * event, then due timers, then a wait on the terminal and the message
 * sockets until the next timer is due. When the terminal's input is gone,
 * the round that would wait sends the top-level window its close request
 * once, then answers message boxes with their default buttons, then ends
 * the program (terminal restored). Headless, an empty input queue calls
 * the test's hook, then fires timers at once (virtual time), then gives up
 * (every running dialog ends with -1).
 */
#ifndef KOLV_UI_SESSION_H
#define KOLV_UI_SESSION_H

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "grid.h"
#include "model.h"
#include "win/msgbox.h"
#include "win/uihost.h"

namespace ui {

struct InputEvent {
  enum Type { Key, Click } type = Key;
  int key = 0;
  int col = 0, row = 0;
  bool dbl = false;
};

/* The terminal side: one adapter (unix/term_curses) implements it. */
class Terminal {
 public:
  virtual ~Terminal() = default;
  virtual void Size(int *cols, int *rows) = 0;
  virtual void Present(const Grid &grid, int caretCol, int caretRow) = 0;
  /* The descriptor to wait on for input. */
  virtual int InputFd() = 0;
  /* A descriptor that turns readable when an interrupt signal came in
     * (Read then reports it as Ctrl+C); -1 when there is none. */
  virtual int WakeFd() { return -1; }
  /* Reads every pending event without blocking; true when anything at
     * all came from the terminal (also keys the layer ignores). */
  virtual bool Read(std::deque<InputEvent> &out) = 0;
  virtual void Beep() = 0;
  /* Repaints the whole terminal on the next Present. */
  virtual void ForceRedraw() = 0;
  virtual void Stop() = 0;
};

/* Makes the ncurses adapter; nullptr when the terminal cannot be used. */
std::unique_ptr<Terminal> OpenCursesTerminal();

struct Layer {
  bool running = false;
  Grid grid;
  std::unique_ptr<Terminal> term;
  std::vector<DialogImpl *> stack;
  std::deque<InputEvent> input;
  std::function<void()> hook;
  int idleTimeoutMs = 0;
  long long idleSince = 0;
  int idleTimerRounds = 0;
  long endCount =
      0; /* dialogs ended so far (a hook that ends one is activity) */
  bool closingTop =
      false; /* the top-level window's close query runs (Ctrl+C) */
  /* The terminal's input closed, failed or hung up: it is no longer
     * waited on; the top-level window got its close request once. */
  bool inputGone = false;
  bool goneClosed = false;
  int emptyReads =
      0; /* rounds in a row the input was readable and gave nothing */
  int beeps = 0;
  MessageBoxHandler prevBoxHandler = nullptr;
  std::deque<int> boxAnswers;
  std::vector<ShownBox> shownBoxes;
};

Layer &TheLayer();

/* Runs a dialog's modal loop; see Dialog::RunModal. */
int RunLoop(DialogImpl *d);
/* Ends d and every dialog above it on the stack (those with IDCANCEL). */
void EndFrom(DialogImpl *d, int result);
/* One round of the loop; false when a headless loop gave up. */
bool Step();
/* Milliseconds of a monotonic clock. */
long long NowMs();
/* Notes activity (input or a message) for the headless idle rule. */
void MarkActive();

/* The window that was active when the cursor was last set (cursor.cpp);
 * nullptr when none was. */
HWND CursorWindow();

/* The message box handler installed while the layer runs (msgbox_ui). */
int LayerMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

}  // namespace ui

#endif /* KOLV_UI_SESSION_H */
