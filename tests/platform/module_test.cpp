/* Tests of GetModuleFileName: host path outside the drives, DOS form under one. */
#include "win/module.h"

#include <climits>

#include "testhome.h"

namespace {

// Takes the running program's path from /proc/self/exe as the expected answer and compares it with
// GetModuleFileName, first as a host path and then with drive E: mapped to the program's folder.
class Module : public TempHome {};

std::string Exe() {
  char buf[PATH_MAX];
  // readlink writes no NUL, so the string is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

TEST_F(Module, HostPathOutsideTheDrives) {
  char buf[PATH_MAX];
  EXPECT_EQ(GetModuleFileName(nullptr, buf, sizeof buf),
            static_cast<int>(Exe().size()));
  EXPECT_EQ(buf, Exe());
  // Five bytes hold four characters and the NUL.
  EXPECT_EQ(GetModuleFileName(nullptr, buf, 5), 4);
  EXPECT_EQ(std::string(buf), Exe().substr(0, 4));
  EXPECT_EQ(GetModuleFileName(nullptr, buf, 0), 0);
}

TEST_F(Module, DosFormUnderAMappedDrive) {
  std::string exe = Exe();
  std::string dir = exe.substr(0, exe.find_last_of('/'));
  WriteHost(root + "/drives", "E=" + dir + "\r\n");
  char buf[PATH_MAX];
  int n = GetModuleFileName(nullptr, buf, sizeof buf);
  std::string want = "E:\\" + exe.substr(dir.size() + 1);
  EXPECT_EQ(std::string(buf), want);
  EXPECT_EQ(n, static_cast<int>(want.size()));
}

}  // namespace
