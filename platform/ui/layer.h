/*
 * This header defines the state of the running dialog layer: the screen
 * grid, the terminal adapter (absent when headless), the stack of running
 * dialogs, the input queue, the message box answers of a headless run,
 * and the starting, stopping, painting and resizing of it all. The event
 * loop (session.h) and the headless API (headless.cpp) work on this state.
 *
 * Layers of the layer: this state and the dialogs' state (model.h) ->
 * drawing (draw.h) onto the grid -> the terminal adapter, which copies the
 * grid out and reads keys in.
 */
#ifndef KOLV_UI_LAYER_H
#define KOLV_UI_LAYER_H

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
  /* Resize carries the new screen size in col and row. */
  enum Type { Key, Click, Resize } type = Key;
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
  /* Dialogs ended so far (a hook that ends one is activity). */
  long endCount = 0;
  /* The top-level window's close query runs (Ctrl+C). */
  bool closingTop = false;
  /* The terminal's input closed, failed or hung up: it is no longer
   * waited on; the top-level window got its close request once. */
  bool inputGone = false;
  bool goneClosed = false;
  /* Rounds in a row the input was readable and gave nothing. */
  int emptyReads = 0;
  int beeps = 0;
  MessageBoxHandler prevBoxHandler = nullptr;
  std::deque<int> boxAnswers;
  std::vector<ShownBox> shownBoxes;
};

Layer &TheLayer();

/* Milliseconds of a monotonic clock. */
long long NowMs();
/* Notes activity (input or a message) for the headless idle rule. */
void MarkActive();

/* Ends every running dialog with the result, without its handlers. */
void EndAllRunning(int result);

/* The screen takes a new size and every open dialog is laid out again
 * for it (a terminal resize, or a headless one). */
void ResizeScreen(int cols, int rows);

/* The window that was active when the cursor was last set (cursor.cpp);
 * nullptr when none was. */
HWND CursorWindow();

/* The message box handler installed while the layer runs (msgbox_ui). */
int LayerMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

}  // namespace ui

#endif /* KOLV_UI_LAYER_H */
