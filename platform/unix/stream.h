/*
 * This header defines the stdio streams of the platform layer: an open
 * file descriptor wrapped in a FILE (glibc fopencookie) whose text mode
 * reads CR LF as LF (a lone CR is kept) and writes LF as CR LF, and the
 * atomic file that is written to a temporary file beside its target and
 * renamed over it. Host paths only; no Windows types here.
 */
#ifndef KOLV_UNIX_STREAM_H
#define KOLV_UNIX_STREAM_H

#include <stdio.h>

#include <string>

namespace kolv {

/* The parts of an fopen mode. */
struct StreamMode {
  bool valid = false;
  bool text = true;
  int openFlags = 0;        // O_RDONLY / O_WRONLY | O_CREAT | O_TRUNC ...
  char stdioMode[4] = {0};  // the mode for fopencookie, without 'b' or 't'
};

/* Parses "r", "w", "a", with '+' and 'b' or 't' in any order after the first letter. */
StreamMode ParseStreamMode(const char *mode);

/* Opens a host file as a stream; NULL (errno set) on failure. */
FILE *OpenHostStream(const std::string &path, const char *mode);

/* Wraps fd in a stream that owns it (fclose closes it); NULL on failure, fd left open. */
FILE *WrapFd(int fd, const StreamMode &mode);

/* A file written whole or not at all. */
class HostAtomicFile {
 public:
  ~HostAtomicFile();
  /* Opens a temporary file beside target; mode "w" or "a" with 'b'/'t'/'+'.
     * With 'a' the old contents are copied first. NULL on failure. */
  static HostAtomicFile *Open(const std::string &target, const char *mode);
  FILE *stream() const { return stream_; }
  /* Flushes, syncs, closes and renames over the target; the object stays to be deleted. */
  bool Commit();
  /* Closes and removes the temporary file. */
  void Abort();

 private:
  HostAtomicFile() = default;
  std::string target_, temp_;
  int fd_ = -1;
  FILE *stream_ = nullptr;
};

}  // namespace kolv

#endif /* KOLV_UNIX_STREAM_H */
