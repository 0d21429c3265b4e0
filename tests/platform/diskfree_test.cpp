/* Tests of the DOS free-space query: the real call, the cap at the largest
 * signed 32-bit number, failures. */
#include <errno.h>
#include <sys/statvfs.h>

#include "testhome.h"
#include "win/dospath.h"

namespace {

class DiskFree : public TempHome {};

unsigned long long g_blocks, g_frsize;
int FakeStatvfs(const char *, struct statvfs *st) {
  memset(st, 0, sizeof *st);
  st->f_bavail = g_blocks;
  st->f_bfree = g_blocks * 2;
  st->f_frsize = g_frsize;
  st->f_bsize = 4096;
  return 0;
}
int FailStatvfs(const char *, struct statvfs *) {
  errno = EIO;
  return -1;
}

TEST_F(DiskFree, RealDriveGivesItsFreeSpace) {
  EXPECT_GE(DosDiskFree(3), 0);
  EXPECT_GE(DosDiskFree(0), 0);
}

TEST_F(DiskFree, LargeDisksAreCappedNotWrapped) {
  struct Case {
    unsigned long long blocks, frsize;
    LONG expected;
  } cases[] = {
      {1000, 4096, 4096000},
      {0x7FFFFFFF / 4096, 4096, (0x7FFFFFFF / 4096) * 4096},
      {0x80000, 4096, 0x7FFFFFFF},            /* exactly 2 GiB */
      {1ull << 40, 4096, 0x7FFFFFFF},         /* 4 PiB */
      {0xFFFFFFFFFFFFull, 65536, 0x7FFFFFFF}, /* the product would overflow */
      {0, 4096, 0},
  };
  KolvSyscallTable()->statvfs = FakeStatvfs;
  for (const Case &c : cases) {
    g_blocks = c.blocks;
    g_frsize = c.frsize;
    EXPECT_EQ(DosDiskFree(3), c.expected) << c.blocks;
  }
}

TEST_F(DiskFree, UnreadableOrUnknownDrivesGiveMinusOne) {
  EXPECT_EQ(DosDiskFree(17), -1); /* Q: is not mapped */
  EXPECT_EQ(DosDiskFree(27), -1);
  KolvSyscallTable()->statvfs = FailStatvfs;
  EXPECT_EQ(DosDiskFree(3), -1);
}

}  // namespace
