/* Tests of the bootstrap's path and result rules. */
#include "BOOTFILES.h"

#include <gtest/gtest.h>

#include "win/ver.h"

namespace {

using namespace bootstrap;

// The directory runs up to and including the last separator, so a bare file name gives an empty
// one.
TEST(BootFiles, SourceDirectoryOfTheProgram) {
  const struct {
    const char *path, *want;
  } cases[] = {
      {"A:\\INSTALL.EXE", "A:\\"},
      {"C:\\DIST\\DISK1\\INSTALL.EXE", "C:\\DIST\\DISK1\\"},
      {"/srv/dist/INSTALL.EXE", "/srv/dist/"},  // a host path as it is
      {"INSTALL.EXE", ""},
      {"", ""},
  };
  for (const auto &c : cases) EXPECT_EQ(SourceDirOf(c.path), c.want) << c.path;
  // The drive's 3 characters, kMaxDir - 4 letters and the final backslash make exactly kMaxDir,
  // the longest directory accepted. One letter more gives an empty result, not a shortened path.
  std::string longest = "C:\\" + std::string(kMaxDir - 4, 'D') + "\\";
  EXPECT_EQ(SourceDirOf(longest + "INSTALL.EXE"), longest);
  EXPECT_EQ(
      SourceDirOf("C:\\" + std::string(kMaxDir - 3, 'D') + "\\INSTALL.EXE"),
      "");  // one character too long
}

// A path that already ends in either kind of slash gets no second one. The target name starts
// after the last backslash, slash or colon and is cut to 12 characters: ABCDEFGHIJ.KLMN keeps 10
// letters, the dot and K.
TEST(BootFiles, BackslashAndTargetName) {
  EXPECT_EQ(WithBackslash("C:\\WINDOWS"), "C:\\WINDOWS\\");
  EXPECT_EQ(WithBackslash("C:\\WINDOWS\\"), "C:\\WINDOWS\\");
  EXPECT_EQ(WithBackslash("/srv/win/"), "/srv/win/");
  EXPECT_EQ(WithBackslash("A:"), "A:\\");
  EXPECT_EQ(TargetNameOf("A:\\OSTREL.EXE"), "OSTREL.EXE");
  EXPECT_EQ(TargetNameOf("A:OSTREL.EXE"), "OSTREL.EXE");
  EXPECT_EQ(TargetNameOf("/srv/dist/OSTREL.EXE"), "OSTREL.EXE");
  EXPECT_EQ(TargetNameOf("OSTREL.EX_"), "OSTREL.EX_");
  EXPECT_EQ(TargetNameOf("C:\\ABCDEFGHIJ.KLMN"), "ABCDEFGHIJ.K");
}

// The order of the checks shows in the combined results: a failure bit beats the conflicts that
// force can overcome, and those beat a file in use. So VIF_BUFFTOOSMALL with VIF_SRCOLD fails,
// while VIF_SRCOLD with VIF_FILEINUSE asks for the forced call.
TEST(BootFiles, JudgesEveryResult) {
  const struct {
    DWORD result;
    bool forced;
    Verdict want;
  } cases[] = {
      {0, false, Verdict::kInstalled},
      {VIF_SRCOLD | VIF_TEMPFILE, false, Verdict::kForce},
      {VIF_WRITEPROT | VIF_TEMPFILE, false, Verdict::kForce},
      {VIF_DIFFLANG, false, Verdict::kForce},
      {VIF_SRCOLD | VIF_FILEINUSE | VIF_TEMPFILE, false, Verdict::kForce},
      {VIF_FILEINUSE | VIF_TEMPFILE, false, Verdict::kInUse},
      {VIF_TEMPFILE, false, Verdict::kFailed},
      {VIF_CANNOTREADSRC, false, Verdict::kFailed},
      {VIF_CANNOTCREATE, false, Verdict::kFailed},
      {VIF_OUTOFSPACE, false, Verdict::kFailed},
      {VIF_ACCESSVIOLATION, false, Verdict::kFailed},
      {VIF_CANNOTDELETE, false, Verdict::kFailed},
      {VIF_BUFFTOOSMALL | VIF_SRCOLD, false, Verdict::kFailed},
      // The forced call: only a failure counts.
      {0, true, Verdict::kInstalled},
      {VIF_SRCOLD, true, Verdict::kInstalled},
      {VIF_CANNOTDELETE, true, Verdict::kFailed},
      {VIF_CANNOTCREATE | VIF_WRITEPROT, true, Verdict::kFailed},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Judge(c.result, c.forced), c.want)
        << std::hex << c.result << " forced " << c.forced;
}

TEST(BootFiles, FailedStartTextIsBoundedAndKeepsTheCode) {
  EXPECT_EQ(FailedStartText("C:\\WINDOWS\\OSTREL.EXE A:\\", 2),
            "Unable To Start Install.\r\nC:\\WINDOWS\\OSTREL.EXE A:\\\r\nCode "
            "= 2");
  // Only the command may be shortened. The text must end with the 14 characters of "...", a line
  // break and "Code = 11", so the code stays visible however long the command is.
  std::string longCmd = "C:\\WINDOWS\\OSTREL.EXE " + std::string(300, 'X');
  std::string text = FailedStartText(longCmd, 11);
  EXPECT_LE(text.size(), kMaxText);
  EXPECT_EQ(text.rfind("...\r\nCode = 11"), text.size() - 14);
  EXPECT_EQ(text.find("Unable To Start Install.\r\nC:\\WINDOWS\\OSTREL.EXE XX"),
            0u);
}

}  // namespace
