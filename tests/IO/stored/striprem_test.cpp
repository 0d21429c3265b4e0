/*
 * Tests of STRIPREM: the copy without remark lines (long lines whole, CR
 * LF ends), and the refusals: the same file by name or on disk, a missing
 * source or one of another kind, a destination that cannot be written.
 */
#include <unistd.h>

#include "IO/stored/storedtest.h"

namespace {

using namespace storedtest;

char kSrc[] = "C:\\TARNMAN\\WORK\\UNIT1.CFG";
char kDest[] = "C:\\TARNMAN\\WORK\\UNIT1.STR";

class StripTest : public StoredTest {};

TEST_F(StripTest, CopiesEveryLineButTheRemarks) {
  std::string longLine = "CFG SDC " + std::string(700, 'x');
  Store(kSrc, "REM ConfigVer: 1.002\r\ncfg ent clr\r\nrem lower\r\nREMARK\r\n" +
                  longLine +
                  "\r\nCFG PID UNIT1 CID 1A2B3C4D\nREM CheckSum: 1\r\n");
  EXPECT_EQ(STRIPREM(kSrc, kDest), 1);
  EXPECT_EQ(Bytes(kDest), "cfg ent clr\r\n" + longLine +
                              "\r\nCFG PID UNIT1 CID 1A2B3C4D\r\n");
  // An older destination is replaced whole.
  Store(kSrc, "REM ConfigVer: 1.002\r\ncfg end");
  EXPECT_EQ(STRIPREM(kSrc, kDest), 1);
  EXPECT_EQ(Bytes(kDest), "cfg end");
}

TEST_F(StripTest, RefusalsTouchNeitherFile) {
  const std::string src = "REM ConfigVer: 1.002\r\ncfg end\r\n";
  Store(kSrc, src);
  Store(kDest, "old copy\r\n");
  std::string hostSrc = Host(kSrc);
  std::string linked = Host("C:\\TARNMAN\\WORK\\LINKED.CFG");
  ASSERT_EQ(link(hostSrc.c_str(), linked.c_str()), 0);
  struct Case {
    const char *src, *dest;
  };
  const Case cases[] = {
      {kSrc, "c:\\tarnman\\work\\unit1.cfg"}, /* same name, other case */
      {kSrc, hostSrc.c_str()},                /* same file, other path */
      {kSrc, linked.c_str()},                 /* same inode */
      {kSrc, nullptr},
      {nullptr, kDest},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.dest ? c.dest : "(null)");
    EXPECT_EQ(STRIPREM(const_cast<char *>(c.src), const_cast<char *>(c.dest)),
              0);
    EXPECT_EQ(Bytes(kSrc), src);
    EXPECT_EQ(Bytes(kDest), "old copy\r\n");
  }
  char missing[] = "C:\\TARNMAN\\WORK\\NONE.CFG";
  EXPECT_EQ(STRIPREM(missing, kDest), 0);
  char noFolder[] = "C:\\TARNMAN\\NOSUCH\\UNIT1.STR";
  EXPECT_EQ(STRIPREM(kSrc, noFolder), 0);
  EXPECT_FALSE(Exists(noFolder));
  for (const char *other : {"ProductType 74\r\ncfg end\r\n", "cfg end\r\n"}) {
    Store(kSrc, other);
    EXPECT_EQ(STRIPREM(kSrc, kDest), 0);
    EXPECT_EQ(Bytes(kDest), "old copy\r\n");
  }
}

}  // namespace
