/*
 * This file contains the start of child programs with posix_spawn (which
 * reports a failed exec as its result) and their end, found with waitpid
 * without blocking.
 */
#include "spawn.h"

#include <errno.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace kolv {

int SpawnChild(const std::string &path, const std::vector<std::string> &args,
               Child &child) {
  std::vector<char *> argv;
  argv.push_back(const_cast<char *>(path.c_str()));
  for (const std::string &a : args)
    argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  int rc =
      posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) return rc;
  child.pid = pid;
  /* A child that has already ended still has its pidfd until reaped. */
  long fd = syscall(SYS_pidfd_open, pid, 0);
  child.pidfd = fd >= 0 ? static_cast<int>(fd) : -1;
  return 0;
}

bool ChildEnded(Child &child) {
  if (child.pid <= 0) return true;
  int status = 0;
  pid_t r;
  do {
    r = waitpid(child.pid, &status, WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return false;
  if (child.pidfd >= 0) close(child.pidfd);
  child.pidfd = -1;
  child.pid = -1;
  return true;
}

}  // namespace kolv
