/*
 * Tests of the writer's release flags: the step level read from the code
 * version's image.ini, the code version's numbers, and the flags by
 * release level and step level.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "IO/iotest.h"
#include "QVUTILL.h"
#include "stage/staging.h"
#include "win/dospath.h"
#include "write/writer.h"

namespace {

// WriteImage prepares the disk side of a test and Unit the unit's fields. StepLevel reads the
// first, and SetReleaseFlags combines both into the state that Writer() returns.
class ReleaseTest : public iotest::ProductHomeTest {
 protected:
  /* Writes [Release] StepLevel=level into the code version's image.ini. */
  void WriteImage(int16_t producttype, const std::string &version,
                  const std::string &body) {
    char release[128] = "";
    // A failed ASSERT leaves only this helper: the test is marked failed, but the calling test
    // goes on.
    ASSERT_GT(GETPRODUCTRELEASEPATH(PRODTYPE2PRODMASK(producttype), release),
              0);
    std::string dos = std::string(release) + version + "\\";
    ASSERT_EQ(DosMakeDirs(dos.c_str()), 1);
    char host[512];
    ASSERT_GT(DosToHostPath((dos + "image.ini").c_str(), host, sizeof host),
              0u);
    // The temporary stream closes at the end of this statement, so the text is flushed before
    // StepLevel opens the file.
    std::ofstream(host) << body;
  }

  TKolvField Unit(int16_t producttype, const char *version) {
    TKolvField u;
    // Zeroes the tunit part through a base reference. It has to come before the assignments below,
    // or it would wipe them out.
    static_cast<tunit &>(u) = tunit{};
    u.producttype = producttype;
    u.ProductType = static_cast<uint8_t>(producttype);
    snprintf(u.CodeVersion, sizeof u.CodeVersion, "%s", version);
    return u;
  }
};

TEST_F(ReleaseTest, StepLevelFromTheReleaseDescription) {
  WriteImage(74, "4.1.00", "[Release]\r\nStepLevel=5\r\n");
  WriteImage(74, "4.2.00", "[Protocols]\r\nX=1\r\n");
  EXPECT_EQ(StepLevel(74, "4.1.00"), 5);
  EXPECT_EQ(StepLevel(74, "4.2.00"), 0);  // no StepLevel key
  EXPECT_EQ(StepLevel(74, "4.3.00"), 0);  // no image.ini
  EXPECT_EQ(StepLevel(74, "none"), 0);
  EXPECT_EQ(StepLevel(74, "None4.1.00"), 0);
}

TEST_F(ReleaseTest, CodeVersionNamingAnotherFolderReadsStepZero) {
  WriteImage(74, "4.1.00", "[Release]\r\nStepLevel=5\r\n");
  // Gives product 75 a release folder of its own, so that ..\P074\4.1.00 starts from a folder that
  // exists. If followed, it would reach the step level 5 written above.
  WriteImage(75, "x", "[Release]\r\nStepLevel=5\r\n");
  for (const char *v :
       {"..\\P074\\4.1.00", "../P074/4.1.00", "4.1.00\\..", "4.1.00/"}) {
    EXPECT_EQ(StepLevel(75, v), 0) << v;
  }
}

TEST_F(ReleaseTest, FlagsByReleaseAndStepLevel) {
  // Step level 5 on type 74 must not raise R5plus_or_later; on type 75 it does, so 5.0.00 without
  // an image expects 0 and 5.1.00 expects 1.
  WriteImage(74, "4.1.00", "[Release]\r\nStepLevel=5\r\n");
  WriteImage(75, "5.1.00", "[Release]\r\nStepLevel=5\r\n");
  struct Case {
    int16_t type;
    const char *version;
    int16_t r5, r5plus, r6;
    const char *sdl;
  } cases[] = {
      {73, "3.2.04", 0, 0, 0, "SDL"}, {74, "4.0.00", 0, 0, 0, "SDL"},
      {74, "4.1.00", 0, 0, 0, "SDL"}, {75, "5.0.00", 1, 0, 0, "SDL"},
      {75, "5.1.00", 1, 1, 0, "SDL"}, {76, "6.0.00", 1, 1, 1, "PSD"},
      {10, "None", 0, 0, 0, "SDL"},
  };
  for (const Case &c : cases) {
    TKolvField u = Unit(c.type, c.version);
    SetReleaseFlags(u, GatesOf(c.type));
    const WriterState &w = Writer();
    EXPECT_EQ(w.R5_or_later, c.r5) << c.type << " " << c.version;
    EXPECT_EQ(w.R5plus_or_later, c.r5plus) << c.type << " " << c.version;
    EXPECT_EQ(w.R6_or_later, c.r6) << c.type << " " << c.version;
    EXPECT_STREQ(w.SDLorPSD, c.sdl);
  }
}

TEST_F(ReleaseTest, VersionNumbersAndVersion10Velt2) {
  // The expected minor number is that of the last two digits: 10.140 gives 40, not 140, and 9.0037
  // gives 37. Text that is no number gives 0. The rows with minor 36 and 37 mark the lower bound
  // for velt10, and type 56 stays 0 even at 10.037.
  struct Case {
    int16_t type;
    const char *version;
    int16_t major, minor;
    int velt10;
  } cases[] = {
      {30, "10.037", 10, 37, 1}, {30, "10.036", 10, 36, 0},
      {30, "10.140", 10, 40, 1}, {56, "10.037", 10, 37, 0},
      {30, "9.0037", 9, 37, 0},  {30, "None", 0, 0, 0},
      {30, "1", 1, 0, 0},        {30, "ab.cdef", 0, 0, 0},
  };
  for (const Case &c : cases) {
    TKolvField u = Unit(c.type, c.version);
    SetReleaseFlags(u, GatesOf(c.type));
    EXPECT_EQ(Writer().majorver, c.major) << c.version;
    EXPECT_EQ(Writer().minorver, c.minor) << c.version;
    // The function receives only the gates, so the version it judges is the one SetReleaseFlags
    // stored just before.
    EXPECT_EQ(IsVersion10VELT2(GatesOf(c.type)), c.velt10) << c.version;
  }
}

}  // namespace
