/*
 * This file contains the DOS-style stdio streams (fopencookie over a file
 * descriptor, with the CR LF translation of text mode) and the atomic file.
 *
 * Positions are file offsets, as DOS gives them in text mode too: after
 * fseek(f, 0, SEEK_END) ftell gives the size on disk, and rewind works.
 * TODO: a text-mode fseek to any other offset, and ftell in the middle of
 * translated text, are not exact once a CR LF lies before the position:
 * stdio counts translated bytes in its buffer. Binary mode is exact.
 */
#include "stream.h"

#include <errno.h>
#include <fcntl.h>
#include <libgen.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

#include "syscalls.h"

namespace kolv {

namespace {

/* Size of the raw read-ahead of a text stream. */
constexpr size_t kRawSize = 4096;

struct Cookie {
  int fd = -1;
  bool text = true;
  bool pendingCR = false;     // a CR read last that may start a CR LF
  size_t rpos = 0, rlen = 0;  // unread raw bytes in raw[rpos, rlen)
  char raw[kRawSize];
};

ssize_t ReadRaw(int fd, char *buf, size_t n) {
  for (;;) {
    ssize_t r = sys().read(fd, buf, n);
    if (r >= 0 || errno != EINTR) return r;
  }
}

bool WriteAll(int fd, const char *buf, size_t n) {
  while (n > 0) {
    ssize_t w = sys().write(fd, buf, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = EIO;
      return false;
    }
    buf += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

ssize_t CookieRead(void *p, char *buf, size_t size) {
  Cookie *c = static_cast<Cookie *>(p);
  if (!c->text) return ReadRaw(c->fd, buf, size);
  size_t out = 0;
  while (out < size) {
    if (c->rpos == c->rlen) {
      if (out > 0) break;
      ssize_t n = ReadRaw(c->fd, c->raw, sizeof c->raw);
      if (n < 0) return -1;
      c->rpos = 0;
      c->rlen = static_cast<size_t>(n);
      if (n == 0) {
        if (c->pendingCR) {  // a CR at the end of the file is a lone CR
          c->pendingCR = false;
          buf[out++] = '\r';
        }
        break;
      }
    }
    char ch = c->raw[c->rpos++];
    if (c->pendingCR) {
      c->pendingCR = false;
      if (ch == '\n') {
        buf[out++] = '\n';
        continue;
      }
      buf[out++] = '\r';
      if (out == size) {
        --c->rpos;  // read ch again next time
        break;
      }
    }
    if (ch == '\r')
      c->pendingCR = true;
    else
      buf[out++] = ch;
  }
  return static_cast<ssize_t>(out);
}

ssize_t CookieWrite(void *p, const char *buf, size_t size) {
  Cookie *c = static_cast<Cookie *>(p);
  if (!c->text)
    return WriteAll(c->fd, buf, size) ? static_cast<ssize_t>(size) : 0;
  char chunk[2 * kRawSize];
  size_t done = 0;
  while (done < size) {
    size_t n = 0, used = 0;
    while (done + used < size && n + 2 <= sizeof chunk) {
      char ch = buf[done + used++];
      if (ch == '\n') chunk[n++] = '\r';
      chunk[n++] = ch;
    }
    if (!WriteAll(c->fd, chunk, n)) return static_cast<ssize_t>(done);
    done += used;
  }
  return static_cast<ssize_t>(done);
}

int CookieSeek(void *p, off64_t *offset, int whence) {
  Cookie *c = static_cast<Cookie *>(p);
  off_t target = static_cast<off_t>(*offset);
  if (whence == SEEK_CUR) {
    // The raw read-ahead is not yet consumed: the caller's position is before it.
    off_t cur = sys().lseek(c->fd, 0, SEEK_CUR);
    if (cur < 0) return -1;
    target +=
        cur - static_cast<off_t>(c->rlen - c->rpos) - (c->pendingCR ? 1 : 0);
    whence = SEEK_SET;
  }
  off_t r = sys().lseek(c->fd, target, whence);
  if (r < 0) return -1;
  c->rpos = c->rlen = 0;
  c->pendingCR = false;
  *offset = r;
  return 0;
}

int CookieClose(void *p) {
  Cookie *c = static_cast<Cookie *>(p);
  int rc = c->fd >= 0 ? sys().close(c->fd) : 0;
  delete c;
  return rc == 0 ? 0 : -1;
}

std::atomic<unsigned> g_tempCounter{0};

}  // namespace

StreamMode ParseStreamMode(const char *mode) {
  StreamMode m;
  if (!mode || !*mode) return m;
  bool plus = false, excl = false;
  for (const char *q = mode + 1; *q; ++q) {
    if (*q == '+')
      plus = true;
    else if (*q == 'x')
      excl = true;
    else if (*q == 'b')
      m.text = false;
    else if (*q == 't')
      m.text = true;
    else if (*q != 'e')
      return m;
  }
  int acc = plus ? O_RDWR : 0;
  switch (mode[0]) {
    case 'r':
      m.openFlags = plus ? O_RDWR : O_RDONLY;
      break;
    case 'w':
      m.openFlags =
          (plus ? acc : O_WRONLY) | O_CREAT | O_TRUNC | (excl ? O_EXCL : 0);
      break;
    case 'a':
      m.openFlags = (plus ? acc : O_WRONLY) | O_CREAT | O_APPEND;
      break;
    default:
      return m;
  }
  m.stdioMode[0] = mode[0];
  m.stdioMode[1] = plus ? '+' : '\0';
  m.valid = true;
  return m;
}

FILE *WrapFd(int fd, const StreamMode &mode) {
  Cookie *c = new (std::nothrow) Cookie;
  if (!c) {
    errno = ENOMEM;
    return nullptr;
  }
  c->fd = fd;
  c->text = mode.text;
  cookie_io_functions_t io = {CookieRead, CookieWrite, CookieSeek, CookieClose};
  FILE *f = ::fopencookie(c, mode.stdioMode, io);
  if (!f) {
    delete c;
    return nullptr;
  }
  return f;
}

FILE *OpenHostStream(const std::string &path, const char *mode) {
  StreamMode m = ParseStreamMode(mode);
  if (!m.valid) {
    errno = EINVAL;
    return nullptr;
  }
  int fd = sys().open(path.c_str(), m.openFlags, 0666);
  if (fd < 0) return nullptr;
  FILE *f = WrapFd(fd, m);
  if (!f) {
    int err = errno;
    sys().close(fd);
    errno = err;
  }
  return f;
}

HostAtomicFile::~HostAtomicFile() {
  if (stream_) Abort();
}

HostAtomicFile *HostAtomicFile::Open(const std::string &target,
                                     const char *mode) {
  StreamMode m = ParseStreamMode(mode);
  if (!m.valid || (mode[0] != 'w' && mode[0] != 'a')) {
    errno = EINVAL;
    return nullptr;
  }
  size_t slash = target.find_last_of('/');
  std::string dir = slash == std::string::npos ? std::string(".")
                                               : target.substr(0, slash + 1);
  std::string base =
      slash == std::string::npos ? target : target.substr(slash + 1);
  if (base.empty()) {
    errno = EISDIR;
    return nullptr;
  }
  HostAtomicFile *a = new (std::nothrow) HostAtomicFile;
  if (!a) {
    errno = ENOMEM;
    return nullptr;
  }
  a->target_ = target;
  for (int attempt = 0; attempt < 100 && a->fd_ < 0; ++attempt) {
    a->temp_ = (slash == std::string::npos ? std::string() : dir) + "." + base +
               ".tmp" + std::to_string(::getpid()) + "-" +
               std::to_string(g_tempCounter++);
    a->fd_ = sys().open(a->temp_.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
    if (a->fd_ < 0 && errno != EEXIST) break;
  }
  if (a->fd_ < 0) {
    int err = errno;
    delete a;
    errno = err;
    return nullptr;
  }
  struct stat st;
  if (::stat(target.c_str(), &st) == 0)
    ::fchmod(a->fd_, st.st_mode & 07777);  // keep the old file's permissions
  StreamMode wm = m;
  wm.stdioMode[0] = 'w';
  a->stream_ = WrapFd(a->fd_, wm);
  if (!a->stream_) {
    int err = errno;
    sys().close(a->fd_);
    sys().unlink(a->temp_.c_str());
    a->fd_ = -1;
    delete a;
    errno = err;
    return nullptr;
  }
  if (mode[0] == 'a') {
    std::string old;
    int fd = sys().open(target.c_str(), O_RDONLY, 0);
    bool ok = true;
    if (fd >= 0) {
      char buf[8192];
      ssize_t n;
      while ((n = ReadRaw(fd, buf, sizeof buf)) > 0)
        if (!WriteAll(a->fd_, buf, static_cast<size_t>(n))) ok = false;
      if (n < 0) ok = false;
      sys().close(fd);
    } else if (errno != ENOENT) {
      ok = false;
    }
    if (!ok) {
      int err = errno;
      a->Abort();
      delete a;
      errno = err;
      return nullptr;
    }
  }
  return a;
}

bool HostAtomicFile::Commit() {
  if (!stream_) return false;
  if (fflush(stream_) != 0 || ferror(stream_) || sys().fsync(fd_) != 0) {
    int err = errno;
    Abort();
    errno = err;
    return false;
  }
  int rc = fclose(stream_);
  stream_ = nullptr;
  fd_ = -1;
  if (rc != 0 || sys().rename(temp_.c_str(), target_.c_str()) != 0) {
    int err = errno;
    sys().unlink(temp_.c_str());
    errno = err;
    return false;
  }
  // Make the rename itself durable; a failure here loses nothing already written.
  size_t slash = target_.find_last_of('/');
  std::string dir = slash == std::string::npos
                        ? std::string(".")
                        : target_.substr(0, slash ? slash : 1);
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

void HostAtomicFile::Abort() {
  if (stream_) {
    fclose(stream_);
    stream_ = nullptr;
    fd_ = -1;
    sys().unlink(temp_.c_str());
  }
}

}  // namespace kolv
