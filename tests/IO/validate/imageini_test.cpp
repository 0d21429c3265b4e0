/* Tests of the protocol permissions and limits read from image.ini. */
#include "validate/imageini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "IO/iotest.h"
#include "QVUTILL.h"

namespace {

// Checks how image.ini is located for a product type and code version, and how its protocol
// permissions and limits are read. WriteImage puts a file under the test's home, in the folder
// that ImageIniPath names, and ReadImageProtocols then reads it or falls back to the defaults.
constexpr int16_t kType = 76;

class ImageIni : public iotest::ProductHomeTest {
 protected:
  /* Writes image.ini of code version cv of kType. */
  void WriteImage(const std::string &cv, const std::string &text) {
    char rel[80];
    ASSERT_GT(GETPRODUCTRELEASEPATH(PRODTYPE2PRODMASK(kType), rel), 0);
    std::string dir = home_ + "/drive_c/" + std::string(rel + 3);
    for (char &c : dir)
      if (c == '\\') c = '/';
    std::filesystem::create_directories(dir + cv);
    std::ofstream(dir + cv + "/image.ini") << text;
  }
};

TEST_F(ImageIni, MissingFileGivesTheDefaults) {
  ImageProtocols v = ReadImageProtocols(kType, "V999");
  EXPECT_EQ(v.tbscok, 0);
  EXPECT_EQ(v.x25ok, 0);
  EXPECT_EQ(v.maxlinef, 12);
  EXPECT_EQ(v.maxpuf, 60);
  EXPECT_EQ(v.maxdvf, 254);
}

TEST_F(ImageIni, KeysOfTheProtocolsSection) {
  WriteImage("V610",
             "[Protocols]\r\nTBSC=1\r\nHSDLC=1\r\nX25=1\r\nMAXLINE=8\r\n"
             "MAXPU=30\r\n[Other]\r\nMAXDV=5\r\n");
  ImageProtocols v = ReadImageProtocols(kType, "V610");
  EXPECT_EQ(v.tbscok, 1);
  EXPECT_EQ(v.hsdlcok, 1);
  EXPECT_EQ(v.x25ok, 1);
  EXPECT_EQ(v.tsdlcok, 0);
  EXPECT_EQ(v.maxlinef, 8);
  EXPECT_EQ(v.maxpuf, 30);
  // MAXDV=5 stands under [Other], so the default of 254 holds.
  EXPECT_EQ(v.maxdvf, 254);
  char path[kImageIniPathSize];
  ASSERT_TRUE(ImageIniPath(kType, "V610", path, sizeof path));
  EXPECT_STREQ(path, "C:\\TARNMAN\\RELEASE\\P076\\V610\\image.ini");
}

TEST_F(ImageIni, CodeVersionLeavingItsFolderHasNoImage) {
  WriteImage("V610", "[Protocols]\r\nTBSC=1\r\n");
  // This file lies in the release folder itself, where "V610\.." leads. With real files at such
  // targets, a TBSC of 0 shows that the code version was refused, not that the file was absent.
  WriteImage("", "[Protocols]\r\nTBSC=1\r\n");
  for (const char *cv :
       {"..\\P076\\V610", "V610\\..", "../P076/V610", "..", "X\\V610"}) {
    // Starts as "junk" to show that a refused path is cleared.
    char path[kImageIniPathSize] = "junk";
    EXPECT_FALSE(ImageIniPath(kType, cv, path, sizeof path)) << cv;
    EXPECT_STREQ(path, "");
    EXPECT_EQ(ReadImageProtocols(kType, cv).tbscok, 0) << cv;
  }
}

TEST_F(ImageIni, ProductWithoutReleaseDirectoryHasNoImage) {
  char path[kImageIniPathSize];
  EXPECT_FALSE(ImageIniPath(99, "V610", path, sizeof path));
  EXPECT_EQ(ReadImageProtocols(99, "V610").maxlinef, 12);
}

}  // namespace
