/* Tests of GETUNIT on composed unit files. */
#include <gtest/gtest.h>
#include <string.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PELLAML.h"
#include "IO/iotest.h"
#include "lib/state.h"
#include "win/msgbox.h"

namespace {

// Feeds unit files to GETUNIT and checks the result code, the filled tunit, the globals ptype,
// tslt and tbct, and the warnings raised. Message boxes are diverted to a hook that stores their
// texts, so a test can tell a silent read from a warned one. The globals outlive a call and
// GETPORT depends on them, which is why several tests read two files in a row and check what is
// carried over.
struct Box {
  std::string text, caption;
  unsigned style;
};

// Answers IDOK at once, so a warning never waits for a user. The texts are copied into strings and
// can be checked after the reader has returned.
int recordBox(HWND, LPCSTR text, LPCSTR caption, UINT style, void *ctx) {
  static_cast<std::vector<Box> *>(ctx)->push_back({text, caption, style});
  return IDOK;
}

// gtest builds a new fixture object for each test, so boxes_ starts empty every time.
class GetUnitTest : public iotest::ProductHomeTest {
 protected:
  void SetUp() override {
    iotest::ProductHomeTest::SetUp();
    // Hands the hook a pointer to this object's vector, so the hook must be gone before the
    // fixture is destroyed; TearDown sees to that.
    SetMessageBoxHook(recordBox, &boxes_);
  }
  void TearDown() override {
    SetMessageBoxHook(nullptr, nullptr);
    iotest::ProductHomeTest::TearDown();
  }
  // GETUNIT takes a writable char pointer, so the path is copied into a buffer of its own and
  // given the closing NUL that the vector lacks.
  int read(const std::string &path, tunit *u) {
    std::vector<char> p(path.begin(), path.end());
    p.push_back('\0');
    return GETUNIT(p.data(), u);
  }
  std::vector<Box> boxes_;
};

TEST_F(GetUnitTest, ReadsTheUnitWideSettings) {
  tunit u;
  ASSERT_EQ(read(iotest::Fixture("unit_current.cfg"), &u), 1);
  EXPECT_TRUE(boxes_.empty());
  // The unary plus passes a promoted copy of the member, so a byte-sized one is compared and
  // printed as a number, not as a character.
  EXPECT_EQ(+u.producttype, 44);
  EXPECT_EQ(ptype, 44);
  EXPECT_STREQ(u.codeversion, "4.1.07");
  // CR CR LF separates the lines of a description; the last line has none after it.
  EXPECT_STREQ(u.description, "Main office\r\r\nSecond floor");
  EXPECT_STREQ(u.mgrconnection, "IMA");
  EXPECT_EQ(+u.imaistrfmt, 1);
  EXPECT_EQ(+u.enanv1, 1);
  EXPECT_STREQ(u.nvdestname1, "HOSTA");
  EXPECT_STREQ(u.nvdestname2, "None");
  EXPECT_STREQ(u.nvdlci1, "20");
  EXPECT_STREQ(u.nvmap1, "1");
  EXPECT_STREQ(u.nvmap2, "3");
  EXPECT_EQ(+u.nvssap1, 0xF0);
  EXPECT_EQ(+u.enasnmp, 1);
  EXPECT_STREQ(u.slo, "Building 4  room 12");  // the CFG SLO line comes later
  EXPECT_EQ(+u.imac[2].enair, 1);
  EXPECT_STREQ(u.imac[2].irport, "3");
  EXPECT_STREQ(u.imac[2].irdlci, "17");
  EXPECT_EQ(+u.imac[2].irn, 0x2A);
  EXPECT_STREQ(u.imac[2].ima, "400000000022");
  EXPECT_EQ(+u.AllowAsDest, 0);
  EXPECT_STREQ(u.bima, "");
  EXPECT_EQ(+u.sle, 1);
  EXPECT_STREQ(u.sus, "Routing");
  EXPECT_STREQ(u.sps, "19200");
  EXPECT_STREQ(u.ssb, "1");
  EXPECT_EQ(+u.sit, 150);
  EXPECT_STREQ(u.sip, "10.1.1.1");
  EXPECT_STREQ(u.ser, "Yes");
  EXPECT_STREQ(u.rxp, "Medium");
  EXPECT_STREQ(u.dht, "2");
  EXPECT_STREQ(u.dtp, "Urgent");
  EXPECT_EQ(+u.ipi, 90);
  EXPECT_STREQ(u.patchid, "P12");
  EXPECT_EQ(+u.irm, 2000);
  EXPECT_STREQ(u.nvprd1, "");
  EXPECT_STREQ(tbct, "S");
  EXPECT_EQ(tslt, 1);
  EXPECT_EQ(+u.enb, 1);
  EXPECT_EQ(+u.ixtgbl, 1);
  EXPECT_STREQ(u.iptp, "3");
  EXPECT_EQ(+u.iptd, 100);
  EXPECT_STREQ(u.srp, "Low");
  EXPECT_EQ(+u.hbw, 40);
  EXPECT_STREQ(u.nvd, "400000000001");
  EXPECT_STREQ(u.nvcontyp1, "Answer");
  EXPECT_STREQ(u.nvx, "05D00001");
  EXPECT_EQ(+u.rsa, 8);
  // 32768 is one past the signed 16-bit maximum: a reader that narrowed it to such a type would
  // give -32768. The 40000 of bat below guards the same edge.
  EXPECT_EQ(+u.brp, 32768);
  EXPECT_EQ(+u.mag, 30);
  EXPECT_EQ(+u.hlt, 4);
  EXPECT_EQ(+u.crt, 60);
  EXPECT_EQ(+u.spl, 5);
  EXPECT_EQ(+u.ibn, 2);
  EXPECT_STREQ(u.ima, "400000000099");
  EXPECT_EQ(+u.irn, 0x1F);
  EXPECT_EQ(+u.bdl, 3);
  EXPECT_STREQ(u.cid, "ABCD1234");
  EXPECT_EQ(+u.tpe, 1);
  EXPECT_STREQ(u.tsp, "");
  EXPECT_STREQ(u.tpa, "Odd");
  EXPECT_STREQ(u.tdb, "8");
  EXPECT_STREQ(u.tst, "1");
  EXPECT_EQ(+u.tid, 250);
  EXPECT_STREQ(u.tip, "10.2.2.2");
  EXPECT_EQ(+u.mpd, 2);
  EXPECT_STREQ(u.erb, "Yes:1");
  EXPECT_STREQ(u.rtp, "");
  EXPECT_EQ(+u.tbp, 0);
  EXPECT_EQ(+u.bat, 40000u);
  EXPECT_STREQ(u.sna, "Unit one");
  EXPECT_STREQ(u.cna, "public");
  EXPECT_STREQ(u.cip, "10.0.0.5");
  EXPECT_EQ(+u.ctp, 0);
  EXPECT_STREQ(u.cac, "RW");
}

TEST_F(GetUnitTest, ChecksumMismatchWarnsAndReadsOn) {
  tunit u;
  std::string path = iotest::Fixture("unit_badsum.cfg");
  ASSERT_EQ(read(path, &u), 1);
  // Asserted, not just expected, because the lines below index boxes_[0].
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "GetUnit: Checksum mismatch: " + path + ";\n");
  EXPECT_EQ(boxes_[0].caption, "GetUnit");
  EXPECT_EQ(boxes_[0].style, unsigned(MB_OK | MB_ICONSTOP));
  // The version comes from the file itself, so it shows that reading went on after the warning.
  EXPECT_STREQ(u.codeversion, "4.1.08");
}

TEST_F(GetUnitTest, MissingFileWarnsAndLeavesTheRecord) {
  tunit u;
  memset(&u, 0x33, sizeof u);
  tunit before = u;
  std::string path = home_ + "/nothere.cfg";
  EXPECT_EQ(read(path, &u), 0);
  ASSERT_EQ(boxes_.size(), 1u);
  // A missing file raises the same text as a wrong checksum; only the result, 0 here and 1 there,
  // tells the two apart.
  EXPECT_EQ(boxes_[0].text, "GetUnit: Checksum mismatch: " + path + ";\n");
  // Compares the whole record with its 0x33 fill, so a write to any member that changes a byte
  // shows up.
  EXPECT_EQ(memcmp(&u, &before, sizeof u), 0);
}

TEST_F(GetUnitTest, FileOfNeitherKindGivesTheDefaults) {
  tunit u;
  EXPECT_EQ(read(iotest::Fixture("unit_neither.cfg"), &u), 0);
  // Unlike a missing file, a file of neither kind also returns 0 but does fill the record with
  // defaults.
  EXPECT_STREQ(u.codeversion, "None");
  EXPECT_EQ(+u.ibn, 0);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(GetUnitTest, UnreadableFileReadsAsFarAsItCan) {
  // A folder opens but gives no text: a file of neither kind, no warning.
  std::string dir = home_ + "/UNIT.CFG";
  std::filesystem::create_directories(dir);
  tunit u;
  // 0x5A is the letter Z, so a "None" in codeversion can only have been put there by this call.
  memset(&u, 0x5A, sizeof u);
  EXPECT_EQ(read(dir, &u), 0);
  EXPECT_STREQ(u.codeversion, "None");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(GetUnitTest, OlderKindFileGoesToTheOlderReader) {
  tunit u;
  EXPECT_EQ(read(iotest::Fixture("unit_older.cfg"), &u), 1);
  EXPECT_TRUE(boxes_.empty());  // the older kind carries no checksum
  EXPECT_EQ(+u.producttype, 44);
  EXPECT_EQ(ptype, 44);
}

TEST_F(GetUnitTest, UnitWithoutProductTypeDoesNotKeepThePreviousType) {
  tunit u;
  // Leaves 44 in ptype first; the second file names no product type and must bring the global back
  // to 0.
  ASSERT_EQ(read(iotest::Fixture("unit_current.cfg"), &u), 1);
  ASSERT_EQ(ptype, 44);
  std::string path =
      WriteLines("plain.cfg", {"REM ConfigVer: 1.002", "CFG PID U IBN 3"});
  ASSERT_EQ(read(path, &u), 1);
  EXPECT_EQ(+u.producttype, 0);
  EXPECT_EQ(ptype, 0);
}

TEST_F(GetUnitTest, FailedReadKeepsWhatTheLastGoodReadSet) {
  std::string good = WriteLines(
      "r1.cfg",
      {"ProductType: 20", "CFG PID U SLT NO BCT S", "CFG POR LAN TYP TKR"});
  std::string neither = WriteLines("neither.cfg", {"just text"});
  struct {
    const char *name;
    std::string path;
  } cases[] = {
      {"file cannot be opened", home_ + "/missing.cfg"},
      {"file of neither kind", neither},
  };
  // Each case reads the good file again first, so neither depends on what the other left behind.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    tunit u;
    ASSERT_EQ(read(good, &u), 1);
    ASSERT_EQ(ptype, 20);
    ASSERT_EQ(tslt, 0);
    ASSERT_STREQ(tbct, "S");
    tunit other;
    memset(&other, 0, sizeof other);
    // A type unlike the good unit's 20: if a failed read copied the caller's record into ptype, 29
    // would appear there.
    other.producttype = 29;
    EXPECT_EQ(read(c.path, &other), 0);
    EXPECT_EQ(ptype, 20);
    EXPECT_EQ(tslt, 0);
    EXPECT_STREQ(tbct, "S");
    // The good unit's release-1 LAN port still takes its SLT and BCT.
    portarray ports;
    memset(&ports, 0, sizeof ports);
    std::vector<char> p(good.begin(), good.end());
    p.push_back('\0');
    ASSERT_EQ(GETPORT(p.data(), &ports), 1);
    // The LAN line in r1.cfg names neither SLT nor BCT. Both values come from the unit line "SLT
    // NO BCT S" by way of tslt and tbct, which the failed read must have left alone.
    EXPECT_EQ(+ports.parray[0].slt, 0);
    EXPECT_STREQ(ports.parray[0].bct, "S");
  }
}

TEST_F(GetUnitTest, OverLongValuesAndForeignSlotsStayInTheirFields) {
  tunit u;
  ASSERT_EQ(read(iotest::Fixture("unit_overlong.cfg"), &u), 1);
  // Cut to the 11 characters the field keeps beside its NUL; the lengths checked below follow the
  // same rule.
  EXPECT_STREQ(u.codeversion, "12345678901");
  EXPECT_STREQ(u.ima, "400000000099");
  EXPECT_STREQ(u.imac[9].irport, "1234");
  EXPECT_EQ(+u.imac[9].irn, 0xFF);
  // The record was not cleared before the call, so the zero and the empty text in these slots are
  // the reader's own work.
  for (int slot : {0, 1}) {
    EXPECT_EQ(+u.imac[slot].enair, 0);
    EXPECT_STREQ(u.imac[slot].ima, "");
  }
  EXPECT_EQ(strlen(u.description), 255u);
  EXPECT_STREQ(u.ixtp, "1234");
  EXPECT_STREQ(u.cid, "12345678");
  EXPECT_STREQ(u.erb, "12345678901234");
  EXPECT_EQ(strlen(u.sna), 40u);
  EXPECT_STREQ(u.nvdestname1, "None");  // the next field is untouched
}

TEST_F(GetUnitTest, DosPathUnderTheProductRoot) {
  std::string dir = home_ + "/drive_c/TARNMAN/WORK";
  std::filesystem::create_directories(dir);
  // Stored as UNIT1.CFG but asked for as unit1.cfg: the lookup must map C: to drive_c under the
  // product home and also ignore case.
  std::filesystem::copy_file(iotest::Fixture("unit_current.cfg"),
                             dir + "/UNIT1.CFG");
  tunit u;
  EXPECT_EQ(read("C:\\TARNMAN\\WORK\\unit1.cfg", &u), 1);
  EXPECT_EQ(+u.producttype, 44);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(GetUnitTest, LineEndsReadAsTextModeGivesThem) {
  // CR LF ends a line; a lone CR, or one before CR LF, stays in the text.
  std::string path = home_ + "/CRS.CFG";
  // Three cases in one file: a CR inside a line, CR CR LF, where only the last CR belongs to the
  // line end, and a final CR with no LF after it.
  const char text[] =
      "REM ConfigVer: 1.002\r\nREM ProductType: 46\r\nCFG SLO a\rb\r\nCFG SNA "
      "x\r\r\n"
      "CFG CNA end\r";
  FILE *f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  // One less than the array size, so the literal's closing NUL stays out of the file.
  fwrite(text, 1, sizeof text - 1, f);
  fclose(f);
  tunit u;
  ASSERT_EQ(read(path, &u), 1);
  EXPECT_EQ(+u.producttype, 46);
  EXPECT_STREQ(u.slo, "a\rb");
  EXPECT_STREQ(u.sna, "x\r");
  EXPECT_STREQ(u.cna, "end\r");  // a CR at the file's end is kept
}

TEST_F(GetUnitTest, NullArgumentsAreRefused) {
  tunit u;
  char path[] = "x.cfg";
  EXPECT_EQ(GETUNIT(nullptr, &u), 0);
  EXPECT_EQ(GETUNIT(path, nullptr), 0);
}

}  // namespace
