/*
 * This header defines the seam through which the platform layer makes its
 * operating-system calls on files. Every open, read, write, fsync, rename,
 * unlink, mkdir, fstat, futimens and statvfs of the layer goes through the
 * table, so a test can make one of them fail (a full disk, a failed
 * rename) and check that nothing was lost. Internal: not part of the
 * product's interface, but exported so the platform tests can reach it.
 * No Windows types here.
 */
#ifndef KOLV_UNIX_SYSCALLS_H
#define KOLV_UNIX_SYSCALLS_H

#include <sys/types.h>

struct stat;
struct statvfs;
struct timespec;

#define KOLV_UNIX_EXPORT __attribute__((visibility("default")))

struct KolvSyscalls {
  int (*open)(const char *path, int flags, mode_t mode);
  int (*close)(int fd);
  ssize_t (*read)(int fd, void *buf, size_t n);
  ssize_t (*write)(int fd, const void *buf, size_t n);
  off_t (*lseek)(int fd, off_t off, int whence);
  int (*fsync)(int fd);
  int (*rename)(const char *from, const char *to);
  int (*unlink)(const char *path);
  int (*mkdir)(const char *path, mode_t mode);
  /* Used by the file installation and the free-space query. */
  int (*fstat)(int fd, struct stat *st);
  int (*futimens)(int fd, const struct timespec times[2]);
  int (*statvfs)(const char *path, struct statvfs *st);
};

/* The live table; a test may replace entries and must restore them with
 * KolvSyscallsReset. */
extern "C" KOLV_UNIX_EXPORT KolvSyscalls *KolvSyscallTable(void);
extern "C" KOLV_UNIX_EXPORT void KolvSyscallsReset(void);

namespace kolv {
inline KolvSyscalls &sys() {
  return *KolvSyscallTable();
}
}  // namespace kolv

#endif /* KOLV_UNIX_SYSCALLS_H */
