/*
 * This header defines the start of a child program without a shell and the
 * test whether it has ended. Each child has a pidfd (when the kernel gives
 * one) that turns readable when it ends, for a loop to wait on. No Windows
 * types here.
 */
#ifndef KOLV_UNIX_SPAWN_H
#define KOLV_UNIX_SPAWN_H

#include <sys/types.h>

#include <string>
#include <vector>

namespace kolv {

struct Child {
  pid_t pid = -1;
  int pidfd = -1; /* -1 when the kernel has no pidfds */
};

/* Starts the program at the host path with argv = {path, args...}, the
 * environment, folder and descriptors 0-2 inherited. 0, or the errno of the
 * failed start (also of a failed exec). */
int SpawnChild(const std::string &path, const std::vector<std::string> &args,
               Child &child);

/* True when the child has ended; it is then reaped and its pidfd closed.
 * A child that someone else reaped counts as ended. */
bool ChildEnded(Child &child);

}  // namespace kolv

#endif /* KOLV_UNIX_SPAWN_H */
