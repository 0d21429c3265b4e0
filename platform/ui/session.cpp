/*
 * This file contains the event loop: the modal loop of a dialog with its
 * rounds, the handling of one input event (a resize lays every open dialog
 * out again), the wait on the terminal and the message sockets, the rounds
 * after the terminal's input is gone, and the headless give-up rule.
 */
#include "session.h"

#include <errno.h>
#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "events.h"
#include "keys.h"
#include "watch.h"
#include "win/dialog.h"
#include "win/msgbox.h"

namespace ui {

namespace {
/* Virtual-time timer rounds without input before a headless loop gives up. */
constexpr int kMaxIdleTimerRounds = 1000;
/* Rounds in a row the terminal may be readable yet give nothing before its
 * input counts as gone (an end of file stays readable for ever). */
constexpr int kMaxEmptyReads = 3;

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
  if (ev.type == InputEvent::Resize ||
      (ev.type == InputEvent::Key && ev.key == VK_RESIZE)) {
    int c = ev.col, r = ev.row;
    if (ev.type == InputEvent::Key) {
      if (!l.term) return;
      l.term->Size(&c, &r);
    }
    ResizeScreen(c, r);
    if (l.term) l.term->ForceRedraw();
    return;
  }
  if (l.stack.empty()) return;
  DialogImpl *d = l.stack.back();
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
  bool programEnded = false;
  for (int fd : WatchFds(programEnded)) fds.push_back(pollfd{fd, POLLIN, 0});
  if (fds.empty()) {
    if (ms > 0 && !programEnded) {
      timespec ts{static_cast<time_t>(ms / 1000),
                  static_cast<long>(ms % 1000) * 1000000};
      nanosleep(&ts, nullptr);
    }
    return programEnded;
  }
  int timeout =
      ms < 0 ? -1 : static_cast<int>(std::min<long long>(ms, 1 << 30));
  if (programEnded) timeout = 0; /* the end is the news; nothing to wait for */
  int n = poll(fds.data(), fds.size(), timeout);
  if (n < 0 && errno == EINTR && l.term) {
    l.term->Read(l.input); /* a resize arrives as a key after the signal */
    return !l.input.empty();
  }
  if (n <= 0) return programEnded;
  bool any = programEnded;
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
  EndAllRunning(-1);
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

}  // namespace ui
