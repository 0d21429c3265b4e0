/*
 * This header defines the failing system calls the tests share: a scope
 * in which one call of the platform layer's system-call table fails with
 * a given errno (a full disk, a rename refused), restored when the scope
 * ends, so that a test can check that a failed write loses nothing.
 */
#ifndef TESTS_COMMON_FAILCALLS_H
#define TESTS_COMMON_FAILCALLS_H

#include <errno.h>
#include <sys/types.h>

#include "unix/syscalls.h"

namespace testcommon {

/* The calls a test can make fail. */
enum class Call { Write, Rename, Fsync, Open };

/* While it lives, the call fails with err; the table is reset after. */
class FailingCall {
 public:
  FailingCall(Call call, int err) {
    error() = err;
    KolvSyscalls *t = KolvSyscallTable();
    switch (call) {
      case Call::Write:
        t->write = [](int, const void *, size_t) -> ssize_t { return fail(); };
        break;
      case Call::Rename:
        t->rename = [](const char *, const char *) -> int { return fail(); };
        break;
      case Call::Fsync:
        t->fsync = [](int) -> int { return fail(); };
        break;
      case Call::Open:
        t->open = [](const char *, int, mode_t) -> int { return fail(); };
        break;
    }
  }
  ~FailingCall() { KolvSyscallsReset(); }
  FailingCall(const FailingCall &) = delete;
  FailingCall &operator=(const FailingCall &) = delete;

 private:
  static int &error() {
    static int err = 0;
    return err;
  }
  static int fail() {
    errno = error();
    return -1;
  }
};

}  // namespace testcommon

#endif /* TESTS_COMMON_FAILCALLS_H */
