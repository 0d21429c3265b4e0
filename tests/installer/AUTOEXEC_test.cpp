// Tests of the AUTOEXEC.BAT edit: the four lines before the old file kept
// byte for byte (a long line, CR LF, a lone LF and the final Ctrl-Z), the
// backup, a missing file, a second edit, and failures that leave the old
// file whole.
#include "AUTOEXEC.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "SETUP.h"
#include "instest.h"

namespace {

using namespace ostrel;

class AutoexecTest : public insttest::InstTest {
 protected:
  std::string Bat() const { return driveC_ + "/AUTOEXEC.BAT"; }
  std::string Trn() const { return driveC_ + "/AUTOEXEC.TRN"; }
  std::string Tmp() const { return driveC_ + "/AUTOEXEC.TMP"; }
  static std::string Head(const char *dest) {
    return "REM ********************************\r\n"
           "REM **** Tarn/Manager LAN TSR ******\r\n"
           "REM ********************************\r\n" +
           std::string(dest) + "\\BIN\\DRAVON.EXE\r\n";
  }
};

TEST_F(AutoexecTest, AddsTheLinesBeforeTheOldFileKeptByteForByte) {
  const std::string old = "@ECHO OFF\r\nPATH C:\\DOS;" + std::string(300, 'X') +
                          "\r\nLH MOUSE\nSET A=1\r\n\x1a";
  Write(Bat(), old);
  Write(Trn(), "an older backup");
  EditAutoexec("Tarn/Manager", "C:\\TARN");
  EXPECT_EQ(Read(Bat()), Head("C:\\TARN") + old);
  EXPECT_EQ(Read(Trn()), old);
  EXPECT_FALSE(Exists(Tmp()));

  // Again: the lines go in front of those added before; the backup is the
  // file as the first edit left it.
  const std::string first = Read(Bat());
  EditAutoexec("Tarn/Manager", "C:\\TARN\\");
  EXPECT_EQ(Read(Bat()), Head("C:\\TARN\\") + first);
  EXPECT_EQ(Read(Trn()), first);
}

TEST_F(AutoexecTest, AMissingFileBecomesTheFourLinesWithoutBackup) {
  EditAutoexec("Tarn/Manager", "D:\\T");
  EXPECT_EQ(Read(Bat()), Head("D:\\T"));
  EXPECT_FALSE(Exists(Trn()));
  EXPECT_FALSE(Exists(Tmp()));
}

TEST_F(AutoexecTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  const std::string old = "@ECHO OFF\r\n\x1a";
  Write(Bat(), old);
  KolvSyscallTable()->write = [](int, const void *, size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  EXPECT_THROW(EditAutoexec("Tarn/Manager", "C:\\TARN"), InstallError);
  KolvSyscallsReset();
  EXPECT_EQ(Read(Bat()), old);
  EXPECT_FALSE(Exists(Tmp()));
  EXPECT_FALSE(Exists(Trn()));
}

TEST_F(AutoexecTest, AFailedBackupLeavesTheOldFileAndNoTemporary) {
  const std::string old = "@ECHO OFF\r\n";
  Write(Bat(), old);
  // The backup cannot be made: a directory stands in its place.
  std::filesystem::create_directories(Trn() + "/x");
  EXPECT_THROW(EditAutoexec("Tarn/Manager", "C:\\TARN"), InstallError);
  EXPECT_EQ(Read(Bat()), old);
  EXPECT_FALSE(Exists(Tmp()));
}

}  // namespace
