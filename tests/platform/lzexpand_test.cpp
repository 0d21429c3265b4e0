/* Tests of the LZ expansion calls and OpenFile: expansion of fixtures made
 * with mscompress, plain copies, expanded names, handles and failures. */
#include "win/lzexpand.h"

#include <errno.h>
#include <fcntl.h>

#include <string>

#include "testhome.h"
#include "win/openfile.h"

namespace {

// Copies packed and plain fixtures to the temporary drive C: and runs them through the LZ calls
// and OpenFile. Expand is the usual path: it opens the source and C:\OUT.DAT, copies, closes both
// and returns the count or the error, and the test then compares OUT.DAT with the plain fixture.
// Other tests handle the opens themselves to check handle numbers, or to swap read and write in
// the shared system-call table between the opens and the copy. That table must be reset before
// real files are used again.
const std::string kFixtures = PLATFORM_FIXTURES "/lz/";

class Lz : public TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    for (const char *name : {"HELLO.TX_", "HELLO.TXT", "MIXED.BI_", "MIXED.BIN",
                             "NOCHAR.TX_", "TRUNC.BI_"})
      WriteHost(driveC + "/DIST/" + name, ReadHost(kFixtures + name));
  }
  /* LZCopy from the DOS source to C:\OUT.DAT; the result of LZCopy. */
  static LONG Expand(const char *source) {
    OFSTRUCT of;
    HFILE in = LZOpenFile(source, &of, OF_READ);
    // Errors are negative, so they can be returned in place of a byte count.
    if (in < 0) return in;
    HFILE out = LZOpenFile("C:\\OUT.DAT", &of, OF_CREATE);
    // If the target cannot be opened its error becomes the result, and the source is still closed
    // below.
    LONG n = out < 0 ? out : LZCopy(in, out);
    LZClose(in);
    LZClose(out);
    return n;
  }
};

struct ExpandCase {
  const char *source, *expected;
};

// The count is that of the bytes written, so a packed source reports its expanded size. Plain
// sources go through the same calls and come out unchanged.
TEST_F(Lz, CopyExpandsCompressedAndCopiesPlainFiles) {
  const ExpandCase cases[] = {
      {"C:\\DIST\\HELLO.TX_", "HELLO.TXT"},
      {"C:\\DIST\\MIXED.BI_", "MIXED.BIN"},
      {"C:\\DIST\\HELLO.TXT", "HELLO.TXT"},
      {"c:\\dist\\mixed.bin", "MIXED.BIN"},
  };
  for (const ExpandCase &c : cases) {
    std::string want = ReadHost(kFixtures + c.expected);
    EXPECT_EQ(Expand(c.source), static_cast<LONG>(want.size())) << c.source;
    EXPECT_EQ(ReadHost(driveC + "/OUT.DAT"), want) << c.source;
  }
}

TEST_F(Lz, DataEndingEarlyIsAReadError) {
  EXPECT_EQ(Expand("C:\\DIST\\TRUNC.BI_"), LZERROR_READ);
}

// A plain file keeps its handle, while a packed one gets a new number from LZ_MIN_HANDLE upwards
// that stands for the file.
TEST_F(Lz, LzInitPassesPlainHandlesAndWrapsCompressedOnes) {
  HFILE plain = OpenFile("C:\\DIST\\HELLO.TXT", nullptr, OF_READ);
  ASSERT_GE(plain, 0);
  EXPECT_EQ(LZInit(plain), plain);
  LZClose(plain);
  HFILE packed = OpenFile("C:\\DIST\\HELLO.TX_", nullptr, OF_READ);
  ASSERT_GE(packed, 0);
  HFILE lz = LZInit(packed);
  EXPECT_GE(lz, LZ_MIN_HANDLE);
  LZClose(lz);
  EXPECT_EQ(fcntl(packed, F_GETFD), -1); /* LZClose closed the file too */
}

// Every slot is taken by a packed file, so one more open fails. Closing h[3] frees its slot, and
// the next open must get the same number.
TEST_F(Lz, LzHandlesRunOutAndComeBack) {
  HFILE h[LZ_MAX_HANDLES];
  for (HFILE &x : h) {
    x = LZOpenFile("C:\\DIST\\HELLO.TX_", nullptr, OF_READ);
    ASSERT_GE(x, LZ_MIN_HANDLE);
  }
  EXPECT_EQ(LZOpenFile("C:\\DIST\\HELLO.TX_", nullptr, OF_READ),
            LZERROR_GLOBALLOC);
  LZClose(h[3]);
  HFILE again = LZOpenFile("C:\\DIST\\HELLO.TX_", nullptr, OF_READ);
  EXPECT_EQ(again, h[3]);
  // The reopened handle equals h[3], so this loop closes it as well.
  for (HFILE x : h) LZClose(x);
}

TEST_F(Lz, BadHandlesAreRefused) {
  HFILE out = OpenFile("C:\\OUT.DAT", nullptr, OF_CREATE);
  ASSERT_GE(out, 0);
  HFILE in = LZOpenFile("C:\\DIST\\HELLO.TX_", nullptr, OF_READ);
  // The number lies in the LZ range, but only one LZ handle is open, so this slot is unused.
  EXPECT_EQ(LZCopy(LZ_MIN_HANDLE + LZ_MAX_HANDLES - 1, out),
            LZERROR_BADINHANDLE);
  EXPECT_EQ(LZCopy(-5, out), LZERROR_BADINHANDLE);
  // An LZ handle can only be read from, so it is refused as a target.
  EXPECT_EQ(LZCopy(in, in), LZERROR_BADOUTHANDLE);
  EXPECT_EQ(LZCopy(in, 1000), LZERROR_BADOUTHANDLE);
  LZClose(in);
  LZClose(out);
}

/* The system-call seam makes the copy's reads or writes fail. */
int g_failErrno;
ssize_t FailingWrite(int, const void *, size_t) {
  errno = g_failErrno;
  return -1;
}
ssize_t FailingRead(int, void *, size_t) {
  errno = EIO;
  return -1;
}

// Both a packed and a plain source are tried, so that expanding and plain copying each report the
// failing side.
TEST_F(Lz, WriteAndReadFailuresAreReported) {
  OFSTRUCT of;
  for (const char *src : {"C:\\DIST\\MIXED.BI_", "C:\\DIST\\MIXED.BIN"}) {
    HFILE in = LZOpenFile(src, &of, OF_READ);
    HFILE out = OpenFile("C:\\OUT.DAT", &of, OF_CREATE);
    g_failErrno = ENOSPC;
    KolvSyscallTable()->write = FailingWrite;
    EXPECT_EQ(LZCopy(in, out), LZERROR_WRITE) << src;
    KolvSyscallsReset();
    // The failed copy may have used up part of the source, so the read half starts from a fresh
    // open.
    LZClose(in);
    in = LZOpenFile(src, &of, OF_READ);
    KolvSyscallTable()->read = FailingRead;
    EXPECT_EQ(LZCopy(in, out), LZERROR_READ) << src;
    KolvSyscallsReset();
    LZClose(in);
    LZClose(out);
  }
}

/* A source of more than 2 GiB, read and written through the seam only. */
long long g_fakeLeft;
// Hands out at most n bytes until g_fakeLeft is used up, then 0 for the end of the file. The
// buffer is not touched, as only the count matters.
ssize_t FakeRead(int, void *, size_t n) {
  size_t take = g_fakeLeft < static_cast<long long>(n)
                    ? static_cast<size_t>(g_fakeLeft)
                    : n;
  g_fakeLeft -= static_cast<long long>(take);
  return static_cast<ssize_t>(take);
}
ssize_t FakeWrite(int, const void *, size_t n) {
  return static_cast<ssize_t>(n);
}

TEST_F(Lz, ACopyBeyondTwoGigabytesReportsTheLargestCount) {
  // The count is capped, never turned negative as a failure would be.
  for (long long size : {0x7FFFFFFFLL, 0x80000000LL, 0x100000005LL}) {
    HFILE in = LZOpenFile("C:\\DIST\\HELLO.TXT", nullptr, OF_READ);
    HFILE out = OpenFile("C:\\OUT.DAT", nullptr, OF_CREATE);
    ASSERT_GE(in, 0);
    ASSERT_GE(out, 0);
    g_fakeLeft = size;
    // Put in after the opens, so that the source is still recognised from its real contents.
    KolvSyscallTable()->read = FakeRead;
    KolvSyscallTable()->write = FakeWrite;
    LONG n = LZCopy(in, out);
    KolvSyscallsReset();
    // Cut to 32 bits, 0x80000000 would be negative and 0x100000005 would be 5; both must give the
    // largest LONG.
    EXPECT_EQ(n, 0x7FFFFFFF) << size;
    LZClose(in);
    LZClose(out);
  }
}

struct NameCase {
  const char *source, *expanded;
  int result;
};

// The closing underscore is replaced by the character kept in the packed file, in the case of the
// name: "lower.tx_" gives "lower.txt". A packed file without an underscore keeps its name.
TEST_F(Lz, ExpandedNameTakesTheKeptCharacter) {
  WriteHost(driveC + "/DIST/lower.tx_", ReadHost(kFixtures + "HELLO.TX_"));
  WriteHost(driveC + "/DIST/NOUNDER.TXZ", ReadHost(kFixtures + "HELLO.TX_"));
  const NameCase cases[] = {
      {"C:\\DIST\\HELLO.TX_", "C:\\DIST\\HELLO.TXT", 1},
      {"C:\\DIST\\lower.tx_", "C:\\DIST\\lower.txt", 1},
      {"C:\\DIST\\MIXED.BI_", "C:\\DIST\\MIXED.BIN", 1},
      {"C:\\DIST\\NOCHAR.TX_", "C:\\DIST\\NOCHAR.TX_", 1},
      {"C:\\DIST\\NOUNDER.TXZ", "C:\\DIST\\NOUNDER.TXZ", 1},
      {"C:\\DIST\\HELLO.TXT", "C:\\DIST\\HELLO.TXT", 1},
      {"C:\\DIST\\MISSING.EX_", "C:\\DIST\\MISSING.EX_", LZERROR_BADINHANDLE},
      {"Q:\\NOWHERE.EX_", "Q:\\NOWHERE.EX_", LZERROR_BADINHANDLE},
  };
  for (const NameCase &c : cases) {
    char buf[DOS_MAX_PATH];
    // Filled first, so that a call which leaves the buffer alone is noticed; even the failing
    // calls must copy the source name.
    memset(buf, 'x', sizeof buf);
    EXPECT_EQ(GetExpandedName(c.source, buf), c.result) << c.source;
    EXPECT_STREQ(buf, c.expanded);
  }
  EXPECT_EQ(GetExpandedName(nullptr, nullptr), LZERROR_BADVALUE);
}

TEST_F(Lz, OpenFileActions) {
  OFSTRUCT of;
  EXPECT_EQ(OpenFile("C:\\DIST\\NONE.TXT", &of, OF_EXIST), HFILE_ERROR);
  // The unary plus makes a plain int, so EXPECT_EQ takes its reference to a temporary and not to
  // the structure's field.
  EXPECT_EQ(+of.nErrCode, 2);
  EXPECT_EQ(OpenFile("C:\\DIST\\HELLO.TXT", &of, OF_EXIST), 1);
  EXPECT_EQ(+of.nErrCode, 0);
  EXPECT_STREQ(of.szPathName, "C:\\DIST\\HELLO.TXT");
  EXPECT_EQ(OpenFile("C:\\DIST\\HELLO.TXT", &of, OF_DELETE), 1);
  EXPECT_FALSE(HostExists(driveC + "/DIST/HELLO.TXT"));
  EXPECT_EQ(OpenFile("C:\\DIST\\HELLO.TXT", &of, OF_DELETE), HFILE_ERROR);
  EXPECT_EQ(OpenFile("Q:\\X.TXT", &of, OF_READ), HFILE_ERROR);
  // A missing file on a mapped drive gives 2, an unmapped drive gives 3.
  EXPECT_EQ(+of.nErrCode, 3);
  /* A long path is cut to the structure's field. */
  std::string longPath = "C:\\" + std::string(300, 'A');
  // OF_PARSE only fills the structure, so the file need not exist.
  EXPECT_EQ(OpenFile(longPath.c_str(), &of, OF_PARSE), 1);
  EXPECT_EQ(strlen(of.szPathName), OFS_MAXPATHNAME - 1u);
  /* OF_REOPEN opens the path kept in the structure. */
  OpenFile("C:\\DIST\\MIXED.BIN", &of, OF_PARSE);
  HFILE h = OpenFile(nullptr, &of, OF_REOPEN | OF_READ);
  EXPECT_GE(h, 0);
  EXPECT_EQ(_lclose(h), 0);
  // The first close released the handle, so a second one fails.
  EXPECT_EQ(_lclose(h), HFILE_ERROR);
}

}  // namespace
