// Tests of the installer's file routines: the expanding copy (whole or not
// at all), the move that expands, the deletion of a directory's top-level
// files, and the clean-up that stops before deleting when the move fails.
#include "INSTFILE.h"

#include <gtest/gtest.h>

#include "CLEANUP.h"
#include "SETUP.h"
#include "dist.h"
#include "instest.h"

namespace {

using namespace ostrel;

// mscompress mangles inputs of a few bytes; these are long enough.
const std::string kData = "manager data " + std::string(4000, 'd') + "\n";

// Runs the installer's file routines on a small folder, C:\D, that is rebuilt for each test with
// one compressed file and one plain one. The routines get DOS paths, while the checks read the
// same files by host path through dir_. Results are judged by content and often by the folder's
// whole sorted listing, which also shows up stray files. A compressed file cut in half is what
// makes an expansion fail.
class InstFileTest : public insttest::InstTest {
 protected:
  void SetUp() override {
    // Must come first: it sets driveC_, on which dir_ is built, and the drive mapping.
    InstTest::SetUp();
    dir_ = driveC_ + "/D";
    std::filesystem::create_directories(dir_);
    // The 'T' goes into the header as the character behind the underscore, so FENNORL.DA_ stands
    // for FENNORL.DAT.
    ASSERT_TRUE(insttest::WriteCompressed(dir_ + "/FENNORL.DA_", kData, 'T'));
    Write(dir_ + "/PLAIN.TXT", "plain text\r\n");
  }
  /* The names in a host folder, sorted. */
  static std::vector<std::string> Names(const std::string &dir) {
    std::vector<std::string> out;
    for (auto &e : std::filesystem::directory_iterator(dir))
      out.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so only the sort lets tests compare with a literal
    // list.
    std::sort(out.begin(), out.end());
    return out;
  }
  /* Cuts a compressed file short, so its expansion fails half way. */
  void Truncate(const std::string &path) {
    // The half that stays still holds the header, so the file is taken as compressed and fails
    // during expansion.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
  }
  std::string dir_;  // C:\D
};

TEST_F(InstFileTest, ExpandCopyFileExpandsOrCopies) {
  ExpandCopyFile("C:\\D\\FENNORL.DA_", "C:\\D\\OUT.DAT");
  EXPECT_EQ(Read(dir_ + "/OUT.DAT"), kData);
  // Reusing the target shows that an existing file is replaced: this text is far shorter than
  // kData, so a leftover tail would be seen.
  ExpandCopyFile("C:\\D\\PLAIN.TXT", "C:\\D\\OUT.DAT");
  EXPECT_EQ(Read(dir_ + "/OUT.DAT"), "plain text\r\n");
  EXPECT_EQ(Names(dir_),
            (std::vector<std::string>{"FENNORL.DA_", "OUT.DAT", "PLAIN.TXT"}));
}

TEST_F(InstFileTest, AFailedExpansionLeavesTheTargetAsItWas) {
  Truncate(dir_ + "/FENNORL.DA_");
  Write(dir_ + "/OUT.DAT", "the good copy");
  try {
    ExpandCopyFile("C:\\D\\FENNORL.DA_", "C:\\D\\OUT.DAT");
    FAIL() << "no error raised";
  } catch (const InstallError &e) {
    EXPECT_STREQ(e.what(), "Error using LZCopy");
  }
  EXPECT_EQ(Read(dir_ + "/OUT.DAT"), "the good copy");
  // No partial file either, under any name.
  EXPECT_EQ(Names(dir_),
            (std::vector<std::string>{"FENNORL.DA_", "OUT.DAT", "PLAIN.TXT"}));
  // With no earlier target, a failed expansion must not leave a new one behind.
  EXPECT_THROW(ExpandCopyFile("C:\\D\\FENNORL.DA_", "C:\\D\\NEW.DAT"),
               InstallError);
  EXPECT_FALSE(Exists(dir_ + "/NEW.DAT"));
}

TEST_F(InstFileTest, MoveFileExpandedOnlyWhenTheTargetIsMissing) {
  struct Case {
    const char *what;
    bool targetThere, sourceThere, moved;
  } cases[] = {
      {"moved", false, true, true},
      {"the target stays", true, true, false},
      {"nothing to move", false, false, false},
  };
  // Kept in memory because the first case consumes the source file, and the later ones need it
  // again.
  const std::string packed = Read(dir_ + "/FENNORL.DA_");
  for (const Case &c : cases) {
    Write(dir_ + "/FENNORL.DA_", packed);
    std::filesystem::remove_all(dir_ + "/WORK");
    std::filesystem::create_directories(dir_ + "/WORK");
    if (c.targetThere) Write(dir_ + "/WORK/FENNORL.DAT", "kept");
    if (!c.sourceThere) std::filesystem::remove(dir_ + "/FENNORL.DA_");
    EXPECT_EQ(
        MoveFileExpanded("C:\\D\\FENNORL.DA_", "C:\\D\\WORK\\FENNORL.DAT"),
        c.moved)
        << c.what;
    // The source vanishes only through a move: in the second case true && !false keeps it, in the
    // third it was already gone.
    EXPECT_EQ(Exists(dir_ + "/FENNORL.DA_"), c.sourceThere && !c.moved)
        << c.what;
    // Read gives an empty string for a missing file, so "" in the third case fits a target that
    // was never made.
    std::string want = c.moved ? kData : c.targetThere ? "kept" : "";
    EXPECT_EQ(Read(dir_ + "/WORK/FENNORL.DAT"), want) << c.what;
  }
}

TEST_F(InstFileTest, DeleteFilesInTakesOnlyTopLevelRegularFiles) {
  Write(dir_ + "/SUB/INNER.TXT", "inner");
  Write(driveC_ + "/ELSEWHERE.TXT", "elsewhere");
  // One link leads to a file outside the folder, the next to a directory inside it; neither may be
  // followed or removed.
  std::filesystem::create_symlink(driveC_ + "/ELSEWHERE.TXT",
                                  dir_ + "/LINK.TXT");
  std::filesystem::create_directory_symlink(dir_ + "/SUB", dir_ + "/LINKDIR");
  std::vector<std::string> deleted;
  DeleteFilesIn("C:\\D\\",
                [&](const std::string &path) { deleted.push_back(path); });
  std::sort(deleted.begin(), deleted.end());
  EXPECT_EQ(deleted, (std::vector<std::string>{"C:\\D\\FENNORL.DA_",
                                               "C:\\D\\PLAIN.TXT"}));
  EXPECT_EQ(Names(dir_),
            (std::vector<std::string>{"LINK.TXT", "LINKDIR", "SUB"}));
  EXPECT_EQ(Read(dir_ + "/SUB/INNER.TXT"), "inner");
  EXPECT_EQ(Read(driveC_ + "/ELSEWHERE.TXT"), "elsewhere");
}

TEST_F(InstFileTest, ACleanUpWhoseMoveFailsDeletesNothing) {
  std::filesystem::rename(dir_ + "/FENNORL.DA_", dir_ + "/FENNORL.DAT");
  Truncate(dir_ + "/FENNORL.DAT");
  std::filesystem::create_directories(dir_ + "/WORK");
  ostrel::Setup s;
  s.DestDir = "C:\\D\\";
  s.SourceDir = "A:\\";
  s.ExistingDir = true;
  EXPECT_THROW(CleanTopLevel(s), InstallError);
  // PLAIN.TXT is the witness here: a clean-up that went on after the failed move would have
  // deleted it.
  EXPECT_EQ(Names(dir_),
            (std::vector<std::string>{"FENNORL.DAT", "PLAIN.TXT", "WORK"}));
  EXPECT_TRUE(Names(dir_ + "/WORK").empty());
}

}  // namespace
