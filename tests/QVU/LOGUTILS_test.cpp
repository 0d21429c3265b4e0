// Tests of the log module: creating the file, rotation at the size limit,
// the line forms, the error text of LOGERR, the bounds of a line, and
// turning logging off.
#include "LOGUTILS.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "LOGSTATE.h"
#include "common/testhome.h"
#include "win/dosfile.h"
#include "win/dospath.h"

namespace fs = std::filesystem;

namespace {

// The log module keeps its open file and settings across tests in one process, so each test begins
// and ends with LOGCLOSE and has a home directory of its own.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = testhome::MakeHome("logutils-");
    ASSERT_FALSE(home_.empty());
    // The form of a line depends on DISPLAY. Some tests set it and leave it set, so it is cleared
    // here for the next one.
    unsetenv("DISPLAY");
    LOGCLOSE();
  }
  void TearDown() override {
    // The log is closed before its directory goes, so nothing can be logged into a removed home.
    LOGCLOSE();
    testhome::RemoveHome(home_);
  }

  // Host path of the current log file, or of its ".old" generation.
  std::string hostPath(bool old = false) {
    // This works only while a log is open, since the path is empty otherwise. A test that closes
    // the log must fetch the path first.
    std::string dos = qvlog::CurrentLogPath();
    // The extension is replaced, not extended: a path ending in b.log gives b.old.
    if (old) dos = dos.substr(0, dos.rfind('.')) + ".old";
    char host[4096];
    if (DosToHostPath(dos.c_str(), host, sizeof host) == 0) return "";
    return host;
  }
  static std::string slurp(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void spit(const std::string &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  // Whether text is one line "hh:mm:ss | " followed by message.
  static bool IsTimedLine(const std::string &text, const std::string &message) {
    // Eight characters of time and three of " | " make the minimum of 11, which keeps the fixed
    // positions below in range. The rest is compared whole, so a second line or a missing line end
    // fails.
    const std::string digits = "0123456789";
    if (text.size() < 11) return false;
    for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u})
      if (digits.find(text[i]) == std::string::npos) return false;
    return text[2] == ':' && text[5] == ':' &&
           text.substr(8) == " | " + message + "\n";
  }
  // Lines of a log file as DOS text (CR LF read as LF).
  static std::string text(const std::string &path) {
    // A CR is dropped only in front of an LF; a lone CR stays and would show up in a comparison.
    std::string raw = slurp(path), out;
    for (size_t i = 0; i < raw.size(); ++i)
      if (!(raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n'))
        out += raw[i];
    return out;
  }

  std::string home_;
};

TEST_F(LogTest, OpenCreatesMissingFileEmpty) {
  LOGOPEN("morvel.log", nullptr, 500000, 0);
  ASSERT_STRNE(qvlog::CurrentLogPath(), "");
  EXPECT_NE(std::string(qvlog::CurrentLogPath()).find("morvel.log"),
            std::string::npos);
  ASSERT_TRUE(fs::exists(hostPath()));
  EXPECT_EQ(fs::file_size(hostPath()), 0u);
}

// The text is put in between two opens, so the second open proves that it keeps what it finds, and
// the third that the flag leaves a new, empty file.
TEST_F(LogTest, OpenKeepsExistingContentUnlessAskedToDelete) {
  LOGOPEN("keep.log", nullptr, 500000, 0);
  spit(hostPath(), "earlier\r\n");
  LOGOPEN("keep.log", nullptr, 500000, 0);
  EXPECT_EQ(slurp(hostPath()), "earlier\r\n");
  LOGOPEN("keep.log", nullptr, 500000, LOG_DELETE_FIRST);
  ASSERT_TRUE(fs::exists(hostPath()));
  EXPECT_EQ(fs::file_size(hostPath()), 0u);
}

// The unit name is given but must not appear: without DISPLAY the line has neither of the two name
// columns.
TEST_F(LogTest, LineWithoutDisplayIsTimeBarMessage) {
  LOGOPEN("a.log", "UNIT1", 500000, 0);
  LOG("value %d of %s", 42, "x");
  EXPECT_TRUE(IsTimedLine(text(hostPath()), "value 42 of x"))
      << text(hostPath());
}

// The display column is 15 characters wide and the unit column 8, each padded with blanks or cut:
// "workstation-one.example:0" becomes "workstation-one" and "LONGUNITNAME" becomes "LONGUNIT".
// Without a unit its column is left out, not filled with blanks.
TEST_F(LogTest, LineFormsWithDisplay) {
  struct Case {
    const char *display;
    const char *unit;
    const char *expected;
  } cases[] = {
      {nullptr, nullptr, "12:34:56 | msg\n"},
      {nullptr, "UNIT1", "12:34:56 | msg\n"},
      {":0", "UNIT1", "12:34:56 :0              UNIT1    | msg\n"},
      {":0", nullptr, "12:34:56 :0              | msg\n"},
      {"workstation-one.example:0", nullptr,
       "12:34:56 workstation-one | msg\n"},
      {":0", "LONGUNITNAME", "12:34:56 :0              LONGUNIT | msg\n"},
  };
  for (const Case &c : cases) {
    if (c.display)
      setenv("DISPLAY", c.display, 1);
    else
      unsetenv("DISPLAY");
    LOGOPEN("forms.log", c.unit, 500000, 0);
    // One more than the longest line, for the ending null. BuildLine is called directly because a
    // fixed time lets the whole line be compared.
    char line[qvlog::kMaxLine + 1];
    qvlog::BuildLine(line, "12:34:56", "msg", 0);
    EXPECT_STREQ(line, c.expected)
        << (c.display ? c.display : "-") << " " << (c.unit ? c.unit : "-");
  }
}

// The percent signs must come out as they are; taken as a format, %s would read an argument that
// was not passed.
TEST_F(LogTest, WriteLnTakesTheMessageUnformatted) {
  LOGOPEN("w.log", nullptr, 500000, 0);
  LOGWRITELN("100% %s done");
  EXPECT_NE(text(hostPath()).find("| 100% %s done\n"), std::string::npos);
}

TEST_F(LogTest, LogErrAppendsSystemErrorText) {
  LOGOPEN("err.log", nullptr, 500000, 0);
  FILE *f = fopen((home_ + "/no/such/file").c_str(), "r");
  ASSERT_EQ(f, nullptr);
  // errno is saved at once, since any later library call may change it. LOGERR must still find the
  // same value, so nothing that can fail belongs between the two.
  int err = errno;
  LOGERR("open of %s failed", "file");
  std::string expected =
      std::string("| open of file failed: ") + strerror(err) + "\n";
  std::string got = text(hostPath());
  ASSERT_GE(got.size(), expected.size());
  // Only the end is compared, as the time at the front differs from run to run.
  EXPECT_EQ(got.substr(got.size() - expected.size()), expected);
}

// The limit is exceeded only above it: 10 bytes with a limit of 10 still take the line, even
// though the file is then larger.
TEST_F(LogTest, FileOfExactlyTheLimitIsAppendedTo) {
  LOGOPEN("b.log", nullptr, 10, 0);
  spit(hostPath(), "0123456789");
  LOG("next");
  EXPECT_FALSE(fs::exists(hostPath(true)));
  EXPECT_EQ(slurp(hostPath()).substr(0, 10), "0123456789");
}

// With 11 bytes the old content moves whole to .old, and the new file holds just the new line, so
// the size is checked before writing.
TEST_F(LogTest, FileOverTheLimitIsRotatedBeforeTheLine) {
  LOGOPEN("b.log", nullptr, 10, 0);
  spit(hostPath(), "0123456789A");
  LOG("next");
  ASSERT_TRUE(fs::exists(hostPath(true)));
  EXPECT_EQ(slurp(hostPath(true)), "0123456789A");
  EXPECT_TRUE(IsTimedLine(text(hostPath()), "next")) << text(hostPath());
}

TEST_F(LogTest, SecondRotationKeepsOnlyNewestGeneration) {
  // Any line is longer than 5 bytes, its time alone being 8, so each LOG after the first rotates.
  LOGOPEN("c.log", nullptr, 5, 0);
  LOG("first");
  LOG("second");  // rotates: .old holds "first"
  LOG("third");   // rotates again: .old holds "second"
  std::string old = text(hostPath(true));
  EXPECT_EQ(old.find("first"), std::string::npos);
  EXPECT_NE(old.find("second"), std::string::npos);
  EXPECT_NE(text(hostPath()).find("third"), std::string::npos);
  EXPECT_EQ(text(hostPath()).find("second"), std::string::npos);
}

// The line end counts within the limit and must survive the cut, or the next line would run on.
// text() has turned CR LF into one character, so kMaxLine is compared with the length in that
// form.
TEST_F(LogTest, LongMessageIsCutToTheLineLimit) {
  setenv("DISPLAY", ":0", 1);
  LOGOPEN("long.log", "UNIT1", 500000, 0);
  std::string big(2000, 'm');
  LOGWRITELN(big.c_str());
  // Set by hand so that LOGERR has a system text to append; with a message already too long, that
  // line must also end at the limit.
  errno = ENOENT;
  LOGERR("%s", big.c_str());
  std::string got = text(hostPath());
  size_t nl = got.find('\n');
  ASSERT_NE(nl, std::string::npos);
  EXPECT_EQ(nl + 1, static_cast<size_t>(qvlog::kMaxLine));
  EXPECT_EQ(got.size(), 2u * qvlog::kMaxLine);
  EXPECT_EQ(got.back(), '\n');
}

TEST_F(LogTest, PathThatDoesNotFitTurnsLoggingOff) {
  std::string name(100, 'n');
  LOGOPEN(name.c_str(), nullptr, 500000, 0);
  EXPECT_STREQ(qvlog::CurrentLogPath(), "");
  LOG("lost");  // must not write anywhere nor crash
}

TEST_F(LogTest, NothingIsWrittenAfterClose) {
  LOGOPEN("d.log", nullptr, 500000, 0);
  // Taken while the log is open, because hostPath() has no path to convert after LOGCLOSE.
  std::string path = hostPath();
  LOGCLOSE();
  LOG("after close");
  EXPECT_EQ(fs::file_size(path), 0u);
  LOGOPEN("d.log", nullptr, 500000, 0);
  LOG("again");
  EXPECT_NE(text(path).find("again"), std::string::npos);
}

TEST_F(LogTest, NothingIsWrittenBeforeOpen) {
  LOG("before open");  // logging is off: no file anywhere, no crash
  EXPECT_STREQ(qvlog::CurrentLogPath(), "");
}

// EXPECT_EXIT runs the call in a child process, so the exit does not end the tests. The line is
// then read from the file, which shows that it was written out before the exit.
TEST_F(LogTest, FatalLogsAndExitsWithCodeOne) {
  LOGOPEN("f.log", nullptr, 500000, 0);
  std::string path = hostPath();
  EXPECT_EXIT(LOGFATAL("cannot go on: %d", 7), ::testing::ExitedWithCode(1),
              "");
  EXPECT_NE(text(path).find("| cannot go on: 7\n"), std::string::npos);
}

}  // namespace
