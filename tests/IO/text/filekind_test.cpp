/* Tests of the file kind test. */
#include "text/filekind.h"

#include <gtest/gtest.h>

#include "IO/iotest.h"

namespace {

// Writes small files and checks that their kind follows from the first line alone and that the
// stream is left at its start.
class FileKindTest : public iotest::ProductHomeTest {};

TEST_F(FileKindTest, KindsByTheirFirstLine) {
  // The marker must be complete and begin the line, in any case: "REM ConfigVe" and a leading
  // blank both fail, and a version on the second line comes too late.
  struct {
    std::vector<std::string> lines;
    int kind;
  } cases[] = {
      {{"REM ConfigVer: 1.002"}, kConfigCurrent},
      {{"rem configver: 1.002"}, kConfigCurrent},
      {{"REM ConfigVer:"}, kConfigCurrent},
      {{"REM ConfigVe"}, kConfigNeither},
      {{"PRODUCTTYPE 44"}, kConfigOlder},
      {{"ProductType"}, kConfigOlder},
      {{" REM ConfigVer: 1.002"}, kConfigNeither},
      {{"REM ProductType: 44", "REM ConfigVer: 1.002"}, kConfigNeither},
      {{}, kConfigNeither},
  };
  for (const auto &c : cases) {
    std::string path = WriteLines("k.cfg", c.lines);
    FILE *f = fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(typeOfConfigFile(f), c.kind)
        << (c.lines.empty() ? "(empty)" : c.lines[0]);
    // The caller can then read the first line again.
    EXPECT_EQ(ftell(f), 0);  // rewound
    fclose(f);
  }
}

TEST_F(FileKindTest, EmptyFileIsOfNeitherKind) {
  std::string path = home_ + "/empty.cfg";
  // Creates a file of zero bytes that can also be read.
  FILE *f = fopen(path.c_str(), "wb+");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(typeOfConfigFile(f), kConfigNeither);
  fclose(f);
}

}  // namespace
