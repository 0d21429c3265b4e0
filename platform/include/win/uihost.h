/*
 * This header defines how a program or a test starts and stops the dialog
 * layer of win/dialog.h, and the headless mode in which tests run the same
 * dialogs on a virtual screen: keys and mouse clicks are fed by the test,
 * the screen is read back as text lines, and message boxes are answered by
 * a scripted queue. C++ only.
 *
 * Life of the layer: stopped -> StartTerminal() or StartHeadless() ->
 * running (MessageBox goes through the layer) -> StopLayer() -> stopped.
 * On the terminal the screen is restored on every way out: StopLayer, a
 * normal end (atexit), exit() from anywhere, and the signals TERM, HUP,
 * QUIT, ABRT, SEGV, BUS and FPE. Ctrl+C, and the signal INT while the
 * layer runs, are the system close of the top-level window (its close
 * query runs), as in a windowed program. When standard input closes,
 * fails or hangs up, the top-level window gets that close once, message
 * boxes then take their default buttons, and a program that still waits
 * for keys ends (exit code 1, terminal restored).
 *
 * Headless input: keys wait in a queue. When a dialog needs a key and the
 * queue is empty, the input hook (if any) is called and may feed more; when
 * there is still nothing, due timers fire and window messages are awaited
 * for at most the idle timeout (default 0 ms); then every running dialog
 * ends with result -1, so a test that feeds too few keys ends, never hangs.
 */
#ifndef WIN_UIHOST_H
#define WIN_UIHOST_H

#ifndef __cplusplus
#error "win/uihost.h is a C++ header"
#endif

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "wintypes.h"

namespace ui WINAPI_EXPORT {

/* Starts the layer on the controlling terminal with ncurses. Returns false
 * (and leaves the layer stopped) when standard input or output is not a
 * terminal or the terminal is smaller than 80 x 24, after one line on
 * standard error that says why (the caller need not add its own). */
bool StartTerminal();

/* Starts the layer on a virtual screen of the given size. */
void StartHeadless(int cols = 80, int rows = 24);

/* Stops the layer: restores the terminal and the previous MessageBox
 * handler. Safe to call when stopped. Running dialogs must have ended. */
void StopLayer();

bool LayerRunning();
bool IsHeadless();

/* --- headless input --- */
void FeedKey(int key);
void FeedKeys(std::initializer_list<int> keys);
/* Each character of text as a key ('\t' Tab, '\n' or '\r' Enter). */
void FeedText(const char *text);
/* A mouse click at a screen cell; twice quickly as a double click. */
void FeedClick(int col, int row, bool doubleClick = false);
/* The screen takes a new size when this event's turn comes, as when the
 * terminal is resized: every open dialog is laid out again for it. */
void FeedResize(int cols, int rows);
void ClearInput();
size_t PendingInput();
/* Called whenever a dialog needs input and the queue is empty. */
void SetInputHook(std::function<void()> hook);
/* How long a headless loop with no input waits for window messages and
 * timers before it gives up (milliseconds). */
void SetIdleTimeout(int ms);

/* --- the virtual screen (also the terminal's current picture) --- */
/* Redraws the screen from the running dialogs. */
void Paint();
/* The screen as text lines, trailing blanks removed. Line-drawing
 * characters read as '-', '|' and '+'. */
std::vector<std::string> ScreenLines();
std::string ScreenText(); /* the lines joined with '\n' */
/* Character attributes at a cell (bits below). */
enum : unsigned {
  ATTR_REVERSE = 1,
  ATTR_DIM = 2,
  ATTR_BOLD = 4,
  ATTR_UNDERLINE = 8
};
unsigned ScreenAttr(int col, int row);
/* Column and row of the first occurrence of text on the screen; false when
 * it is not shown. */
bool FindOnScreen(const char *text, int *col, int *row);
int ScreenCols();
int ScreenRows();
/* Bells rung since the layer started. */
int BeepCount();

/* --- message boxes while the layer runs --- */
struct ShownBox {
  std::string text, caption;
  UINT style;
  int result;
  std::vector<std::string> screen; /* the screen while the box was shown */
};
/* Answers for the next boxes, in order; a box with no queued answer is run
 * from the input like any dialog. */
void QueueBoxAnswer(int result);
void ClearBoxAnswers();
/* Every box shown since the layer started (or since ClearShownBoxes). */
const std::vector<ShownBox> &ShownBoxes();
void ClearShownBoxes();

}  // namespace WINAPI_EXPORT

#endif /* WIN_UIHOST_H */
