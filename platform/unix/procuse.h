/*
 * This header defines the test whether a file is in use by a running
 * process, read from /proc: a process's program, its open descriptors and
 * its mapped files. Only processes whose /proc entries this user may read
 * are seen (all of them for root). No Windows types here.
 */
#ifndef KOLV_UNIX_PROCUSE_H
#define KOLV_UNIX_PROCUSE_H

#include <sys/types.h>

namespace kolv {

/* True when the file (device and inode) is the program of any process, or
 * is held open or mapped by a process other than this one. */
bool HostFileInUse(dev_t dev, ino_t ino);

}  // namespace kolv

#endif /* KOLV_UNIX_PROCUSE_H */
