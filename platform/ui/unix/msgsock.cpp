/*
 * This file contains the message sockets: the program's own server socket
 * and window list, requests to other programs, the scan of the runtime
 * directory (removing entries of programs that have ended), and the wire
 * encoding.
 */
#include "msgsock.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

namespace kolv {

namespace {

// Leads both requests and replies. Put32 sends the low byte first, so it travels as 31 4D 57 4B.
constexpr uint32_t kMagic = 0x4B574D31; /* "KWM1" */
constexpr size_t kRequestSize = 32;
constexpr size_t kReplySize = 16;
// Limits each request or reply write, and also the connect of a call that wants no reply.
constexpr int kPostTimeoutMs = 1000;

/* Paths of the own files for the signal-safe removal. */
char g_ownSock[sizeof(sockaddr_un::sun_path)];
// An empty string in either array means there is nothing to remove: Open fills both only once the
// socket listens, and Close clears them.
char g_ownMeta[sizeof(sockaddr_un::sun_path) + 8];

void Put32(unsigned char *p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void Put64(unsigned char *p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
uint32_t Get32(const unsigned char *p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}
uint64_t Get64(const unsigned char *p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

bool FillAddr(const std::string &path, sockaddr_un *addr) {
  memset(addr, 0, sizeof *addr);
  addr->sun_family = AF_UNIX;
  // A path as long as sun_path is refused too, since the terminating zero needs the last byte.
  if (path.size() >= sizeof addr->sun_path) return false;
  memcpy(addr->sun_path, path.c_str(), path.size() + 1);
  return true;
}

// The monotonic clock keeps deadlines right when the system time is changed.
long long Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

/* Reads or writes exactly n bytes before the deadline. */
bool Transfer(int fd, unsigned char *buf, size_t n, long long deadline,
              bool write) {
  size_t done = 0;
  while (done < n) {
    // Each wait gets only what is left of the one deadline, so a peer that sends a byte at a time
    // cannot stretch the transfer.
    long long left = deadline - Now();
    if (left <= 0) return false;
    pollfd p{fd, static_cast<short>(write ? POLLOUT : POLLIN), 0};
    int r = poll(&p, 1, static_cast<int>(left));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE would
    // end the program.
    ssize_t k = write ? send(fd, buf + done, n - done, MSG_NOSIGNAL)
                      : recv(fd, buf + done, n - done, 0);
    if (k < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // Zero from recv means the peer closed early, so a partial message counts as failure.
    if (k <= 0) return false;
    done += static_cast<size_t>(k);
  }
  return true;
}

/* Connects before the deadline. A blocking connect would wait for as long
 * as a stopped or busy peer leaves its queue full; here a full queue is
 * retried until the deadline and then reported with *busy. */
int ConnectTo(const std::string &path, long long deadline,
              bool *busy = nullptr) {
  if (busy) *busy = false;
  sockaddr_un addr;
  if (!FillAddr(path, &addr)) return -1;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  for (;;) {
    if (connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0)
      return fd;
    if (errno == EINTR) continue;
    // For a non-blocking Unix socket, EAGAIN means the peer's queue is full. The deadline is
    // tested after the attempt, so even a deadline of 0 gives one try.
    if (errno != EAGAIN || Now() >= deadline) break;
    timespec pause{0, 5 * 1000000};
    nanosleep(&pause, nullptr);
  }
  // errno must be read before close, which may overwrite it.
  if (busy) *busy = errno == EAGAIN;
  close(fd);
  return -1;
}

/* "W\tid\tclass\ttitle" lines of a window list. */
std::vector<WinEntry> ParseList(const std::string &path) {
  std::vector<WinEntry> out;
  FILE *f = fopen(path.c_str(), "r");
  if (!f) return out;
  char line[1024];
  while (fgets(line, sizeof line, f)) {
    line[strcspn(line, "\n")] = 0;
    if (line[0] != 'W' || line[1] != '\t') continue;
    char *id = line + 2, *cls = strchr(id, '\t');
    if (!cls) continue;
    *cls++ = 0;
    // Only the first two tabs after the W split the line: id 7, class Main and title Notes come
    // from "W\t7\tMain\tNotes". The pieces point into line and are copied into the entry before
    // the next read.
    char *title = strchr(cls, '\t');
    if (!title) continue;
    *title++ = 0;
    out.push_back(
        WinEntry{static_cast<uint32_t>(strtoul(id, nullptr, 10)), cls, title});
  }
  fclose(f);
  return out;
}

/* A text for one field of the list: no tab or line break in it. */
std::string Field(const std::string &s) {
  std::string out = s;
  for (char &c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return out;
}

// Only ESRCH proves that the process is gone; a refusal with EPERM means that it exists.
bool PidGone(pid_t pid) {
  return kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

void EncodeRequest(const MsgRequest &r, unsigned char out[32]) {
  Put32(out + 0, kMagic);
  Put32(out + 4, r.op);
  Put32(out + 8, r.window);
  Put32(out + 12, r.msg);
  Put64(out + 16, r.wparam);
  // The cast keeps the bits of a negative value: -1 travels as eight FF bytes, and DecodeRequest
  // casts it back to -1.
  Put64(out + 24, static_cast<uint64_t>(r.lparam));
}

bool DecodeRequest(const unsigned char in[32], MsgRequest *r) {
  if (Get32(in) != kMagic) return false;
  r->op = Get32(in + 4);
  r->window = Get32(in + 8);
  r->msg = Get32(in + 12);
  r->wparam = Get64(in + 16);
  r->lparam = static_cast<int64_t>(Get64(in + 24));
  return true;
}

bool MsgServer::Open(const std::string &dir) {
  if (fd_ >= 0) return true;
  std::string pid = std::to_string(static_cast<long>(getpid()));
  sock_ = dir + "/" + pid + ".sock";
  meta_ = dir + "/" + pid + ".win";
  sockaddr_un addr;
  if (!FillAddr(sock_, &addr) || meta_.size() >= sizeof g_ownMeta) return false;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  // bind fails if the name exists, as when a program that had the same pid left its socket behind.
  unlink(sock_.c_str());
  // The umask makes bind create the socket file without access for group or others. It is
  // process-wide, so it is put back at once, before the result is tested.
  mode_t old = umask(077);
  int rc = bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr);
  umask(old);
  if (rc != 0 || listen(fd, 16) != 0) {
    close(fd);
    return false;
  }
  // Set only on success; Publish, Accept and Close take -1 as not open.
  fd_ = fd;
  memcpy(g_ownSock, sock_.c_str(), sock_.size() + 1);
  memcpy(g_ownMeta, meta_.c_str(), meta_.size() + 1);
  return true;
}

bool MsgServer::Publish(const std::vector<WinEntry> &windows) {
  if (fd_ < 0) return false;
  // Readers see the old list or the new one, never half of one, because rename replaces the file
  // in one step. ScanPeers passes over the temporary name, as it does not end in ".win".
  std::string tmp = meta_ + ".tmp";
  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::string text;
  for (const WinEntry &w : windows)
    text += "W\t" + std::to_string(w.id) + "\t" + Field(w.cls) + "\t" +
            Field(w.title) + "\n";
  bool ok =
      write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // close stands first so that it runs even after a failed write.
  ok = close(fd) == 0 && ok;
  if (!ok || rename(tmp.c_str(), meta_.c_str()) != 0) {
    unlink(tmp.c_str());
    return false;
  }
  return true;
}

void MsgServer::Close() {
  if (fd_ < 0) return;
  // The list goes first because ScanPeers finds programs by it. The global paths are cleared last,
  // so a fatal signal in between still removes both files.
  unlink(meta_.c_str());
  unlink(sock_.c_str());
  close(fd_);
  fd_ = -1;
  g_ownSock[0] = g_ownMeta[0] = 0;
}

int MsgServer::Accept() {
  if (fd_ < 0) return -1;
  // Refused connections are skipped within the call, so one of them does not hide an acceptable
  // one queued behind it. The listening socket is non-blocking, so an empty queue gives -1 at
  // once.
  for (;;) {
    int c = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) return -1;
    ucred cred{};
    socklen_t len = sizeof cred;
    // The user id comes from the kernel, not from anything the peer sends.
    if (getsockopt(c, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 &&
        cred.uid == geteuid())
      return c;
    close(c); /* another user's program: refused */
  }
}

// timeoutMs covers the whole request, not each read. The connection stays open, on failure too;
// closing it is left to the caller.
bool ReadRequest(int conn, MsgRequest *req, int timeoutMs) {
  unsigned char buf[kRequestSize];
  return Transfer(conn, buf, sizeof buf, Now() + timeoutMs, false) &&
         DecodeRequest(buf, req);
}

bool WriteReply(int conn, const MsgReply &reply) {
  unsigned char buf[kReplySize];
  Put32(buf, kMagic);
  Put32(buf + 4, reply.status);
  Put64(buf + 8, static_cast<uint64_t>(reply.result));
  return Transfer(conn, buf, sizeof buf, Now() + kPostTimeoutMs, true);
}

bool CallPeer(const std::string &socketPath, const MsgRequest &req,
              MsgReply *reply, int timeoutMs) {
  // Without a reply, timeoutMs is not used. With one, connecting and waiting for the answer share
  // this deadline: of 5000 ms, a connect that took 2000 leaves at most 3000.
  long long deadline = Now() + (reply ? timeoutMs : kPostTimeoutMs);
  int fd = ConnectTo(socketPath, deadline);
  if (fd < 0) return false;
  unsigned char buf[kRequestSize];
  EncodeRequest(req, buf);
  bool ok = Transfer(fd, buf, sizeof buf, Now() + kPostTimeoutMs, true);
  if (ok && reply) {
    unsigned char in[kReplySize];
    ok = Transfer(fd, in, sizeof in, deadline, false) && Get32(in) == kMagic;
    if (ok) {
      reply->status = Get32(in + 4);
      reply->result = static_cast<int64_t>(Get64(in + 8));
    }
  }
  close(fd);
  return ok;
}

std::vector<Peer> ScanPeers(const std::string &dir) {
  std::vector<Peer> peers;
  DIR *d = opendir(dir.c_str());
  if (!d) return peers;
  pid_t self = getpid();
  while (dirent *e = readdir(d)) {
    std::string name = e->d_name;
    size_t dot = name.find(".win");
    // Accepts digits followed by ".win" and nothing more: in "1234.win" the dot is at 4, and 4 + 4
    // is the length 8. "1234.win.tmp" and ".win" fail.
    if (dot == std::string::npos || dot == 0 || dot + 4 != name.size() ||
        name.find_first_not_of("0123456789") != dot)
      continue;
    pid_t pid = static_cast<pid_t>(strtol(name.c_str(), nullptr, 10));
    if (pid == self) continue;
    std::string meta = dir + "/" + name,
                sock = dir + "/" + name.substr(0, dot) + ".sock";
    bool busy = false;
    // A live pid is not enough, since an unrelated process may have taken over the number, so the
    // socket is tried once as well. A full queue shows that a program still holds the socket, so
    // busy keeps the entry.
    int probe = PidGone(pid) ? -1 : ConnectTo(sock, 0, &busy);
    if (probe < 0 && !busy) {
      unlink(meta.c_str());
      unlink(sock.c_str());
      continue;
    }
    // The probe closes without sending anything, so ReadRequest on the other side meets an end of
    // stream and returns false.
    if (probe >= 0) close(probe);
    peers.push_back(Peer{pid, sock, ParseList(meta)});
  }
  closedir(d);
  return peers;
}

// Runs inside the fatal signal handler, hence only unlink and plain arrays: allocating or touching
// the server's strings there could hang or corrupt the heap.
void RemoveOwnFilesNow() {
  if (g_ownMeta[0]) unlink(g_ownMeta);
  if (g_ownSock[0]) unlink(g_ownSock);
}

}  // namespace kolv
