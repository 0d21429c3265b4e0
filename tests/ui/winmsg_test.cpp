// Tests of window messages: registered numbers agree across processes, and
// FindWindow, SendMessage, PostMessage and the show-state calls reach a
// window of another process (a forked child running a headless dialog).
#include "win/winmsg.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <filesystem>
#include <fstream>
#include <vector>

#include "uitest.h"
#include "unix/msgsock.h"
#include "win/msgbox.h"

namespace {

using namespace ui;

// Counted by Peer in forwards, so the exit code can show how often this message reached OnMessage.
constexpr UINT kBringForward = 0x1400;
const ControlDef kControls[] = {
    {IDOK, Ctl::Button, "OK", 0, 0, 40, 8, S_DEFAULT}};
const DialogDef kPeerDef{"Peer Window", 160, 40, kControls, 0, "PeerClass"};

long long Ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

/* The child's window: answers sends with wParam + lParam, ends on the
 * registered "wm_Test" with an exit code that tells what it saw. */
class Peer : public Dialog {
 public:
  // Registers the name in the child itself, after the fork. The parent later posts the number it
  // got from its own call, so the peer ends only if both agree.
  Peer() : Dialog(kPeerDef), test_(RegisterWindowMessage("wm_Test")) {}
  LRESULT OnMessage(UINT msg, WPARAM w, LPARAM l) override {
    // The sum proves that both arguments crossed over and the result came back: 20 and 3 give 23.
    if (msg == WM_USER + 1) return static_cast<LRESULT>(w) + l;
    if (msg == kBringForward) ++forwards;
    // Packs three facts into one exit code: wParam in the units, 10 if the peer has beeped, 100
    // for each forward counted. wParam must stay below 10 to remain readable, and the total below
    // 256, because an exit status keeps eight bits.
    if (msg == test_)
      EndDialog(static_cast<int>(w) + (BeepCount() > 0 ? 10 : 0) +
                forwards * 100);
    return DefMessage(msg, w, l);
  }
  int forwards = 0;

 private:
  UINT test_;
};

/* Runs a peer window in a child process; returns its pid. */
pid_t StartPeer(int stallMs = 0) {
  // The parent returns at once, with -1 if the fork failed. The child never returns from this
  // function, or it would go on to run the rest of the tests as a second test program.
  pid_t pid = fork();
  if (pid != 0) return pid;
  // The fork copied the parent's input hook and pending input; both are dropped so that steps
  // meant for the parent do not drive the peer.
  SetInputHook(nullptr);
  ClearInput();
  SetIdleTimeout(5000);
  Peer p;
  int rc = p.RunModal();
  // p is still in scope here, so its destructor has not run while the process sleeps outside its
  // message loop.
  if (stallMs) usleep(stallMs * 1000);
  // A negative result would wrap in the eight-bit status (-1 would read as 255), so it is mapped
  // to 250.
  _exit(rc < 0 ? 250 : rc);
}

HWND WaitForWindow(const char *cls, const char *title) {
  // The child opens its window at an unknown moment after the fork, so this polls every 10 ms for
  // up to 5 seconds. Callers must check for null.
  for (long long end = Ms() + 5000; Ms() < end; usleep(10000))
    if (HWND h = FindWindow(cls, title)) return h;
  return nullptr;
}

// Returns the exit code, -1 if a signal ended the child, or -2 if it was still running after 10
// seconds. In the last case it is killed and then reaped with a blocking wait, so no zombie is
// left.
int WaitExit(pid_t pid) {
  int status = 0;
  for (long long end = Ms() + 10000; Ms() < end; usleep(10000))
    if (waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -2;
}

/* Writes requests that are not ours to a peer's socket: a short one, one
 * with a wrong magic number, and one of an unknown operation. */
void SendGarbage(pid_t pid) {
  // The environment variable must be set, since a std::string cannot be built from null.
  std::string path = std::string(getenv("KOLVMAN_RUNDIR")) + "/" +
                     std::to_string(pid) + ".sock";
  unsigned char good[32];
  // Properly encoded, so it passes the magic check and the operation 99 is what the peer has to
  // refuse.
  kolv::MsgRequest req{99, 1, 0, 0, 0};
  kolv::EncodeRequest(req, good);
  unsigned char bad[32] = {1, 2, 3};
  const std::pair<const unsigned char *, size_t> sends[] = {
      {bad, 5}, {bad, 32}, {good, 32}};
  // Every item gets its own connection, closed without waiting for a reply. A failed ASSERT leaves
  // just this helper, not the calling test.
  for (auto [data, len] : sends) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    ASSERT_EQ(write(fd, data, len), static_cast<ssize_t>(len));
    close(fd);
  }
}

TEST(WireForm, RequestsRoundTripAndForeignOnesAreRefused) {
  // The wParam needs more than 32 bits and the lParam is negative, so truncation or a lost sign
  // would show.
  kolv::MsgRequest in{kolv::kOpSend, 7, 0xC123, 0xFFFFFFFFFFull, -5}, out;
  unsigned char buf[32];
  kolv::EncodeRequest(in, buf);
  ASSERT_TRUE(kolv::DecodeRequest(buf, &out));
  EXPECT_EQ(out.op, in.op);
  EXPECT_EQ(out.window, 7u);
  EXPECT_EQ(out.msg, 0xC123u);
  EXPECT_EQ(out.wparam, 0xFFFFFFFFFFull);
  EXPECT_EQ(out.lparam, -5);
  // One flipped bit in the first byte must be enough for the decoder to refuse the request.
  buf[0] ^= 1;
  EXPECT_FALSE(kolv::DecodeRequest(buf, &out));
}

class WinMsgTest : public uitest::LayerTest {};

TEST_F(WinMsgTest, RegisteredNumbersAgreeAcrossProcesses) {
  UINT here = RegisterWindowMessage("wm_CloseNow");
  EXPECT_GE(here, 0xC000u);
  EXPECT_LE(here, 0xFFFFu);
  // Names are compared without regard to case, and an empty or null name gives 0, which lies
  // outside the registered range.
  EXPECT_EQ(RegisterWindowMessage("WM_CLOSENOW"), here);
  EXPECT_NE(RegisterWindowMessage("wm_Other"), here);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
  EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
  // A pipe carries the child's number because values from 0xC000 up do not fit in an exit status.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    UINT there = RegisterWindowMessage("wm_CloseNow");
    (void)!write(fds[1], &there, sizeof there);
    _exit(0);
  }
  UINT there = 0;
  // Blocks until the child has written, so no other synchronisation is needed.
  ASSERT_EQ(read(fds[0], &there, sizeof there),
            static_cast<ssize_t>(sizeof there));
  EXPECT_EQ(there, here);
  WaitExit(pid);
  close(fds[0]);
  close(fds[1]);
}

TEST_F(WinMsgTest, FindSendPostAndShowStateAcrossProcesses) {
  pid_t pid = StartPeer();
  HWND h = WaitForWindow(nullptr, "Peer Window");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(FindWindow("PeerClass", nullptr), h);
  EXPECT_EQ(FindWindow("PeerClass", "Peer Window"), h);
  EXPECT_EQ(FindWindow("OtherClass", "Peer Window"), nullptr);
  EXPECT_EQ(FindWindow(nullptr, "peer window"),
            nullptr);  // titles match exactly
  EXPECT_TRUE(IsWindow(h));
  // Room for five characters and the terminator, so "Peer Window" is cut to "Peer " and the
  // returned length is 5.
  char title[6];
  EXPECT_EQ(GetWindowText(h, title, sizeof title), 5);
  EXPECT_STREQ(title, "Peer ");

  EXPECT_EQ(SendMessage(h, WM_USER + 1, 2, 3), 5);
  SendGarbage(pid);
  EXPECT_EQ(SendMessage(h, WM_USER + 1, 20, 3), 23)
      << "garbage is dropped, the peer goes on";
  EXPECT_FALSE(IsIconic(h));
  ShowWindow(h, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(h));
  ShowWindow(h, SW_SHOWNORMAL);
  EXPECT_FALSE(IsIconic(h));
  EXPECT_TRUE(BringWindowToTop(h));  // the peer redraws and rings
  EXPECT_EQ(SendMessage(h, kBringForward, 0, 0), 0);
  EXPECT_TRUE(PostMessage(h, RegisterWindowMessage("wm_Test"), 7, 0));
  // 117 means wParam 7 arrived, the peer beeped, and exactly one forward was counted over the two
  // calls above.
  EXPECT_EQ(WaitExit(pid), 7 + 10 + 100);

  // The ended program's window is gone, and so are its files.
  EXPECT_EQ(FindWindow(nullptr, "Peer Window"), nullptr);
  // h is now stale: posting reports failure and sending gives 0, the same value a handler may
  // return.
  EXPECT_FALSE(PostMessage(h, WM_CLOSE, 0, 0));
  EXPECT_EQ(SendMessage(h, WM_USER + 1, 2, 3), 0);
  std::error_code ec;
  // With an error code, is_empty returns false on failure, so a missing directory fails the test
  // too.
  EXPECT_TRUE(std::filesystem::is_empty(home_ + "/run", ec));
}

TEST_F(WinMsgTest, WindowsOfThisProcessAreFoundWhileTheyRun) {
  Peer p;
  HWND found = nullptr;
  LRESULT sent = 0;
  // The step is set up before RunModal and runs inside its loop, so the send goes to a window
  // whose own thread is making the call and must be answered without waiting for that loop.
  Step([&] {
    found = FindWindow("PeerClass", "Peer Window");
    sent = SendMessage(found, WM_USER + 1, 40, 2);
    PostMessage(found, WM_CLOSE, 0, 0);  // the default handler closes it
  });
  EXPECT_EQ(p.RunModal(), IDCANCEL);
  EXPECT_EQ(found, p.Hwnd());
  EXPECT_EQ(sent, 42);
  // p still exists, but a dialog that has finished running is no longer found.
  EXPECT_EQ(FindWindow("PeerClass", nullptr), nullptr);
}

TEST_F(WinMsgTest, EntriesOfEndedProgramsAreIgnoredAndRemoved) {
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  // Once reaped, the pid names no process, which makes the files written below leftovers.
  WaitExit(gone);
  std::filesystem::create_directories(home_ + "/run");
  std::filesystem::permissions(home_ + "/run",
                               std::filesystem::perms::owner_all);
  std::string base = home_ + "/run/" + std::to_string(gone);
  std::ofstream(base + ".win") << "W\t1\tGhostClass\tGhost\n";
  std::ofstream(base + ".sock") << "";
  // A live process whose socket does not answer counts as ended too.
  std::string self = home_ + "/run/1";
  std::ofstream(self + ".win") << "W\t1\tGhostClass\tGhost\n";
  // This one lookup must both skip the stale entries and delete their files.
  EXPECT_EQ(FindWindow("GhostClass", nullptr), nullptr);
  EXPECT_FALSE(std::filesystem::exists(base + ".win"));
  EXPECT_FALSE(std::filesystem::exists(base + ".sock"));
  EXPECT_FALSE(std::filesystem::exists(self + ".win"));
}

TEST_F(WinMsgTest, SendToAProgramThatDoesNotAnswerTimesOut) {
  pid_t pid = StartPeer(3000);
  HWND h = WaitForWindow("PeerClass", nullptr);
  ASSERT_NE(h, nullptr);
  // Make the peer stop serving: it ends its loop and sleeps with its
  // socket still open.
  ASSERT_TRUE(PostMessage(h, RegisterWindowMessage("wm_Test"), 1, 0));
  // Gives the peer time to take the message and leave its loop, so the send below meets a process
  // that no longer serves.
  usleep(200000);
  SetSendMessageTimeout(300);
  long long start = Ms();
  EXPECT_EQ(SendMessage(h, WM_USER + 1, 2, 3), 0);
  // The limit lies below the peer's 3000 ms sleep, so a send that waited for the peer to exit
  // would fail here.
  EXPECT_LT(Ms() - start, 2000);
  // The timeout is shared by the whole process and would otherwise stay at 300 ms for later tests.
  SetSendMessageTimeout(5000);
  kill(pid, SIGKILL);
  WaitExit(pid);
}

TEST_F(WinMsgTest, AProgramThatAcceptsNoConnectionsBlocksNobody) {
  // A live program whose socket's queue is full (it is stopped or busy and
  // accepts nothing): it is still found, and calls to it give up in time.
  pid_t sleeper = fork();
  if (sleeper == 0) {
    pause();
    _exit(0);
  }
  std::filesystem::create_directories(home_ + "/run");
  std::filesystem::permissions(home_ + "/run",
                               std::filesystem::perms::owner_all);
  std::string base = home_ + "/run/" + std::to_string(sleeper);
  // The test process owns this listening socket, while the sleeper lends just its live pid to the
  // file name. Nothing ever calls accept.
  int srv = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  strncpy(addr.sun_path, (base + ".sock").c_str(), sizeof addr.sun_path - 1);
  ASSERT_EQ(bind(srv, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(srv, 0), 0);
  std::ofstream(base + ".win") << "W\t1\tBusyClass\tBusy\n";
  std::vector<int> queued;
  // Fills the queue until a connect is refused. The sockets are non-blocking so that the test does
  // not hang here itself, and they stay open in queued to keep the queue full.
  for (int i = 0; i < 4; ++i) {
    int c = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (connect(c, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
      close(c);
      break;
    }
    queued.push_back(c);
  }
  // The calls run in their own process, so one that blocks forever is killed by WaitExit instead
  // of hanging the test, and the short timeout stays in that child.
  pid_t caller = fork();
  if (caller == 0) {
    SetSendMessageTimeout(300);
    HWND h = FindWindow("BusyClass", nullptr);
    // One bit per expectation: 1 for window found, 2 for send returned 0, 4 for post failed. The
    // sum 7 means all three held; 5 would mean the send returned something else.
    int rc = h ? 1 : 0;
    rc |= SendMessage(h, WM_USER + 1, 2, 3) == 0 ? 2 : 0;
    rc |= !PostMessage(h, WM_USER + 1, 0, 0) ? 4 : 0;
    _exit(rc);
  }
  long long start = Ms();
  EXPECT_EQ(WaitExit(caller), 7);
  EXPECT_LT(Ms() - start, 5000);
  EXPECT_TRUE(std::filesystem::exists(base + ".win"))
      << "a busy program's entry is kept";
  for (int c : queued) close(c);
  close(srv);
  kill(sleeper, SIGKILL);
  WaitExit(sleeper);
}

TEST_F(WinMsgTest, PeekMessageHandsBackMessagesNoDialogTakes) {
  Dialog d(kPeerDef);  // not running: its messages wait for a poller
  ASSERT_TRUE(PostMessage(d.Hwnd(), WM_USER + 5, 1, 2));
  MSG m{};
  // PM_NOREMOVE leaves the message queued, so the next call must return the same one. After
  // PM_REMOVE the queue is empty and a further call returns false.
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 5));
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.hwnd, d.Hwnd());
  EXPECT_EQ(m.wParam, 1u);
  EXPECT_EQ(m.lParam, 2);
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(PostMessage(nullptr, WM_CLOSE, 0, 0));
}

}  // namespace
