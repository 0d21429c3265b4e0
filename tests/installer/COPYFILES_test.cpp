// Tests of the copy of the product's files from a small distribution:
// compressed and plain files to the BIN and system directories, a newer
// target kept, a read-only target forced, a target in use, missing files
// with Abort and Ignore, disk prompts and gaps, the code '3' entries, the
// space check and Cancel.
#include "COPYFILES.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <utime.h>

#include <cerrno>

#include "dist.h"
#include "STATUSDLG.h"
#include "instest.h"
#include "win/msgbox.h"

// Runs InstallFiles against a small distribution rebuilt for each test, then checks the installed
// bytes, the boxes shown and what is left in the target directories. List writes the entries to
// INSTALL.INI and Copy installs them from A: to C:\TARN\BIN; the host directories dist_ and
// driveC_ stand behind those drives, so results are read through host paths. Box answers, keys and
// system call overrides must be set before Copy, which runs to its end in one call. environ is
// here for the shell that one test spawns.
extern char **environ;

namespace {

using namespace ostrel;

// The lengths are the sizes listed in the first test: 14 + 5000 + 1 = 5015 here and 14 + 3000 + 1
// = 3015 for the library.
const std::string kPemrin = "program bytes " + std::string(5000, 'p') + "\n";
const std::string kVerlib = "library bytes " + std::string(3000, 'v') + "\n";
const std::string kReadme = "Read me.\r\n";

class CopyTest : public insttest::InstTest {
 protected:
  // InstallFiles is called without the rest of the installer, so the fixture makes BIN and opens
  // the log itself. The letter given to WriteCompressed is the one the underscore stands for, as
  // in EX_ for EXE.
  void SetUp() override {
    InstTest::SetUp();
    ASSERT_TRUE(insttest::WriteCompressed(dist_ + "/PEMRIN.EX_", kPemrin, 'E'));
    ASSERT_TRUE(insttest::WriteCompressed(dist_ + "/VERLIB.DL_", kVerlib, 'L'));
    Write(dist_ + "/README.TXT", kReadme);
    std::filesystem::create_directories(Bin());
    s_.Log.OpenLog("Tarn/Manager");
  }
  // Numbers the values from File1 without a gap, since a gap would end the list. A value holds
  // disk, source name, destination code (1 for BIN, 2 for the system directory), size and flag.
  void List(const std::vector<std::string> &values) {
    std::string ini = "[TarnMgr]\r\n";
    for (size_t i = 0; i < values.size(); ++i)
      ini += "File" + std::to_string(i + 1) + "=" + values[i] + "\r\n";
    Write(dist_ + "/INSTALL.INI", ini);
  }
  bool Copy() {
    return InstallFiles(s_, nullptr, "TarnMgr", "A:", "C:\\TARN\\BIN");
  }
  std::string Bin() const { return driveC_ + "/TARN/BIN"; }
  std::string Sys() const { return driveC_ + "/WINDOWS/SYSTEM"; }
  // Counts whatever is in the directory, so a leftover temporary file shows up under any name.
  static int Entries(const std::string &dir) {
    int n = 0;
    for (auto &e : std::filesystem::directory_iterator(dir)) (void)e, ++n;
    return n;
  }
  // Moves the file's time relative to now. The distribution was written moments ago, so +3600
  // makes a target newer than its source and -3600 older.
  static void Age(const std::string &path, long seconds) {
    struct utimbuf t;
    t.actime = t.modtime = time(nullptr) + seconds;
    utime(path.c_str(), &t);
  }
  ostrel::Setup s_;
  // Filled through the context pointer of a message box hook, which as a plain function cannot
  // capture it.
  std::vector<int> gauges_;
};

TEST_F(CopyTest, CopiesCompressedAndPlainFilesToTheirDirectories) {
  List({"1,PEMRIN.EX_,1,5015,1", "1,README.TXT,1,10,0",
        "1,VERLIB.DL_,2,3015,0"});
  ASSERT_TRUE(Copy());
  EXPECT_TRUE(ui::ShownBoxes().empty());
  EXPECT_EQ(Read(Bin() + "/PEMRIN.EXE"), kPemrin);
  EXPECT_EQ(Read(Bin() + "/README.TXT"), kReadme);
  EXPECT_EQ(Read(Sys() + "/VERLIB.DLL"), kVerlib);
  EXPECT_EQ(Entries(Bin()), 2);  // no temporary file left
  EXPECT_EQ(Entries(Sys()), 1);
}

// The source may be a host path instead of a drive; the target is still the bare file name under
// BIN.
TEST_F(CopyTest, AHostSourceDirectoryNamesTheTargetsByTheirNames) {
  List({"1,PEMRIN.EX_,1,5015,1"});
  ASSERT_TRUE(InstallFiles(s_, nullptr, "TarnMgr", dist_, "C:\\TARN\\BIN"));
  EXPECT_TRUE(ui::ShownBoxes().empty());
  EXPECT_EQ(Read(Bin() + "/PEMRIN.EXE"), kPemrin);
}

TEST_F(CopyTest, ConflictsAtTheTarget) {
  // The listed 100 bytes are far below the real sizes, yet the library arrives whole: the listed
  // size does not limit what is copied.
  List({"1,PEMRIN.EX_,1,100,0", "1,VERLIB.DL_,2,100,0"});
  // A newer program stays; an older read-only library is replaced by force.
  Write(Bin() + "/PEMRIN.EXE", "newer");
  Age(Bin() + "/PEMRIN.EXE", 3600);
  Write(Sys() + "/VERLIB.DLL", "older");
  Age(Sys() + "/VERLIB.DLL", -3600);
  chmod((Sys() + "/VERLIB.DLL").c_str(), 0444);
  ASSERT_TRUE(Copy());
  EXPECT_TRUE(ui::ShownBoxes().empty());
  EXPECT_EQ(Read(Bin() + "/PEMRIN.EXE"), "newer");
  EXPECT_EQ(Read(Sys() + "/VERLIB.DLL"), kVerlib);
  EXPECT_EQ(Entries(Bin()), 1);
  EXPECT_EQ(Entries(Sys()), 1);
}

TEST_F(CopyTest, ATargetInUseAsksInBinAndIsForcedInTheSystemDirectory) {
  List({"1,PEMRIN.EX_,1,100,0", "1,VERLIB.DL_,2,100,0"});
  Write(Bin() + "/PEMRIN.EXE", "old");
  Age(Bin() + "/PEMRIN.EXE", -3600);
  Write(Sys() + "/VERLIB.DLL", "old");
  Age(Sys() + "/VERLIB.DLL", -3600);
  // Another process holds both open.
  std::string script = "exec 3<'" + Bin() + "/PEMRIN.EXE' 4<'" + Sys() +
                       "/VERLIB.DLL'; sleep 30";
  // posix_spawn wants an array of non-const pointers but does not change the strings, hence the
  // cast below.
  const char *argv[] = {"/bin/sh", "-c", script.c_str(), nullptr};
  pid_t child;
  ASSERT_EQ(posix_spawn(&child, "/bin/sh", nullptr, nullptr,
                        const_cast<char **>(argv), environ),
            0);
  // posix_spawn returns before the shell has opened the files. Without this wait the copy could
  // find them free and show no box.
  usleep(300000);
  // Both answers are for PEMRIN.EXE: Retry finds it still in use and asks again, Ignore then
  // leaves the old file. The library is replaced without a box.
  ui::QueueBoxAnswer(IDRETRY);
  ui::QueueBoxAnswer(IDIGNORE);
  // The result is kept and asserted later, so that a failed copy still has the child killed and
  // reaped.
  bool ok = Copy();
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  ASSERT_TRUE(ok);
  const std::string inUse =
      "C:\\TARN\\BIN\\PEMRIN.EXE is in use. Please close "
      "all applications and re-attempt Setup.";
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{inUse, inUse}));
  EXPECT_EQ(ui::ShownBoxes()[0].style & MB_TYPEMASK,
            static_cast<UINT>(MB_ABORTRETRYIGNORE));
  EXPECT_EQ(Read(Bin() + "/PEMRIN.EXE"), "old");
  EXPECT_EQ(Read(Sys() + "/VERLIB.DLL"), kVerlib);
  EXPECT_EQ(Entries(Bin()), 1);  // the conflicts' temporary files are gone
  EXPECT_EQ(Entries(Sys()), 1);
}

TEST_F(CopyTest, AForcedInstallThatStillFailsAsks) {
  List({"1,VERLIB.DL_,2,100,0"});
  Write(Sys() + "/VERLIB.DLL", "old");
  Age(Sys() + "/VERLIB.DLL", -3600);
  chmod((Sys() + "/VERLIB.DLL").c_str(), 0444);
  // Read-only, so the install is forced; then its rename fails.
  KolvSyscallTable()->rename = [](const char *, const char *) {
    errno = EIO;
    return -1;
  };
  ui::QueueBoxAnswer(IDABORT);
  EXPECT_FALSE(Copy());
  // Puts the real rename back before anything else in the process needs it.
  KolvSyscallsReset();
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            "C:\\WINDOWS\\SYSTEM\\VERLIB.DLL could not be "
                            "installed."}));
  // The old library survives because the new one goes in by rename; the count of 1 shows that the
  // temporary file was removed as well.
  EXPECT_EQ(Read(Sys() + "/VERLIB.DLL"), "old");
  EXPECT_EQ(Entries(Sys()), 1);
}

TEST_F(CopyTest, MissingFilesWithIgnoreAdvanceTheGaugeAndAbortFails) {
  List({"1,README.TXT,1,100,0", "1,GONE1.TXT,1,100,0", "1,GONE2.TXT,1,100,0",
        "1,GONE3.TXT,1,100,0"});
  // The answers go to GONE1 (Ignore), GONE2 (Retry, then Ignore) and GONE3 (Abort). The gauge
  // moves by listed sizes: 100 of 400 gives 25, 200 gives 50, Retry adds nothing, and 300 gives
  // 75.
  ui::QueueBoxAnswer(IDIGNORE);
  ui::QueueBoxAnswer(IDRETRY);
  ui::QueueBoxAnswer(IDIGNORE);
  ui::QueueBoxAnswer(IDABORT);
  // The status dialog is the innermost one when a box is asked for.
  MessageBoxHook old = SetMessageBoxHook(
      [](HWND, LPCSTR, LPCSTR, UINT, void *ctx) {
        // Samples the gauge while the box is being asked for; -1 would mean that no dialog was
        // open. Returning 0 leaves the answer to the queue.
        ui::Dialog *d = ui::ActiveDialog();
        static_cast<std::vector<int> *>(ctx)->push_back(
            d ? d->GaugeValue(IDC_GAUGE) : -1);
        return 0;
      },
      &gauges_);
  EXPECT_FALSE(Copy());
  SetMessageBoxHook(old, nullptr);
  const std::string missing =
      "Error occurred while attempting to copy file.  Could not locate file: "
      "\"A:\\GONE";
  auto boxes = ui::ShownBoxes();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].text, missing + "1.TXT\"");
  EXPECT_EQ(boxes[1].text, missing + "2.TXT\"");
  EXPECT_EQ(boxes[2].text, missing + "2.TXT\"");  // Retry looks again
  EXPECT_EQ(boxes[3].text, missing + "3.TXT\"");
  // README and the ignored GONE1 make half of the 400 bytes.
  EXPECT_EQ(gauges_, (std::vector<int>{25, 50, 50, 75}));
  EXPECT_FALSE(Exists(Bin() + "/GONE3.TXT"));
}

TEST_F(CopyTest, DisksArePromptedAndAGapEndsTheCopy) {
  List({"1,README.TXT,1,10,0", "2,DISK2.TXT,1,10,0", "4,PEMRIN.EX_,1,10,0"});
  // Disk 2's first file is missing: asked for, then inserted.
  ui::QueueBoxAnswer(IDOK);
  int asked = 0;
  struct Hook {
    static int Answer(HWND, LPCSTR text, LPCSTR, UINT, void *ctx) {
      // The pair carries the prompt counter and the host path of the distribution. The file is
      // written at the first prompt only, so the OK that follows finds it.
      auto *self = static_cast<std::pair<int *, std::string> *>(ctx);
      if (std::string(text) == "Please insert disk # 2" && ++*self->first == 1)
        insttest::InstTest::Write(self->second + "/DISK2.TXT", "two");
      return 0;
    }
  };
  std::pair<int *, std::string> ctx(&asked, dist_);
  MessageBoxHook old = SetMessageBoxHook(Hook::Answer, &ctx);
  bool ok = Copy();
  SetMessageBoxHook(old, nullptr);
  ASSERT_TRUE(ok);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Please insert disk # 2"}));
  EXPECT_EQ(ui::ShownBoxes()[0].style & MB_TYPEMASK,
            static_cast<UINT>(MB_OKCANCEL));
  EXPECT_EQ(Read(Bin() + "/DISK2.TXT"), "two");
  // No entry names disk 3, so the copy ends after disk 2 and still counts as a success.
  EXPECT_FALSE(Exists(Bin() + "/PEMRIN.EXE"));  // disk 4 follows a gap

  // Cancel at the prompt fails the copy.
  std::filesystem::remove(dist_ + "/DISK2.TXT");
  // The earlier prompt has the same text, so the list is emptied to show that this run asked
  // again. The hook is gone by now and nothing inserts the disk.
  ui::ClearShownBoxes();
  ui::QueueBoxAnswer(IDCANCEL);
  EXPECT_FALSE(Copy());
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Please insert disk # 2"}));
}

TEST_F(CopyTest, OtherDestinationsAreSkippedAndLogged) {
  List({"1,README.TXT,3,10,0", "1,PEMRIN.EX_,1,10,0"});
  // Code 3 is a valid entry but has no directory here: a box tells of it, the next entry is copied
  // and the result is still true.
  ASSERT_TRUE(Copy());
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Unknown Destination Path"}));
  EXPECT_FALSE(Exists(Bin() + "/README.TXT"));
  EXPECT_EQ(Read(Bin() + "/PEMRIN.EXE"), kPemrin);
  auto log = CrLfLines(Read(LogPath()));
  // Two heading lines from OpenLog and the one about the skipped file; the copied file adds none.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2], "Unknown Destination Path - README.TXT not copied");
}

TEST_F(CopyTest, TooLittleSpaceIsReportedBeforeAnyCopy) {
  // Each size fits in 32 signed bits but their sum, 4000000000, is above 2147483647, so the total
  // needs a wider type.
  List({"1,README.TXT,1,2000000000,0", "1,PEMRIN.EX_,1,2000000000,0"});
  EXPECT_FALSE(Copy());
  ASSERT_EQ(ui::ShownBoxes().size(), 1u);
  const std::string &text = ui::ShownBoxes()[0].text;
  // The free space depends on the machine, so only the text before the number is compared; rfind
  // from position 0 tests for a prefix.
  EXPECT_EQ(text.rfind("There is not enough disk space on drive C: \r\n\r\n"
                       "Space Free: ",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find("\r\nSpace Required: 4000000000"), std::string::npos);
  EXPECT_FALSE(Exists(Bin() + "/README.TXT"));
}

TEST_F(CopyTest, CancelStopsBeforeTheNextEntry) {
  List({"1,README.TXT,1,10,0", "1,PEMRIN.EX_,1,10,0"});
  // The key is queued before the dialog exists and is read after the first entry, which is why
  // README.TXT is already installed when the copy stops.
  ui::FeedKey(ui::VK_ESCAPE);  // Cancel of the status dialog
  EXPECT_FALSE(Copy());
  EXPECT_TRUE(Exists(Bin() + "/README.TXT"));
  EXPECT_FALSE(Exists(Bin() + "/PEMRIN.EXE"));
}

}  // namespace
