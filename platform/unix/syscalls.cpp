/*
 * This file contains the system-call table of the platform layer, filled
 * with the real calls.
 */
#include "syscalls.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

int realOpen(const char *path, int flags, mode_t mode) {
  return ::open(path, flags | O_CLOEXEC, mode);
}

const KolvSyscalls kRealCalls = {
    realOpen, ::close,  ::read,  ::write, ::lseek,    ::fsync,
    ::rename, ::unlink, ::mkdir, ::fstat, ::futimens, ::statvfs,
};

KolvSyscalls g_calls = kRealCalls;

}  // namespace

extern "C" KolvSyscalls *KolvSyscallTable(void) {
  return &g_calls;
}

extern "C" void KolvSyscallsReset(void) {
  g_calls = kRealCalls;
}
