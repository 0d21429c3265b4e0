/*
 * Tests of the map-entry reader. Fixtures (composed by hand, CR LF):
 * map_current.cfg holds three entries in the remark lines as the writer
 * puts them (empty fields as "-1", no DTE name as "0"), one with alternate
 * and dial-backup destinations, and a destination line before any source
 * line; map_older.cfg is the older kind with a pair of CUs, a QLLC entry,
 * a pair that cannot be assembled and one after it.
 */
#include <gtest/gtest.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "PELLAML.h"
#include "IO/iotest.h"
#include "lib/state.h"

namespace {

using iotest::Fixture;

class MapReaderTest : public iotest::ProductHomeTest {
 protected:
  void SetUp() override {
    ProductHomeTest::SetUp();
    maps = std::make_unique<maparray>();
    memset(maps.get(), 0x5A, sizeof *maps);
    ptype = 44;
  }
  static char *P(const std::string &s) { return const_cast<char *>(s.c_str()); }
  static bool Cleared(const MapEntry &e) {
    static const MapEntry zero = {};
    return memcmp(&e, &zero, sizeof e) == 0;
  }
  std::unique_ptr<maparray> maps;
};

TEST_F(MapReaderTest, CurrentKindReadsWhatTheWriterWrites) {
  std::string path = Fixture("map_current.cfg");
  ASSERT_EQ(GETMAPCOUNT(P(path)), 3);
  ASSERT_EQ(GETMAPENTRY(P(path), maps.get()), 1);
  const MapEntry &a = maps->mapary[0];
  EXPECT_STREQ(a.srcxid, "05D00001");
  EXPECT_STREQ(a.destxid, "05D00001");
  EXPECT_STREQ(a.srcport, "1");
  EXPECT_STREQ(a.srcmac, "");
  EXPECT_EQ(+a.srcdsap, 4);
  EXPECT_STREQ(a.nau, "");  // the destination line's NAU replaces the source's
  EXPECT_STREQ(a.slx, "No");
  EXPECT_STREQ(a.calldir, "<--");
  EXPECT_STREQ(a.dbuport, "None");
  EXPECT_STREQ(a.ica, "None");
  EXPECT_STREQ(a.destport, "2");
  EXPECT_STREQ(a.destname, "HOSTA");
  EXPECT_STREQ(a.destdlci, "16");
  EXPECT_STREQ(a.wanaddr, "");
  EXPECT_STREQ(a.dbudestname, "None");
  EXPECT_STREQ(a.DteName, "None");
  EXPECT_EQ(+a.qllcveltmap, 0);
  EXPECT_STREQ(a.destprd, "2");
  EXPECT_STREQ(a.altdestname, "HOSTB");
  EXPECT_STREQ(a.destasd, "3");
  EXPECT_STREQ(a.tpr, "High");
  EXPECT_EQ(+a.bad, 1);
  EXPECT_STREQ(a.altdbudestname, "HOSTC");

  const MapEntry &b = maps->mapary[1];
  EXPECT_STREQ(b.srcport, "LAN");
  EXPECT_STREQ(b.srcmac, "400000000001");
  EXPECT_EQ(+b.srcdsap, 4);  // "-1"
  EXPECT_EQ(+b.srcssap, 4);  // "0"
  EXPECT_STREQ(b.slx, "Yes");
  EXPECT_STREQ(b.calldir, "-->");
  EXPECT_STREQ(b.dbuport, "3");
  EXPECT_STREQ(b.ica, "None");         // UNDEF
  EXPECT_STREQ(b.srcxid, "05D00002");  // taken from the destination line
  EXPECT_STREQ(b.destname, "None");
  EXPECT_EQ(+b.destssap, 0xF0);
  EXPECT_STREQ(b.nau, "NAU2");
  EXPECT_STREQ(b.wanaddr, "");  // a QLLC mapping keeps no WAN address
  EXPECT_EQ(+b.qllcveltmap, 1);
  EXPECT_STREQ(b.DteName, "None");
  EXPECT_STREQ(b.dbudestname, "DBUHOST");
  EXPECT_STREQ(b.altdestname, "");  // no ADESTMAP line
  EXPECT_EQ(+b.bad, 0);

  const MapEntry &c = maps->mapary[2];
  EXPECT_STREQ(c.srcport,
               "5");  // "5" is the LAN port only on release 2 and 3 units
  EXPECT_EQ(+c.srcdsap, 0);  // the source line ends before its SAPs
  EXPECT_STREQ(c.DteName, "QLLCDTE");
  EXPECT_EQ(+c.qllcveltmap, 1);
  EXPECT_EQ(static_cast<unsigned char>(maps->mapary[3].nau[0]),
            0x5A);  // past the count
}

TEST_F(MapReaderTest, PortFiveIsLanOnRelease3) {
  ptype = 43;
  std::string path = Fixture("map_current.cfg");
  ASSERT_EQ(GETMAPENTRY(P(path), maps.get()), 1);
  EXPECT_STREQ(maps->mapary[2].srcport, "LAN");
}

TEST_F(MapReaderTest, MissingOrNeitherKind) {
  EXPECT_EQ(GETMAPCOUNT(P("/nonexistent/u.cfg")), 0);
  EXPECT_EQ(GETMAPENTRY(P("/nonexistent/u.cfg"), maps.get()), 0);
  std::string neither = Fixture("unit_neither.cfg");
  EXPECT_EQ(GETMAPCOUNT(P(neither)), 0);
  EXPECT_EQ(GETMAPENTRY(P(neither), maps.get()), 0);
  EXPECT_EQ(static_cast<unsigned char>(maps->mapary[0].nau[0]), 0x5A);
}

TEST_F(MapReaderTest, NeverOpensMoreThan242) {
  std::vector<std::string> lines = {"REM ConfigVer: 1.002"};
  for (int i = 0; i < 250; ++i) {
    lines.push_back("REM SOURCEMAP: -1 1 -1 04 04 N" + std::to_string(i) +
                    " -1 No <-- None 0");
    lines.push_back("REM DESTMAP: -1 2 HOST 04 -1 16 0 -1 0");
  }
  std::string path = WriteLines("many.cfg", lines);
  ASSERT_EQ(GETMAPCOUNT(P(path)), 250);
  std::vector<MapEntry> room(250);
  memset(room.data(), 0x5A, room.size() * sizeof(MapEntry));
  ASSERT_EQ(GETMAPENTRY(P(path), reinterpret_cast<maparray *>(room.data())), 1);
  EXPECT_STREQ(room[241].destname, "HOST");
  EXPECT_EQ(static_cast<unsigned char>(room[242].nau[0]), 0x5A);
}

TEST_F(MapReaderTest, OverlongValuesStayInTheirFields) {
  std::string big(600, 'X');
  std::string path = WriteLines(
      "long.cfg",
      {"REM ConfigVer: 1.002", "REM SOURCEMAP: " + big,
       "REM SOURCEMAP: " + std::string(20, 'A') + " LANPORT 4000000000011R",
       "REM DESTMAP: -1 2 " + std::string(30, 'N') + " 04"});
  ASSERT_EQ(GETMAPCOUNT(P(path)),
            2);  // the rest of the long line is a line of its own
  ASSERT_EQ(GETMAPENTRY(P(path), maps.get()), 1);
  EXPECT_EQ(strlen(maps->mapary[0].srcxid), 8u);
  const MapEntry &e = maps->mapary[1];
  EXPECT_STREQ(e.srcxid, "AAAAAAAA");
  EXPECT_STREQ(e.srcport, "LAN");
  EXPECT_STREQ(e.srcmac, "400000000001");
  EXPECT_EQ(strlen(e.destname), 13u);
  EXPECT_EQ(+e.destssap, 4);
}

TEST_F(MapReaderTest, OlderKindRebuildsFromConnectionIds) {
  tunit unit;
  std::string path = Fixture("map_older.cfg");
  ASSERT_EQ(GETUNIT(P(path), &unit), 1);
  ASSERT_EQ(GETMAPCOUNT(P(path)), 4);
  ASSERT_EQ(GETMAPENTRY(P(path), maps.get()), 1);

  const MapEntry &pair =
      maps->mapary[0];  // id 0201: frame relay against LAN, dial backup on 4
  EXPECT_STREQ(pair.srcport, "2");  // its RMA "0" makes it the source side
  EXPECT_STREQ(pair.srcxid, "05D00001");
  EXPECT_STREQ(pair.srcdlci, "16");
  EXPECT_STREQ(pair.srcmac, "");
  EXPECT_STREQ(pair.nau, "SRCNAU");
  EXPECT_STREQ(pair.destport, "LAN");
  EXPECT_STREQ(pair.destprd, "2");
  EXPECT_STREQ(pair.destasd, "3");
  EXPECT_EQ(+pair.destssap, 8);
  EXPECT_STREQ(pair.tpr, "High");
  EXPECT_EQ(+pair.bad, 1);
  EXPECT_STREQ(pair.ica, "None");
  EXPECT_STREQ(pair.destname, "None");
  EXPECT_STREQ(pair.dbuport, "4");
  EXPECT_STREQ(pair.dbudestname, "None");
  EXPECT_STREQ(pair.calldir, "<--");

  const MapEntry &qllc = maps->mapary[1];  // id 0301: X.25 port 3 against LAN
  EXPECT_STREQ(qllc.srcxid, "05D00003");
  EXPECT_STREQ(qllc.destxid, "05D00003");
  EXPECT_STREQ(qllc.srcport, "LAN");
  EXPECT_STREQ(qllc.srcdlci, "17");
  EXPECT_EQ(+qllc.srcdsap, 8);
  EXPECT_STREQ(qllc.nau, "QNAU");
  EXPECT_STREQ(qllc.destport, "3");
  EXPECT_STREQ(qllc.slx, "No");
  EXPECT_EQ(+qllc.qllcveltmap, 1);
  EXPECT_STREQ(qllc.calldir, "-->");

  // Id 0202 has both CUs on one port: the rebuild ends there.
  EXPECT_TRUE(Cleared(maps->mapary[2]));
  EXPECT_TRUE(Cleared(maps->mapary[3]));
}

TEST_F(MapReaderTest, OlderKindQllcWithoutXidOrAddressStaysCleared) {
  // On a BURO unit the X.25 side's RMA is the address; the second id has
  // neither it nor an XID, so the rebuild ends there with that entry cleared.
  std::string path = WriteLines(
      "buro.cfg",
      {"ProductType 64", "CFG POR LAN TYP TKR", "CFG POR 3 TYP XDTE",
       "CFG POR 3 XCU 0A CID 0901 XID 05D00003 RMA 31100001",
       "CFG POR LAN LCU 0B CID 0901 RMA 400000000002 SSA 04",
       "CFG POR 3 XCU 08 CID 0902 SLX no",
       "CFG POR LAN LCU 09 CID 0902 RMA 400000000001 SSA 04 NAU QNAU"});
  tunit unit;
  ASSERT_EQ(GETUNIT(P(path), &unit), 1);
  ASSERT_EQ(GETMAPCOUNT(P(path)), 2);
  ASSERT_EQ(GETMAPENTRY(P(path), maps.get()), 1);
  const MapEntry &good = maps->mapary[0];
  EXPECT_STREQ(good.wanaddr, "31100001");
  EXPECT_STREQ(good.srcmac, "400000000002");
  EXPECT_EQ(+good.qllcveltmap, 0);
  EXPECT_STREQ(good.calldir, "<--");
  EXPECT_TRUE(Cleared(maps->mapary[1]));
}

}  // namespace
