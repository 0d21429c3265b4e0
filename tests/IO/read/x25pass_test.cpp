/*
 * Tests of the X.25 pass-through reader. Fixtures (composed by hand, CR LF):
 * x25_current.cfg holds two entries in the remark lines as the writer puts
 * them, one with two hunt members, and a hunt line before any entry;
 * x25_older.cfg is the older kind with one entry on a frame-relay port with
 * two hunt members on an X.25 port, and one named only by its X.25 line.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <chrono>
#include <string>
#include <vector>

#include "PELLAML.h"
#include "IO/iotest.h"

namespace {

using iotest::Fixture;

class X25ReaderTest : public iotest::ProductHomeTest {
 protected:
  void SetUp() override {
    ProductHomeTest::SetUp();
    room.resize(130);
    memset(room.data(), 0x5A, room.size() * sizeof(TX25PassEntry));
  }
  static char *P(const std::string &s) { return const_cast<char *>(s.c_str()); }
  bool Untouched(size_t i) const {
    return static_cast<unsigned char>(room[i].FrLanPort[0]) == 0x5A;
  }
  std::vector<TX25PassEntry> room;
};

TEST_F(X25ReaderTest, CurrentKindWithHuntGroups) {
  std::string path = Fixture("x25_current.cfg");
  ASSERT_EQ(GETX25PASSCOUNT(P(path)), 2);
  ASSERT_EQ(GETX25PASS(P(path), room.data()), 1);
  const TX25PassEntry &a = room[0];
  EXPECT_STREQ(a.FrLanPort, "1");
  EXPECT_STREQ(a.destname, "0");  // a destination name "0" stays "0"
  EXPECT_EQ(+a.ssap, 4);
  EXPECT_EQ(+a.dlci, 16);
  EXPECT_STREQ(a.farDTEName, "None");
  EXPECT_EQ(+a.dsap, 8);
  EXPECT_STREQ(a.huntGroup[0].X25Port, "2");
  EXPECT_STREQ(a.huntGroup[0].DTEName, "DTE1");
  EXPECT_STREQ(a.huntGroup[1].X25Port, "3");
  EXPECT_STREQ(a.huntGroup[1].DTEName, "None");
  EXPECT_STREQ(a.huntGroup[2].X25Port, "");
  EXPECT_STREQ(a.cid, "");

  const TX25PassEntry &b = room[1];
  EXPECT_STREQ(b.FrLanPort, "LAN");
  EXPECT_STREQ(b.farDTEName, "FARDTE");
  EXPECT_EQ(+b.dsap, 0xF0);
  EXPECT_STREQ(b.huntGroup[0].X25Port, "");
  EXPECT_STREQ(b.huntGroup[0].DTEName, "None");
  EXPECT_TRUE(Untouched(2));
}

TEST_F(X25ReaderTest, HuntLinesAfterTheNinthAreIgnored) {
  std::vector<std::string> lines = {"REM ConfigVer: 1.002",
                                    "REM X25PMAP: 1 HOST 04 16 0 04"};
  for (int i = 0; i < 11; ++i)
    lines.push_back("REM X25PHUNT: 2 DTE" + std::to_string(i));
  std::string path = WriteLines("hunt.cfg", lines);
  ASSERT_EQ(GETX25PASS(P(path), room.data()), 1);
  EXPECT_STREQ(room[0].huntGroup[8].DTEName, "DTE8");
  EXPECT_STREQ(room[0].cid, "");
  EXPECT_TRUE(Untouched(1));
}

TEST_F(X25ReaderTest, NeverOpensMoreThan120) {
  std::vector<std::string> lines = {"REM ConfigVer: 1.002"};
  for (int i = 0; i < 125; ++i)
    lines.push_back("REM X25PMAP: " + std::to_string(i % 8 + 1) +
                    " HOST 04 16 0 04");
  std::string path = WriteLines("many.cfg", lines);
  ASSERT_EQ(GETX25PASSCOUNT(P(path)), 125);
  ASSERT_EQ(GETX25PASS(P(path), room.data()), 1);
  EXPECT_STREQ(room[119].destname, "HOST");
  EXPECT_TRUE(Untouched(120));
}

TEST_F(X25ReaderTest, OlderKindFromConnectionIds) {
  tunit unit;
  std::string path = Fixture("x25_older.cfg");
  ASSERT_EQ(GETUNIT(P(path), &unit), 1);
  ASSERT_EQ(GETX25PASSCOUNT(P(path)), 2);
  ASSERT_EQ(GETX25PASS(P(path), room.data()), 1);
  const TX25PassEntry &a = room[0];
  EXPECT_STREQ(a.cid, "0401");
  EXPECT_STREQ(a.FrLanPort, "2");
  EXPECT_EQ(+a.dlci, 20);
  EXPECT_EQ(+a.ssap, 4);
  EXPECT_EQ(+a.dsap, 8);
  EXPECT_STREQ(a.destname, "None");
  EXPECT_STRNE(a.farDTEName, "");  // the name found or made for DTE 311
  EXPECT_STREQ(a.huntGroup[0].X25Port, "3");
  EXPECT_STREQ(a.huntGroup[0].DTEName, "None");
  EXPECT_STREQ(a.huntGroup[1].X25Port, "3");
  EXPECT_STREQ(a.huntGroup[2].X25Port, "");
  EXPECT_STREQ(room[1].cid, "0302");
  EXPECT_STREQ(room[1].FrLanPort, "3");
  EXPECT_TRUE(Untouched(2));
}

TEST_F(X25ReaderTest, OlderKindFillsEightHuntMembers) {
  std::vector<std::string> lines = {"ProductType 44", "CFG POR 2 TYP XFR",
                                    "CFG POR 3 TYP XDTE",
                                    "CFG POR 2 FCU 0D CID 0401 SDL 020 RMA 0"};
  for (int i = 0; i < 9; ++i)
    lines.push_back("CFG POR 3 XCU 1" + std::to_string(i) +
                    " CID 0401 SRA 0 RMA 0");
  lines.push_back(
      "CFG POR 3 XCU 20 CID 0401 SRA 311 RMA 0");  // makes the id a pass-through id
  std::string path = WriteLines("hunt_older.cfg", lines);
  tunit unit;
  ASSERT_EQ(GETUNIT(P(path), &unit), 1);
  ASSERT_EQ(GETX25PASSCOUNT(P(path)), 1);
  ASSERT_EQ(GETX25PASS(P(path), room.data()), 1);
  for (int m = 0; m < 8; ++m)
    EXPECT_STREQ(room[0].huntGroup[m].X25Port, "3") << m;
  EXPECT_STREQ(room[0].huntGroup[8].X25Port, "");
  EXPECT_STREQ(room[0].cid, "0401");
}

TEST_F(X25ReaderTest, OlderKindKeepsToTheCountedEntries) {
  // More pass-through ids than the 120 entries; each named by its X.25
  // line only (the port its id begins with is an X.25 port).
  std::vector<std::string> lines = {"ProductType 44", "CFG POR 3 TYP XDTE"};
  for (int i = 0; i < 125; ++i) {
    char l[64];
    snprintf(l, sizeof l, "CFG POR 3 XCU 10 CID 03%02X", i);
    lines.push_back(l);
  }
  std::string path = WriteLines("older_many.cfg", lines);
  tunit unit;
  ASSERT_EQ(GETUNIT(P(path), &unit), 1);
  ASSERT_EQ(GETX25PASSCOUNT(P(path)), 125);
  ASSERT_EQ(GETX25PASS(P(path), room.data()), 1);
  EXPECT_STREQ(room[119].cid, "0377");
  EXPECT_TRUE(Untouched(120));
}

TEST_F(X25ReaderTest, OlderKindFileOfManyIdsReadsInOneWalk) {
  // Each line its own pass-through id: read id by id over the whole file
  // this took seconds; read with an index it takes milliseconds.
  constexpr int kIds = 8000;
  std::vector<std::string> lines = {"ProductType: 45", "CFG POR 3 TYP XDTE"};
  for (int i = 0; i < kIds; ++i) {
    char l[64];
    snprintf(l, sizeof l, "CFG POR 3 XCU 0E CID %04X SRA 311", i);
    lines.push_back(l);
  }
  std::string path = WriteLines("older_ids.cfg", lines);
  tunit unit;
  ASSERT_EQ(GETUNIT(P(path), &unit), 1);
  auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(GETX25PASSCOUNT(P(path)), 255);
  ASSERT_EQ(GETX25PASS(P(path), room.data()), 1);
  auto took = std::chrono::steady_clock::now() - start;
  for (int i = 0; i < 120; ++i) {
    char cid[16];
    snprintf(cid, sizeof cid, "%04X", i);
    EXPECT_STREQ(room[i].cid, cid) << i;
    EXPECT_STRNE(room[i].farDTEName, "") << i;
  }
  EXPECT_TRUE(Untouched(120));
  EXPECT_LT(took, std::chrono::seconds(5));
}

}  // namespace
