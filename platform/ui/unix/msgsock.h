/*
 * This header defines the Unix side of window messages: one Unix domain
 * socket per program that owns top-level windows, "<pid>.sock" in the
 * runtime directory, with "<pid>.win" beside it naming the windows (one
 * line "W<TAB>id<TAB>class<TAB>title" each). A request is one connection:
 * the 32-byte request, then (for everything but a post) the 16-byte reply.
 * Only integers travel. Connections from other users are refused. No
 * Windows types here.
 *
 * Request: magic u32 @0, op u32 @4, window id u32 @8, message u32 @12,
 * wParam u64 @16, lParam i64 @24. Reply: magic u32 @0, status u32 @4
 * (0 ok, 1 no such window), result i64 @8. Little-endian.
 */
#ifndef KOLV_UI_UNIX_MSGSOCK_H
#define KOLV_UI_UNIX_MSGSOCK_H

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kolv {

enum MsgOp : uint32_t {
  kOpPost = 1,
  kOpSend = 2,
  kOpIsIconic = 3,
  kOpShow = 4,
  kOpToTop = 5,
};

struct MsgRequest {
  uint32_t op = 0, window = 0, msg = 0;
  uint64_t wparam = 0;
  int64_t lparam = 0;
};

struct MsgReply {
  uint32_t status = 0;
  int64_t result = 0;
};

struct WinEntry {
  uint32_t id;
  std::string cls, title;
};

struct Peer {
  pid_t pid;
  std::string socketPath;
  std::vector<WinEntry> windows;
};

/* The program's own server: Open makes the socket (and removes a stale
 * one of the same name); Publish rewrites the window list (atomically);
 * Close removes both files. fd is -1 while closed. */
class MsgServer {
 public:
  ~MsgServer() { Close(); }
  bool Open(const std::string &dir);
  bool Publish(const std::vector<WinEntry> &windows);
  void Close();
  int fd() const { return fd_; }
  /* Accepts one pending connection from this user; -1 when none. */
  int Accept();

 private:
  int fd_ = -1;
  std::string sock_, meta_;
};

/* Reads a request from a connection within timeoutMs; writes a reply. */
bool ReadRequest(int conn, MsgRequest *req, int timeoutMs);
bool WriteReply(int conn, const MsgReply &reply);

/* Sends a request to a peer's socket; when reply is non-null waits for it
 * at most timeoutMs. False when the peer cannot be reached or does not
 * answer in time. */
bool CallPeer(const std::string &socketPath, const MsgRequest &req,
              MsgReply *reply, int timeoutMs);

/* Running programs of this user in dir, other than this one; entries of
 * ended programs are removed. */
std::vector<Peer> ScanPeers(const std::string &dir);

/* Removes this program's socket and list; safe in a signal handler. */
void RemoveOwnFilesNow();

/* Encoding of the wire forms (exposed for tests). */
void EncodeRequest(const MsgRequest &r, unsigned char out[32]);
bool DecodeRequest(const unsigned char in[32], MsgRequest *r);

}  // namespace kolv

#endif /* KOLV_UI_UNIX_MSGSOCK_H */
