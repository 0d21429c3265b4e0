/* Tests of VerInstallFile: installs, conflicts and their flags, forced
 * installs, temporary files and failures through the system-call seam. */
#include "win/ver.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>

#include <string>

#include "testhome.h"

// Runs VerInstallFile against real files in a temporary drive C and checks its result bits
// together with what is left on disk. The fixture puts a compressed source with a fixed time in
// DIST and an empty WINDOWS folder beside it; Install makes the usual call and keeps the returned
// temporary name in tmp and tmpLen. File times, modes and other processes produce the conflicts,
// while the last test swaps entries of the system-call table to produce failures. Counting the
// entries of the destination shows whether a temporary file stayed behind.
extern char **environ;

namespace {

const std::string kFixtures = PLATFORM_FIXTURES "/lz/";

class VerInstall : public TempHome {
 protected:
  void SetUp() override {
    TempHome::SetUp();
    src = driveC + "/DIST";
    dest = driveC + "/WINDOWS";
    WriteHost(src + "/HELLO.TX_", ReadHost(kFixtures + "HELLO.TX_"));
    std::filesystem::create_directories(dest);
    // The reference point for the tests' ages: a target dated 10 is older than the source, one
    // dated 2000000 is newer.
    SetMtime(src + "/HELLO.TX_", 1000000);
    want = ReadHost(kFixtures + "HELLO.TXT");
  }
  DWORD Install(UINT flags = 0, const char *srcName = "HELLO.TX_",
                const char *destName = "HELLO.TXT") {
    // tmpLen is read as the buffer size and overwritten with the name's length, so it is set again
    // before each call. The fill wipes out a name left by an earlier call.
    tmpLen = sizeof tmp;
    memset(tmp, 'x', sizeof tmp);
    return VerInstallFile(flags, srcName, destName, "C:\\DIST\\",
                          "C:\\WINDOWS\\", nullptr, tmp, &tmpLen);
  }
  static void SetMtime(const std::string &path, time_t t) {
    timespec times[2] = {{t, 0}, {t, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
  }
  // A missing file gives -1, which matches none of the times used here.
  static time_t Mtime(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mtime : -1;
  }
  std::string src, dest, want;
  char tmp[80];
  UINT tmpLen = 0;
};

TEST_F(VerInstall, FreshInstallExpandsWithTheSourcesTime) {
  EXPECT_EQ(Install(), 0u);
  EXPECT_EQ(ReadHost(dest + "/HELLO.TXT"), want);
  // The installed copy takes the source's time, not the time of the install. With the current
  // time, the reinstall below would find a newer target and report VIF_SRCOLD.
  EXPECT_EQ(Mtime(dest + "/HELLO.TXT"), 1000000);
  EXPECT_EQ(CountEntries(dest), 1); /* no temporary file left */
  /* A reinstall compares like with like: the same age is no conflict. */
  EXPECT_EQ(Install(), 0u);
  EXPECT_EQ(CountEntries(dest), 1);
}

/* One conflict per row: how the destination is prepared, the flag it
 * gives, and that a forced call installs over it. */
struct ConflictCase {
  const char *what;
  void (*prepare)(const std::string &destFile);
  DWORD flag;
};

TEST_F(VerInstall, ConflictsLeaveTheTargetAndNameTheTempFile) {
  const ConflictCase cases[] = {
      {"newer target",
       [](const std::string &f) {
         WriteHost(f, "newer");
         // The time is set after the write, since writing would move it to now.
         SetMtime(f, 2000000);
       },
       VIF_SRCOLD},
      {"read-only target",
       [](const std::string &f) {
         WriteHost(f, "old");
         // Older than the source, so the file mode is the only conflict in this row.
         SetMtime(f, 10);
         chmod(f.c_str(), 0444);
       },
       VIF_WRITEPROT},
      {"newer and read-only",
       [](const std::string &f) {
         WriteHost(f, "old");
         SetMtime(f, 2000000);
         chmod(f.c_str(), 0444);
       },
       VIF_SRCOLD | VIF_WRITEPROT},
  };
  for (const ConflictCase &c : cases) {
    std::string f = dest + "/HELLO.TXT";
    c.prepare(f);
    std::string before = ReadHost(f);
    DWORD r = Install();
    EXPECT_EQ(r, c.flag | VIF_TEMPFILE) << c.what;
    EXPECT_EQ(ReadHost(f), before) << c.what;
    // The returned length counts the terminator.
    ASSERT_EQ(tmpLen, strlen(tmp) + 1) << c.what;
    // The name comes back bare, without a folder; the caller has to look for it in the
    // destination, as the next check does.
    EXPECT_EQ(strchr(tmp, '\\'), nullptr);
    EXPECT_EQ(strchr(tmp, '/'), nullptr);
    EXPECT_EQ(ReadHost(dest + "/" + tmp), want) << c.what;
    // The pending copy is removed by hand so that the count after the forced install covers that
    // call alone.
    std::filesystem::remove(dest + "/" + tmp);
    EXPECT_EQ(Install(VIFF_FORCEINSTALL), 0u) << c.what;
    EXPECT_EQ(ReadHost(f), want) << c.what;
    EXPECT_EQ(CountEntries(dest), 1) << c.what;
    // The next row prepares its target from nothing, whatever mode and time this one ended with.
    std::filesystem::remove(f);
  }
}

// The existing file keeps its lower-case spelling and gets the new content. A second file
// HELLO.TXT beside it would make the count 2.
TEST_F(VerInstall, TargetFoundIgnoringCaseIsReplaced) {
  WriteHost(dest + "/hello.txt", "old");
  SetMtime(dest + "/hello.txt", 10);
  EXPECT_EQ(Install(), 0u);
  EXPECT_EQ(ReadHost(dest + "/hello.txt"), want);
  EXPECT_EQ(CountEntries(dest), 1);
}

TEST_F(VerInstall, TempNameThatDoesNotFitIsRemoved) {
  WriteHost(dest + "/HELLO.TXT", "newer");
  SetMtime(dest + "/HELLO.TXT", 2000000);
  char small[4];
  UINT len = sizeof small;
  DWORD r = VerInstallFile(0, "HELLO.TX_", "HELLO.TXT", "C:\\DIST",
                           "C:\\WINDOWS", nullptr, small, &len);
  // VIF_TEMPFILE is absent: with no room to return the name, the caller could not find the file,
  // so none is kept.
  EXPECT_EQ(r, VIF_SRCOLD | VIF_BUFFTOOSMALL);
  EXPECT_EQ(len, 13u); /* "VERxxxxx.TMP" and its terminator */
  EXPECT_EQ(CountEntries(dest), 1);
}

TEST_F(VerInstall, RunBitIsKept) {
  // The literal is split because E is a hex digit and "\x7fE" would be read as one escape.
  WriteHost(src + "/PROG.EXE",
            "\x7f"
            "ELF...");
  chmod((src + "/PROG.EXE").c_str(), 0755);
  EXPECT_EQ(Install(0, "PROG.EXE", "PROG.EXE"), 0u);
  struct stat st;
  ASSERT_EQ(stat((dest + "/PROG.EXE").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR);
  // The counterpart: a source without the run bit must not gain it.
  EXPECT_EQ(Install(0, "HELLO.TX_", "HELLO.TXT"), 0u);
  ASSERT_EQ(stat((dest + "/HELLO.TXT").c_str(), &st), 0);
  EXPECT_FALSE(st.st_mode & S_IXUSR);
}

/* A process that holds the file open until told to end. */
struct Holder {
  // Stays -1 when the pipe or the fork fails, and the destructor then skips the kill. That
  // matters, as kill with -1 would signal every process it may reach.
  pid_t pid = -1;
  explicit Holder(const std::string &path, bool map) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid = fork();
    if (pid == 0) {
      int fd = open(path.c_str(), O_RDONLY);
      // With map set, the descriptor is closed again and the mapping alone holds the file. The two
      // modes thus test two different ways of being in use.
      if (map) {
        void *p = mmap(nullptr, 1, PROT_READ, MAP_PRIVATE, fd, 0);
        close(fd);
        (void)p;
      }
      char one = 1;
      (void)!write(ready[1], &one, 1);
      // The child must never return into the test code, so it waits here until the destructor
      // kills it.
      pause();
      _exit(0);
    }
    // Blocks until the child has opened or mapped the file. Without this the install could run
    // first and find nothing in use.
    char one;
    (void)!read(ready[0], &one, 1);
    close(ready[0]);
    close(ready[1]);
  }
  ~Holder() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      // Reaps the child, so the process is really gone before the install that expects a free
      // file.
      waitpid(pid, nullptr, 0);
    }
  }
};

TEST_F(VerInstall, FileInUseByAnotherProcess) {
  std::string f = dest + "/HELLO.TXT";
  for (bool map : {false, true}) {
    WriteHost(f, "old");
    SetMtime(f, 10);
    {
      Holder h(f, map);
      EXPECT_EQ(Install(), VIF_FILEINUSE | VIF_TEMPFILE) << map;
      std::filesystem::remove(dest + "/" + tmp);
      // Force overrides the in-use conflict while the holder is still alive.
      EXPECT_EQ(Install(VIFF_FORCEINSTALL), 0u);
      EXPECT_EQ(ReadHost(f), want);
    }
    EXPECT_EQ(Install(), 0u) << "no longer held";
  }
}

TEST_F(VerInstall, RunningProgramIsInUse) {
  std::string prog = dest + "/SLEEPER.EXE";
  std::filesystem::copy_file("/bin/sleep", prog);
  // Older than the source, which was just written, so being in use is the only conflict left.
  SetMtime(prog, 10);
  WriteHost(src + "/SLEEPER.EXE", "new");
  pid_t pid;
  char *argv[] = {const_cast<char *>(prog.c_str()), const_cast<char *>("20"),
                  nullptr};
  ASSERT_EQ(posix_spawn(&pid, prog.c_str(), nullptr, nullptr, argv, environ),
            0);
  // Gives the child time to start the program before the install looks for users of the file.
  usleep(100000);
  EXPECT_EQ(Install(0, "SLEEPER.EXE", "SLEEPER.EXE"),
            VIF_FILEINUSE | VIF_TEMPFILE);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

struct NameErrorCase {
  const char *srcName, *destName;
  DWORD flags;
};

// Separators, a drive prefix, an empty name or ".." are refused. A bad source name gives
// VIF_CANNOTREADSRC, the same as a missing source; a bad or null target name gives
// VIF_CANNOTCREATE.
TEST_F(VerInstall, NamesMustBePlain) {
  const NameErrorCase cases[] = {
      {"..\\HELLO.TX_", "HELLO.TXT", VIF_CANNOTREADSRC},
      {"SUB/HELLO.TX_", "HELLO.TXT", VIF_CANNOTREADSRC},
      {"C:HELLO.TX_", "HELLO.TXT", VIF_CANNOTREADSRC},
      {"", "HELLO.TXT", VIF_CANNOTREADSRC},
      {"HELLO.TX_", "..", VIF_CANNOTCREATE},
      {"HELLO.TX_", "SYSTEM\\HELLO.TXT", VIF_CANNOTCREATE},
      {"HELLO.TX_", nullptr, VIF_CANNOTCREATE},
      {"MISSING.TX_", "HELLO.TXT", VIF_CANNOTREADSRC},
  };
  for (const NameErrorCase &c : cases)
    EXPECT_EQ(Install(0, c.srcName, c.destName), c.flags) << c.srcName;
  // A missing destination folder is an error and is not created.
  EXPECT_EQ(VerInstallFile(0, "HELLO.TX_", "HELLO.TXT", "C:\\DIST",
                           "C:\\NOWHERE", nullptr, tmp, &tmpLen),
            VIF_CANNOTCREATE);
  EXPECT_EQ(CountEntries(dest), 0);
}

TEST_F(VerInstall, CorruptSourceIsCannotReadSrc) {
  WriteHost(src + "/TRUNC.BI_", ReadHost(kFixtures + "TRUNC.BI_"));
  EXPECT_EQ(Install(0, "TRUNC.BI_", "TRUNC.BIN"), VIF_CANNOTREADSRC);
  // Neither a partly expanded target nor a temporary file may remain.
  EXPECT_EQ(CountEntries(dest), 0);
}

// The same install runs twice with C:\OLD as the current folder. VIFF_DONTDELETEOLD keeps the old
// copy there, and without the flag the second call deletes it.
TEST_F(VerInstall, OldCopyInCurDirIsDeleted) {
  WriteHost(driveC + "/OLD/HELLO.TXT", "old");
  EXPECT_EQ(VerInstallFile(VIFF_DONTDELETEOLD, "HELLO.TX_", "HELLO.TXT",
                           "C:\\DIST", "C:\\WINDOWS", "C:\\OLD", tmp, &tmpLen),
            0u);
  EXPECT_TRUE(HostExists(driveC + "/OLD/HELLO.TXT"));
  EXPECT_EQ(VerInstallFile(0, "HELLO.TX_", "HELLO.TXT", "C:\\DIST",
                           "C:\\WINDOWS", "C:\\OLD", tmp, &tmpLen),
            0u);
  EXPECT_FALSE(HostExists(driveC + "/OLD/HELLO.TXT"));
}

/* Failures made through the seam: the call's bits, the target as it was,
 * no temporary file left. */
int g_errno;
bool g_failTempOnly;
// Only opens that create a file fail, and with g_failTempOnly set only those with .TMP in the
// path. Others, such as opening the source, reach the real call, so the install gets as far as
// making its temporary file.
int FailOpen(const char *path, int flags, mode_t mode) {
  if ((flags & O_CREAT) && (!g_failTempOnly || strstr(path, ".TMP"))) {
    errno = g_errno;
    return -1;
  }
  return open(path, flags | O_CLOEXEC, mode);
}
ssize_t FailWrite(int, const void *, size_t) {
  errno = g_errno;
  return -1;
}
ssize_t FailRead(int, void *, size_t) {
  errno = g_errno;
  return -1;
}
int FailFsync(int) {
  errno = g_errno;
  return -1;
}
int FailRename(const char *, const char *) {
  errno = g_errno;
  return -1;
}

struct SeamCase {
  const char *what;
  // Puts one fake into the call table; the other entries stay real.
  void (*install)();
  int err;
  DWORD flags;
};

// The bits depend on the step as well as the error: ENOSPC at create gives VIF_CANNOTCREATE with
// VIF_OUTOFSPACE, but at write VIF_OUTOFSPACE alone. EDQUOT counts as lack of space too.
TEST_F(VerInstall, FailuresGiveTheirBitsAndLoseNothing) {
  const SeamCase cases[] = {
      {"create denied", [] { KolvSyscallTable()->open = FailOpen; }, EACCES,
       VIF_CANNOTCREATE | VIF_ACCESSVIOLATION},
      {"create on a full disk", [] { KolvSyscallTable()->open = FailOpen; },
       ENOSPC, VIF_CANNOTCREATE | VIF_OUTOFSPACE},
      {"write on a full disk", [] { KolvSyscallTable()->write = FailWrite; },
       ENOSPC, VIF_OUTOFSPACE},
      {"write fails", [] { KolvSyscallTable()->write = FailWrite; }, EIO,
       VIF_CANNOTCREATE},
      {"sync on a full quota", [] { KolvSyscallTable()->fsync = FailFsync; },
       EDQUOT, VIF_OUTOFSPACE},
      {"read fails", [] { KolvSyscallTable()->read = FailRead; }, EIO,
       VIF_CANNOTREADSRC},
      {"replace denied", [] { KolvSyscallTable()->rename = FailRename; },
       EACCES, VIF_CANNOTDELETE | VIF_ACCESSVIOLATION},
      {"replace fails", [] { KolvSyscallTable()->rename = FailRename; }, EBUSY,
       VIF_CANNOTDELETE},
  };
  std::string f = dest + "/HELLO.TXT";
  for (const SeamCase &c : cases) {
    WriteHost(f, "old");
    // An old, writable target raises no conflict, so the install runs on to the step that is made
    // to fail.
    SetMtime(f, 10);
    g_errno = c.err;
    g_failTempOnly = true;
    c.install();
    DWORD r = Install();
    // Restores the real calls at once, or this row's fake would still be active in the next.
    KolvSyscallsReset();
    EXPECT_EQ(r, c.flags) << c.what;
    EXPECT_EQ(ReadHost(f), "old") << c.what;
    EXPECT_EQ(CountEntries(dest), 1) << c.what;
  }
}

}  // namespace
