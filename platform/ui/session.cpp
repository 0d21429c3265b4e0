/*
 * This file contains the running layer: start and stop (terminal or
 * headless), the modal loop with its rounds, the headless input queue and
 * give-up rule, painting and reading the screen, and the bell.
 */
#include "session.h"

#include <errno.h>
#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "draw.h"
#include "events.h"
#include "keys.h"
#include "win/cursor.h"
#include "win/dialog.h"
#include "win/msgbox.h"

namespace ui {

namespace {
/* Virtual-time timer rounds without input before a headless loop gives up. */
constexpr int kMaxIdleTimerRounds = 1000;
/* Rounds in a row the terminal may be readable yet give nothing before its
 * input counts as gone (an end of file stays readable for ever). */
constexpr int kMaxEmptyReads = 3;
}  // namespace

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

/* The system close of the window at the bottom of the stack, the program's
 * top-level window, whatever dialog is open above it; once at a time. */
void CloseTopLevel() {
  Layer &l = TheLayer();
  if (l.stack.empty()) return;
  if (l.closingTop) {
    Beep();
    return;
  }
  l.closingTop = true;
  SystemClose(*l.stack.front());
  l.closingTop = false;
}

void HandleEvent(const InputEvent &ev) {
  Layer &l = TheLayer();
  MarkActive();
  if (l.stack.empty()) return;
  DialogImpl *d = l.stack.back();
  if (ev.type == InputEvent::Key && ev.key == VK_RESIZE) {
    if (l.term) {
      int c = 80, r = 24;
      l.term->Size(&c, &r);
      l.grid.Resize(c, r);
    }
    return;
  }
  if (ev.type == InputEvent::Key && ev.key == kCtrlC) {
    CloseTopLevel();
    return;
  }
  if (d->iconic) {
    d->iconic = false; /* any key restores a minimized window */
    return;
  }
  if (ev.type == InputEvent::Key)
    HandleKey(*d, ev.key);
  else
    HandleClick(*d, ev.col, ev.row, ev.dbl, l.grid.Cols(), l.grid.Rows());
}

/* Waits up to ms (-1: no limit) on the terminal and the message sockets;
 * true when something was served or read. */
bool WaitIo(long long ms) {
  Layer &l = TheLayer();
  std::vector<pollfd> fds;
  if (l.term) {
    if (!l.inputGone) fds.push_back(pollfd{l.term->InputFd(), POLLIN, 0});
    if (int wake = l.term->WakeFd(); wake >= 0)
      fds.push_back(pollfd{wake, POLLIN, 0});
  }
  for (int fd : MessageFds()) fds.push_back(pollfd{fd, POLLIN, 0});
  if (fds.empty()) {
    if (ms > 0) {
      timespec ts{static_cast<time_t>(ms / 1000),
                  static_cast<long>(ms % 1000) * 1000000};
      nanosleep(&ts, nullptr);
    }
    return false;
  }
  int timeout =
      ms < 0 ? -1 : static_cast<int>(std::min<long long>(ms, 1 << 30));
  int n = poll(fds.data(), fds.size(), timeout);
  if (n < 0 && errno == EINTR && l.term) {
    l.term->Read(l.input); /* a resize arrives as a key after the signal */
    return !l.input.empty();
  }
  if (n <= 0) return false;
  bool any = false;
  for (const pollfd &p : fds) {
    if (!(p.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) continue;
    any = true;
    if (l.term && p.fd == l.term->InputFd() && !l.inputGone) {
      if (l.term->Read(l.input))
        l.emptyReads = 0;
      else if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) ||
               ++l.emptyReads >= kMaxEmptyReads)
        l.inputGone = true;
    } else if (l.term && p.fd == l.term->WakeFd()) {
      l.term->Read(l.input);
    } else
      ServeMessageFd(p.fd);
  }
  return any;
}

/* A round that would wait for a key on a terminal whose input is gone:
 * the top-level window's close request first (its close query runs); a
 * message box then takes its default button; any other dialog still
 * waiting ends the program. */
void InputGoneRound() {
  Layer &l = TheLayer();
  if (!l.goneClosed) {
    l.goneClosed = true;
    CloseTopLevel();
    return;
  }
  DialogImpl *d = l.stack.empty() ? nullptr : l.stack.back();
  if (d && d->internal && d->owner) {
    int b = d->DefaultButton();
    int id = b >= 0 ? d->controls[b].id : IDCANCEL;
    d->owner->OnCommand(id, BN_CLICKED);
    if (d->running) EndFrom(d, id);
    return;
  }
  l.term->Stop();
  fprintf(stderr, "The terminal's input is gone; the program ends.\n");
  exit(EXIT_FAILURE);
}

void GiveUp() {
  Layer &l = TheLayer();
  for (DialogImpl *d : l.stack)
    if (d->running) {
      d->running = false;
      d->result = -1;
    }
}

}  // namespace

bool Step() {
  Layer &l = TheLayer();
  if (DispatchPosted()) return true;
  if (!l.input.empty()) {
    InputEvent ev = l.input.front();
    l.input.pop_front();
    HandleEvent(ev);
    return true;
  }
  if (!l.term && l.hook) {
    long ends = l.endCount;
    l.hook();
    if (!l.input.empty() || DispatchPosted() || l.endCount != ends) return true;
  }
  if (FireTimers(false)) return true;
  long long next = NextTimerDelay();
  if (l.term) {
    if (l.inputGone) {
      InputGoneRound();
      return true;
    }
    WaitIo(next);
    FireTimers(false);
    return true;
  }
  long long left = l.idleTimeoutMs - (NowMs() - l.idleSince);
  if (left > 0) {
    if (WaitIo(next >= 0 ? std::min(left, next) : left)) {
      MarkActive();
      return true;
    }
    return true;
  }
  if (WaitIo(0)) {
    MarkActive();
    return true;
  }
  if (next >= 0 && l.idleTimerRounds < kMaxIdleTimerRounds) {
    ++l.idleTimerRounds;
    FireTimers(true);
    return true;
  }
  GiveUp();
  return false;
}

void EndFrom(DialogImpl *d, int result) {
  Layer &l = TheLayer();
  auto it = std::find(l.stack.begin(), l.stack.end(), d);
  if (it != l.stack.end())
    for (auto above = it + 1; above != l.stack.end(); ++above)
      if ((*above)->running) {
        (*above)->running = false;
        (*above)->result = IDCANCEL;
        ++l.endCount;
      }
  if (d->running) {
    d->running = false;
    d->result = result;
    ++l.endCount;
  }
}

int RunLoop(DialogImpl *d) {
  Layer &l = TheLayer();
  if (!l.running || d->running) return -1;
  d->running = true;
  d->inLoop = true;
  d->result = 0;
  d->openPopup = d->openDrop = -1;
  l.stack.push_back(d);
  if (!d->parent && !d->internal) PublishWindow(d);
  d->FocusFirst();
  d->owner->OnInit();
  /* Opening with the focus on an edit line selects its text, as Tab does. */
  if (d->focus >= 0) d->FocusOn(d->focus);
  while (d->running) {
    Paint();
    if (d->snapshot && d->snapshot->empty()) *d->snapshot = ScreenLines();
    if (d->autoResult) {
      int r = d->autoResult;
      d->autoResult = 0;
      EndFrom(d, r);
      break;
    }
    Step();
  }
  l.stack.erase(std::remove(l.stack.begin(), l.stack.end(), d), l.stack.end());
  UnpublishWindow(d);
  d->inLoop = false;
  int result = d->result;
  if (d->orphaned) delete d;
  if (l.running) Paint();
  return result;
}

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
  GiveUp();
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

void FeedKey(int key) {
  TheLayer().input.push_back(InputEvent{InputEvent::Key, key, 0, 0, false});
}

void FeedKeys(std::initializer_list<int> keys) {
  for (int k : keys) FeedKey(k);
}

void FeedText(const char *text) {
  for (const char *p = text ? text : ""; *p; ++p)
    FeedKey(*p == '\n' || *p == '\r' ? static_cast<int>(VK_RETURN)
                                     : static_cast<unsigned char>(*p));
}

void FeedClick(int col, int row, bool doubleClick) {
  TheLayer().input.push_back(
      InputEvent{InputEvent::Click, 0, col, row, doubleClick});
}

void ClearInput() {
  TheLayer().input.clear();
}
size_t PendingInput() {
  return TheLayer().input.size();
}
void SetInputHook(std::function<void()> hook) {
  TheLayer().hook = std::move(hook);
}
void SetIdleTimeout(int ms) {
  TheLayer().idleTimeoutMs = std::max(0, ms);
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

std::vector<std::string> ScreenLines() {
  Layer &l = TheLayer();
  std::vector<std::string> lines;
  for (int r = 0; r < l.grid.Rows(); ++r) lines.push_back(l.grid.Line(r));
  return lines;
}

std::string ScreenText() {
  std::string s;
  for (const std::string &line : ScreenLines()) s += line + "\n";
  if (!s.empty()) s.pop_back();
  return s;
}

unsigned ScreenAttr(int col, int row) {
  return TheLayer().grid.At(col, row).attr;
}

bool FindOnScreen(const char *text, int *col, int *row) {
  std::vector<std::string> lines = ScreenLines();
  for (size_t r = 0; r < lines.size(); ++r) {
    size_t at = lines[r].find(text ? text : "");
    if (at != std::string::npos) {
      if (col) *col = static_cast<int>(at);
      if (row) *row = static_cast<int>(r);
      return true;
    }
  }
  return false;
}

int ScreenCols() {
  return TheLayer().grid.Cols();
}
int ScreenRows() {
  return TheLayer().grid.Rows();
}
int BeepCount() {
  return TheLayer().beeps;
}

void Beep() {
  Layer &l = TheLayer();
  ++l.beeps;
  if (l.term) l.term->Beep();
}

void PumpEvents(int timeoutMs) {
  Layer &l = TheLayer();
  bool any = false;
  while (DispatchPosted()) any = true;
  while (!l.input.empty()) {
    InputEvent ev = l.input.front();
    l.input.pop_front();
    HandleEvent(ev);
    any = true;
  }
  if (FireTimers(false)) any = true;
  if (!any && l.term && l.inputGone && !l.stack.empty()) {
    InputGoneRound();
    any = true;
  }
  if (!any) {
    long long next = NextTimerDelay();
    long long wait =
        timeoutMs < 0
            ? next
            : (next >= 0 ? std::min<long long>(next, timeoutMs) : timeoutMs);
    if (WaitIo(wait)) {
      while (!l.input.empty()) {
        InputEvent ev = l.input.front();
        l.input.pop_front();
        HandleEvent(ev);
      }
    }
    FireTimers(false);
  }
  Paint();
}

Dialog *ActiveDialog() {
  Layer &l = TheLayer();
  return l.stack.empty() ? nullptr : l.stack.back()->owner;
}

void QueueBoxAnswer(int result) {
  TheLayer().boxAnswers.push_back(result);
}
void ClearBoxAnswers() {
  TheLayer().boxAnswers.clear();
}
const std::vector<ShownBox> &ShownBoxes() {
  return TheLayer().shownBoxes;
}
void ClearShownBoxes() {
  TheLayer().shownBoxes.clear();
}

}  // namespace ui
