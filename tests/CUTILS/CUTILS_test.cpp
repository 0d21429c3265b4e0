/* Tests of the file and text helpers. */
#include "CUTILS.h"

#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

// Checks the file helpers in a fresh temporary folder for each test, and the text, rounding and
// start-up helpers without one. The fixture makes the folder, points KOLVMAN_HOME at it and
// removes it with its contents afterwards; its write method creates the input files and returns
// their paths.
class CUtilsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be a writable array, as mkdtemp puts the real name in place of the X's.
    char tmpl[] = "/tmp/cutils_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    setenv("KOLVMAN_HOME", dir_.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string write(const std::string &name, const std::string &bytes) {
    std::string path = dir_ + "/" + name;
    FILE *f = fopen(path.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    return path;
  }
  std::string dir_;
};

TEST_F(CUtilsFiles, FileCmp) {
  // At 70000 bytes the length does not fit in 16 bits. File b has the same length as a, so
  // comparing sizes alone cannot tell them apart.
  std::string big(70000, 'q');
  std::string a = write("a", big);
  std::string b = write("b", big.substr(0, big.size() - 1) + "r");
  std::string c = write("c", big);
  std::string e1 = write("e1", ""), e2 = write("e2", "");
  EXPECT_EQ(FileCmp(a.c_str(), a.c_str()), 1);
  EXPECT_EQ(FileCmp(a.c_str(), c.c_str()), 1);
  EXPECT_EQ(FileCmp(a.c_str(), b.c_str()), 0);  // differs in its last byte
  EXPECT_EQ(FileCmp(a.c_str(), (dir_ + "/missing").c_str()), 0);
  EXPECT_EQ(FileCmp(e1.c_str(), e2.c_str()), 1);
  EXPECT_EQ(FileCmp(e1.c_str(), a.c_str()), 0);
}

TEST_F(CUtilsFiles, ExistsAndCanWrite) {
  std::string a = write("a", "x");
  EXPECT_EQ(FileExists(a.c_str()), 1);
  EXPECT_EQ(FileExists((dir_ + "/nope").c_str()), 0);
  EXPECT_EQ(CanWriteFile(a.c_str()), 1);
  // A file that does not exist yet can be written if its folder exists; the next case has no
  // folder.
  EXPECT_EQ(CanWriteFile((dir_ + "/new.txt").c_str()), 1);
  EXPECT_EQ(CanWriteFile((dir_ + "/nodir/new.txt").c_str()), 0);
}

TEST_F(CUtilsFiles, AsciiChecksumSkipsTheTagLine) {
  // "ab" + "c": 97 + 98 + 99 = 294; CR LF and the tag line are not counted.
  std::string p = write("s.txt", "ab\r\nCHECKSUM 294\r\nc\r\n");
  // The tag is found in either letter case, and the "c" after its line still counts.
  EXPECT_EQ(AsciiChecksum(p.c_str(), "checksum"), 294);
  EXPECT_EQ(ValidAsciiChecksum(p.c_str(), "CHECKSUM"), 1);
  // The letters add up to 97 + 98 = 195, which is not the 295 on the tag line.
  std::string q = write("t.txt", "ab\r\nCHECKSUM 295\r\n");
  EXPECT_EQ(ValidAsciiChecksum(q.c_str(), "CHECKSUM"), 0);
  EXPECT_EQ(AsciiChecksum((dir_ + "/none").c_str(), "X"), 0);
}

TEST(CUtils, Strlcpy) {
  char buf[8];
  // The number is the most characters to copy, without the terminator, and the result is the
  // buffer. The BSD function of this name differs in both.
  EXPECT_STREQ(strlcpy(buf, "abcdef", 3), "abc");
  EXPECT_STREQ(strlcpy(buf, "abcdef", 0), "");
  EXPECT_STREQ(strlcpy(buf, "ab", 5), "ab");
  // Filling the buffer first proves that a negative count still writes the terminator.
  memset(buf, 'x', sizeof buf);
  EXPECT_STREQ(strlcpy(buf, "abc", -2), "");
}

TEST(CUtils, Strlcat) {
  char buf[8] = "ab";
  // Here the number limits the total length: 2 characters are present, so 3 are added. A text
  // already at the limit stays unchanged.
  EXPECT_STREQ(strlcat(buf, "cdefgh", 5), "abcde");
  EXPECT_STREQ(strlcat(buf, "x", 5), "abcde");
}

TEST(CUtils, Texts) {
  const char *s = "abc";
  EXPECT_EQ(strend(s), s + 3);
  EXPECT_EQ(strnew(""), nullptr);
  EXPECT_EQ(strnew(nullptr), nullptr);
  char *copy = strnew("xyz");
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy, "xyz");
  strdispose(copy);
  strdispose(nullptr);
}

TEST(CUtils, RoundAndRadians) {
  struct {
    double x;
    int r;
  } cases[] = {{2.5, 3}, {-2.5, -3}, {2.49, 2}, {-0.4, 0}, {1e300, INT_MAX}};
  // Halves go away from zero, and a value too large for an int gives INT_MAX.
  for (const auto &c : cases) EXPECT_EQ(Round(c.x), c.r) << c.x;
  // The fraction of a degree is dropped, and the angle is brought into one turn: -90 becomes 270
  // and 720 becomes 0.
  EXPECT_DOUBLE_EQ(Radians(180.2), M_PI);
  EXPECT_DOUBLE_EQ(Radians(-90), 270 * M_PI / 180);
  EXPECT_DOUBLE_EQ(Radians(720), 0);
}

int calls = 0;
void init() {
  calls += 1;
}
void term() {
  calls += 10;
}

TEST(CUtils, ModuleInitRunsBothFunctions) {
  calls = 0;
  {
    // The constructor adds 1 and the destructor 10, so the total shows which function ran: 1
    // inside the block, 11 after it. Null functions are skipped.
    ModuleInit m(init, term);
    EXPECT_EQ(calls, 1);
  }
  EXPECT_EQ(calls, 11);
  { ModuleInit none(nullptr, nullptr); }
  EXPECT_EQ(calls, 11);
}

}  // namespace
