/*
 * This file contains the window messages of win/winmsg.h: window handles
 * (this program's dialogs and windows of other programs), registered
 * message numbers, FindWindow, SendMessage and PostMessage, the show state
 * calls, PeekMessage for polling programs, and the serving of requests
 * that other programs send to this one's socket.
 */
#include "win/winmsg.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "events.h"
#include "model.h"
#include "layer.h"
#include "unix/msgsock.h"
#include "unix/rundir.h"
#include "win/dialog.h"

namespace ui {

namespace {

constexpr UINT kRegisteredBase = 0xC000;
// Registered numbers run from 0xC000 to 0xFFFF.
constexpr UINT kRegisteredRange = 0x4000;
// Handle values are multiples of this step, starting at the step itself, so 0 is left to mean no
// window.
constexpr uintptr_t kHandleStep = 16;
// Limits how long Serve waits for a connected program to send its request.
constexpr int kRequestReadMs = 1000;

// A used slot is either local, with local set, or remote, with the three fields below set. Code
// tells the two apart by local alone.
struct Handle {
  bool used = false;
  DialogImpl *local = nullptr;
  pid_t pid = 0;       /* remote: the program */
  uint32_t window = 0; /* remote: its window id */
  std::string socket;  /* remote: its socket */
};

struct State {
  std::vector<Handle> handles;
  std::deque<MSG> posted;
  // These are plain pointers, so a dialog has to be taken out with UnpublishWindow before it is
  // destroyed.
  std::vector<DialogImpl *> published;
  kolv::MsgServer server;
  bool cleanupRegistered = false;
  bool dirWarned = false;
  // Applies to each request sent through CallRemote, not only to SendMessage.
  UINT sendTimeoutMs = 5000;
};

State &S() {
  static State *s = new State; /* outlives every static destructor */
  return *s;
}

// Slot 0 becomes 16 and slot 2 becomes 48.
HWND ToHwnd(size_t index) {
  return reinterpret_cast<HWND>((index + 1) * kHandleStep);
}

// Reverses ToHwnd: 48 gives slot 2, while 40 is no multiple of the step and gives null. The
// pointer leads into the handles vector, so it must not be kept across a call that may add a
// handle, as growth moves the slots.
Handle *FromHwnd(HWND h) {
  uintptr_t v = reinterpret_cast<uintptr_t>(h);
  if (v == 0 || v % kHandleStep) return nullptr;
  size_t i = v / kHandleStep - 1;
  return i < S().handles.size() && S().handles[i].used ? &S().handles[i]
                                                       : nullptr;
}

// The lowest free slot is taken again first, so the value of a freed HWND can later name another
// window.
size_t NewHandle() {
  auto &hs = S().handles;
  for (size_t i = 0; i < hs.size(); ++i)
    if (!hs[i].used) {
      hs[i] = Handle{};
      hs[i].used = true;
      return i;
    }
  hs.push_back(Handle{});
  hs.back().used = true;
  return hs.size() - 1;
}

// The id other programs use is the slot number plus one: HWND 48 has id 3. It is read from
// d->hwnd, which therefore must be set before the dialog is published.
uint32_t WindowId(DialogImpl *d) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(d->hwnd) /
                               kHandleStep);
}

bool Dir(std::string *dir) {
  std::string err;
  if (kolv::RuntimeDir(dir, &err)) return true;
  // The folder is asked for again on each call, but its failure is reported only once per run.
  if (!S().dirWarned) {
    fprintf(stderr, "window messages off: %s\n", err.c_str());
    S().dirWarned = true;
  }
  return false;
}

void CleanupAtExit() {
  S().server.Close();
}

// Publishes the whole list anew after each change. The server is open only while at least one
// dialog is published. If the folder or the socket can't be had, the function returns quietly and
// the dialogs go on working inside this program.
void WritePublished() {
  State &s = S();
  if (s.published.empty()) {
    s.server.Close();
    return;
  }
  std::string dir;
  if (!Dir(&dir) || !s.server.Open(dir)) return;
  if (!s.cleanupRegistered) {
    atexit(CleanupAtExit);
    s.cleanupRegistered = true;
  }
  std::vector<kolv::WinEntry> list;
  for (DialogImpl *d : s.published)
    list.push_back(kolv::WinEntry{WindowId(d), d->className, d->caption});
  s.server.Publish(list);
}

HWND RemoteHandle(const kolv::Peer &p, uint32_t window) {
  auto &hs = S().handles;
  // The same remote window gets the same HWND each time, so callers can compare handles and
  // repeated searches don't fill the table.
  for (size_t i = 0; i < hs.size(); ++i)
    if (hs[i].used && !hs[i].local && hs[i].pid == p.pid &&
        hs[i].window == window)
      return ToHwnd(i);
  size_t i = NewHandle();
  hs[i].pid = p.pid;
  hs[i].window = window;
  hs[i].socket = p.socketPath;
  return ToHwnd(i);
}

// A null pattern matches anything. Otherwise the text must be equal, including case.
bool Matches(const char *want, const std::string &have) {
  return !want || have == want;
}

// Both parameters travel as plain numbers: a pointer sent this way does not bring the data it
// points to. reply may be null for kOpPost, which is not answered.
bool CallRemote(const Handle &h, uint32_t op, UINT msg, WPARAM w, LPARAM l,
                kolv::MsgReply *reply) {
  kolv::MsgRequest req{op, h.window, msg, static_cast<uint64_t>(w),
                       static_cast<int64_t>(l)};
  return kolv::CallPeer(h.socket, req, reply,
                        static_cast<int>(S().sendTimeoutMs));
}

// Only published dialogs are searched, so a request from outside can't reach a dialog that has a
// handle but was not published.
DialogImpl *PublishedById(uint32_t id) {
  for (DialogImpl *d : S().published)
    if (WindowId(d) == id) return d;
  return nullptr;
}

// Handles one request; the caller closes conn. A request that can't be read gets no answer. Status
// 1 reports an unknown window or operation, except for kOpPost, whose sender does not wait for a
// reply.
void Serve(int conn) {
  kolv::MsgRequest req;
  if (!kolv::ReadRequest(conn, &req, kRequestReadMs)) return;
  MarkActive();
  DialogImpl *d = PublishedById(req.window);
  kolv::MsgReply reply;
  if (!d) {
    reply.status = 1;
    if (req.op != kolv::kOpPost) kolv::WriteReply(conn, reply);
    return;
  }
  HWND h = d->hwnd;
  switch (req.op) {
    case kolv::kOpPost:
      // The handle is local here, so this only appends to the posted queue and the message is
      // handled later.
      PostMessage(h, req.msg, static_cast<WPARAM>(req.wparam),
                  static_cast<LPARAM>(req.lparam));
      return;
    case kolv::kOpSend:
      reply.result = DeliverLocal(d, req.msg, static_cast<WPARAM>(req.wparam),
                                  static_cast<LPARAM>(req.lparam));
      break;
    case kolv::kOpIsIconic:
      reply.result = IsIconic(h);
      break;
    case kolv::kOpShow:
      reply.result = ShowWindow(h, static_cast<int>(req.wparam));
      break;
    case kolv::kOpToTop:
      reply.result = BringWindowToTop(h);
      break;
    default:
      reply.status = 1;
      break;
  }
  kolv::WriteReply(conn, reply);
}

}  // namespace

// Only makes the handle. Other programs see the dialog after PublishWindow.
HWND NewLocalWindow(DialogImpl *d) {
  size_t i = NewHandle();
  S().handles[i].local = d;
  return ToHwnd(i);
}

// Messages still queued for the window are dropped, because NewHandle may give the same HWND to
// the next window, which would then receive them. Remote and unknown handles are left alone.
void FreeLocalWindow(HWND hwnd) {
  Handle *h = FromHwnd(hwnd);
  if (!h || !h->local) return;
  auto &q = S().posted;
  q.erase(std::remove_if(q.begin(), q.end(),
                         [&](const MSG &m) { return m.hwnd == hwnd; }),
          q.end());
  *h = Handle{};
}

DialogImpl *LocalWindow(HWND hwnd) {
  Handle *h = FromHwnd(hwnd);
  return h ? h->local : nullptr;
}

void PublishWindow(DialogImpl *d) {
  auto &p = S().published;
  // A second call for the same dialog adds no duplicate but still writes the list again.
  if (std::find(p.begin(), p.end(), d) == p.end()) p.push_back(d);
  WritePublished();
}

void UnpublishWindow(DialogImpl *d) {
  auto &p = S().published;
  auto it = std::find(p.begin(), p.end(), d);
  if (it == p.end()) return;
  p.erase(it);
  // Removing the last dialog leaves the list empty, which closes the server.
  WritePublished();
}

// The published entries are built from className and caption at the time of writing, so a change
// to either shows outside only after this call.
void RepublishWindow(DialogImpl *d) {
  auto &p = S().published;
  if (std::find(p.begin(), p.end(), d) != p.end()) WritePublished();
}

LRESULT DeliverLocal(DialogImpl *d, UINT msg, WPARAM w, LPARAM l) {
  return d && d->owner ? d->owner->OnMessage(msg, w, l) : 0;
}

// Delivers at most one message: the oldest whose dialog is running. Messages for other dialogs
// keep their place in the queue.
bool DispatchPosted() {
  auto &q = S().posted;
  for (auto it = q.begin(); it != q.end(); ++it) {
    DialogImpl *d = LocalWindow(it->hwnd);
    if (d && d->running) {
      // The message is copied and removed before delivery, since the handler may post messages or
      // free windows, which changes the queue and makes the iterator invalid.
      MSG m = *it;
      q.erase(it);
      MarkActive();
      DeliverLocal(d, m.message, m.wParam, m.lParam);
      return true;
    }
  }
  return false;
}

std::vector<int> MessageFds() {
  int fd = S().server.fd();
  return fd >= 0 ? std::vector<int>{fd} : std::vector<int>{};
}

void ServeMessageFd(int fd) {
  // The server may have been closed or reopened since the descriptor was collected.
  if (fd != S().server.fd()) return;
  // Takes connections until none is waiting. S().server is looked up each time because a served
  // request may close it.
  for (int conn; (conn = S().server.Accept()) >= 0;) {
    Serve(conn);
    close(conn);
  }
}

}  // namespace ui

using ui::S;

extern "C" {

// The number is computed from the name alone, so separate programs get the same one without
// sharing a table. Letters are raised to upper case first: "a" and "A" both hash to 0xC40BF6CC,
// whose remainder 0x36CC gives 0xF6CC.
UINT RegisterWindowMessage(LPCSTR name) {
  if (!name || !*name) return 0;
  uint32_t h = 2166136261u; /* FNV-1a, 32 bits */
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(name);
       *p; ++p) {
    h ^= static_cast<uint32_t>(std::toupper(*p));
    h *= 16777619u;
  }
  return ui::kRegisteredBase + h % ui::kRegisteredRange;
}

// This program's published dialogs come first, then the windows listed by the others. The first
// match wins.
HWND FindWindow(LPCSTR className, LPCSTR title) {
  for (ui::DialogImpl *d : S().published)
    if (ui::Matches(className, d->className) && ui::Matches(title, d->caption))
      return d->hwnd;
  std::string dir;
  if (!ui::Dir(&dir)) return nullptr;
  for (const kolv::Peer &p : kolv::ScanPeers(dir))
    for (const kolv::WinEntry &w : p.windows)
      if (ui::Matches(className, w.cls) && ui::Matches(title, w.title))
        return ui::RemoteHandle(p, w.id);
  return nullptr;
}

// A local window handles the message before this returns. A remote failure or timeout gives 0, the
// same as a handler that returns 0.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ui::Handle *h = ui::FromHwnd(hwnd);
  if (!h) return 0;
  if (h->local) return ui::DeliverLocal(h->local, msg, wParam, lParam);
  kolv::MsgReply reply;
  if (!ui::CallRemote(*h, kolv::kOpSend, msg, wParam, lParam, &reply) ||
      reply.status != 0)
    return 0;
  return static_cast<LRESULT>(reply.result);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ui::Handle *h = ui::FromHwnd(hwnd);
  if (!h) return FALSE;
  if (h->local) {
    S().posted.push_back(
        MSG{hwnd, msg, wParam, lParam, static_cast<DWORD>(ui::NowMs())});
    return TRUE;
  }
  // No reply is read, so TRUE says that the request was sent, not that the window still exists.
  return ui::CallRemote(*h, kolv::kOpPost, msg, wParam, lParam, nullptr)
             ? TRUE
             : FALSE;
}

BOOL IsWindow(HWND hwnd) {
  ui::Handle *h = ui::FromHwnd(hwnd);
  if (!h) return FALSE;
  if (h->local) return TRUE;
  kolv::MsgReply reply;
  // Borrows the iconic query: status 0 shows that the other program knows the window, and the
  // result is ignored. No answer counts as no window.
  return ui::CallRemote(*h, kolv::kOpIsIconic, 0, 0, 0, &reply) &&
         reply.status == 0;
}

BOOL IsIconic(HWND hwnd) {
  ui::Handle *h = ui::FromHwnd(hwnd);
  if (!h) return FALSE;
  if (h->local) return h->local->iconic ? TRUE : FALSE;
  kolv::MsgReply reply;
  return ui::CallRemote(*h, kolv::kOpIsIconic, 0, 0, 0, &reply) &&
         reply.status == 0 && reply.result != 0;
}

// Returns whether the window was visible before, not whether the call worked. A minimized window
// counts as visible. For a remote window, Serve runs this same function in its program.
BOOL ShowWindow(HWND hwnd, int cmdShow) {
  ui::Handle *h = ui::FromHwnd(hwnd);
  if (!h) return FALSE;
  if (!h->local) {
    kolv::MsgReply reply;
    return ui::CallRemote(*h, kolv::kOpShow, 0, static_cast<WPARAM>(cmdShow), 0,
                          &reply) &&
           reply.result;
  }
  ui::DialogImpl *d = h->local;
  BOOL wasVisible = !d->hidden;
  switch (cmdShow) {
    case SW_HIDE:
      // iconic is kept, so hiding a minimized window does not restore it.
      d->hidden = true;
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
      d->hidden = false;
      d->iconic = true;
      break;
    default:
      d->hidden = false;
      d->iconic = false;
      break;
  }
  ui::Paint();
  return wasVisible;
}

BOOL BringWindowToTop(HWND hwnd) {
  ui::Handle *h = ui::FromHwnd(hwnd);
  if (!h) return FALSE;
  if (!h->local) {
    kolv::MsgReply reply;
    return ui::CallRemote(*h, kolv::kOpToTop, 0, 0, 0, &reply) &&
           reply.status == 0;
  }
  ui::Layer &l = ui::TheLayer();
  // A local window has no stacking order to change here: the screen is redrawn in full and the
  // bell sounds.
  if (l.term) l.term->ForceRedraw();
  ui::Paint();
  ui::Beep();
  return TRUE;
}

int GetWindowText(HWND hwnd, LPSTR buf, int size) {
  if (!buf || size <= 0) return 0;
  buf[0] = 0;
  ui::Handle *h = ui::FromHwnd(hwnd);
  if (!h) return 0;
  std::string title;
  if (h->local) {
    title = h->local->caption;
  } else {
    std::string dir;
    if (!ui::Dir(&dir)) return 0;
    // A remote title comes from the list its program published, so that program need not answer.
    for (const kolv::Peer &p : kolv::ScanPeers(dir))
      if (p.pid == h->pid)
        for (const kolv::WinEntry &w : p.windows)
          if (w.id == h->window) title = w.title;
  }
  // One byte is kept for the ending zero: with size 5, "Hello" is cut to "Hell" and 4 is returned.
  size_t n = std::min(title.size(), static_cast<size_t>(size - 1));
  memcpy(buf, title.data(), n);
  buf[n] = 0;
  return static_cast<int>(n);
}

void SetSendMessageTimeout(UINT ms) {
  S().sendTimeoutMs = ms;
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax,
                 UINT remove) {
  ui::PumpEvents(10);
  auto &q = S().posted;
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (hwnd && it->hwnd != hwnd) continue;
    // Two zeros mean no filter; otherwise both ends of the range are included.
    if ((filterMin || filterMax) &&
        (it->message < filterMin || it->message > filterMax))
      continue;
    if (msg) *msg = *it;
    // Without PM_REMOVE the message stays, and the next call finds it again. Erasing makes the
    // iterator invalid, so the loop is left at once.
    if (remove & PM_REMOVE) q.erase(it);
    return TRUE;
  }
  return FALSE;
}

BOOL TranslateMessage(const MSG *msg) {
  (void)msg;
  return FALSE;
}

// A remote or freed handle has no local dialog, so DeliverLocal gets null and returns 0.
LRESULT DispatchMessage(const MSG *msg) {
  if (!msg) return 0;
  return ui::DeliverLocal(ui::LocalWindow(msg->hwnd), msg->message, msg->wParam,
                          msg->lParam);
}

}  // extern "C"
