/*
 * Tests of GARRINL: deletion by DOS path, a missing file being no error.
 */
#include "GARRINL.h"

#include "producthome.h"

namespace {

using Garrinl = ProductHome;

TEST_F(Garrinl, DeletesByDosPathIgnoringCase) {
  std::string host = Host("C:\\TARNMAN\\LOGS\\morvel.old");
  WriteHost(host, "old log\r\n");
  EXPECT_EQ(DELETEFILE("c:\\tarnman\\logs\\MORVEL.OLD"), 1);
  EXPECT_FALSE(std::filesystem::exists(host));
}

TEST_F(Garrinl, MissingFileIsNoError) {
  EXPECT_EQ(DELETEFILE("C:\\TARNMAN\\LOGS\\none.old"), 1);
  EXPECT_EQ(DELETEFILE("C:\\NOFOLDER\\none.old"), 1);
}

TEST_F(Garrinl, NoPathIsRefused) {
  EXPECT_EQ(DELETEFILE(nullptr), 0);
  EXPECT_EQ(DELETEFILE(""), 0);
}

}  // namespace
