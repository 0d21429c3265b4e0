// Tests of the runtime directory: created with mode 0700, and refused when
// its owner or mode is wrong or it is not a real directory.
#include "unix/rundir.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "win/winmsg.h"

namespace {

// Checks which folders are accepted as the runtime directory. Each test works in its own temporary
// folder; some go through the KOLVMAN_RUNDIR variable and RuntimeDir, others pass a path straight
// to CheckRuntimeDir.
class RunDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/ui-rundir-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    base_ = tmpl;
  }
  void TearDown() override {
    // The environment outlives the test, so a later one would otherwise inherit a path that is
    // removed here.
    unsetenv("KOLVMAN_RUNDIR");
    std::error_code ec;
    std::filesystem::remove_all(base_, ec);
  }
  std::string base_;
};

TEST_F(RunDirTest, CreatedWithMode0700) {
  setenv("KOLVMAN_RUNDIR", (base_ + "/run").c_str(), 1);
  std::string path, error;
  ASSERT_TRUE(kolv::RuntimeDir(&path, &error)) << error;
  EXPECT_EQ(path, base_ + "/run");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(kolv::RuntimeDir(&path, &error))
      << "an existing good one is used";
}

TEST_F(RunDirTest, RefusedWhenOpenToOthersOrNotADirectory) {
  // 0750 lets the group in and 0707 everyone else; the file has no such bits, so its type alone
  // must cause the refusal.
  struct Case {
    const char *name;
    mode_t mode;
    bool dir;
  } cases[] = {
      {"group", 0750, true}, {"world", 0707, true}, {"file", 0600, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::string p = base_ + "/" + c.name;
    if (c.dir)
      ASSERT_EQ(mkdir(p.c_str(), 0700), 0);
    else
      ASSERT_EQ(close(creat(p.c_str(), 0600)), 0);
    // chmod ignores the umask, which would cut a mode given to mkdir: under 022, 0707 would become
    // 0705.
    ASSERT_EQ(chmod(p.c_str(), c.mode), 0);
    setenv("KOLVMAN_RUNDIR", p.c_str(), 1);
    std::string path, error;
    EXPECT_FALSE(kolv::RuntimeDir(&path, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(FindWindow(nullptr, "Any"), nullptr);  // messages are off
  }
}

TEST_F(RunDirTest, SymbolicLinkIsRefused) {
  std::string real = base_ + "/real", link = base_ + "/link";
  ASSERT_EQ(mkdir(real.c_str(), 0700), 0);
  ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
  std::string error;
  // The target passes by itself, so the refusal below is due to the link.
  EXPECT_TRUE(kolv::CheckRuntimeDir(real, &error));
  EXPECT_FALSE(kolv::CheckRuntimeDir(link, &error));
  EXPECT_NE(error.find("not a directory"), std::string::npos);
}

TEST_F(RunDirTest, OwnedByAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a folder away";
  std::string p = base_ + "/other";
  ASSERT_EQ(mkdir(p.c_str(), 0700), 0);
  // The mode stays 0700, leaving the owner as the only reason to refuse.
  ASSERT_EQ(chown(p.c_str(), 65534, 65534), 0);
  std::string error;
  EXPECT_FALSE(kolv::CheckRuntimeDir(p, &error));
  EXPECT_NE(error.find("another user"), std::string::npos);
}

}  // namespace
