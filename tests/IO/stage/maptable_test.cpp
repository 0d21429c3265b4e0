/*
 * Tests of the staged map table: the NetView rows of PUTUNIT, the PU rows
 * of PUTPU, the map-entry rows of PUTMAPENTRY with their BURO and
 * release-1 rules, the CU counters with the spare counter, and the sink
 * row with its overflow mark.
 */
#include "stage/maptable.h"

#include <gtest/gtest.h>
#include <string.h>

#include "IO/stage/stagetest.h"

namespace {

using namespace stagetest;

// Each test stages through the exported puts and then reads the rows back by index. Rows stand in
// the order of the calls: NetView rows first, then PU rows, then two rows for each map entry, its
// source followed by its destination.
class MapTable : public StageTest {
 protected:
  const maptbl &Row(uint16_t i) {
    const maptbl *row = MapRow(i);
    EXPECT_NE(row, nullptr);
    // ASSERT needs a void function, so a missing row fails the test softly and this empty row
    // stands in for it, which lets the later comparisons run without a null dereference.
    static maptbl none;
    return row ? *row : none;
  }
};

// Two NetView PUs mapped to the LAN take fixed CU addresses, 122 and 123, after port 9. The
// connect id is both in hexadecimal: 09 and 7A give "097A", and the second PU gets "097B".
TEST_F(MapTable, NetViewPusOnTheLan) {
  tunit u = Unit(kR4);
  u.enanv1 = 1;
  u.enanv2 = 1;
  Set(u.nvmap1, "LAN");
  Set(u.nvmap2, "LAN");
  Set(u.nvcontyp1, "answer");
  Set(u.nvcontyp2, "Originate");
  Set(u.nvx, "05D00001");
  Set(u.nvdlci1, "16");
  Set(u.nvdlci2, "17");
  Set(u.nvprd2, "20");
  u.nvssap1 = 4;
  ASSERT_EQ(PUTUNIT(kPath, &u), 1);
  EXPECT_EQ(Staging().globalmapidx, 2);
  EXPECT_EQ(Staging().maxglobalidx, 2);
  const maptbl &a = Row(0), &b = Row(1);
  EXPECT_STREQ(a.valtype, "N");
  EXPECT_EQ(a.valport, 1);
  EXPECT_EQ(a.mapport, 9);
  EXPECT_EQ(a.puref, 122);
  EXPECT_STREQ(a.connectid, "097A");
  EXPECT_STREQ(b.connectid, "097B");
  EXPECT_STREQ(a.contype, "A");
  EXPECT_STREQ(b.contype, "O");
  EXPECT_STREQ(a.xid, "05D00001");
  EXPECT_STREQ(b.xid, "0");
  EXPECT_STREQ(a.destname, "None");
  EXPECT_EQ(a.ssap, 4);
  EXPECT_STREQ(a.srcdlci, "16");
  EXPECT_STREQ(a.destdlci, "16");
  // Without its own source DLCI the second PU leaves srcdlci empty, while its destdlci still takes
  // 17; the first PU has 16 in both.
  EXPECT_STREQ(b.srcdlci, "");
  EXPECT_STREQ(b.destdlci, "17");
  EXPECT_STREQ(b.prd, "20");
  EXPECT_STREQ(a.altdbudestname, "None");
  EXPECT_EQ(a.entryidx, 0);
  EXPECT_EQ(b.entryidx, 1);
  EXPECT_STREQ(Staged().nvconid1, "097A");
  EXPECT_STREQ(Staged().nvconid2, "097B");
  // The fixed LAN addresses take nothing from the port counters, so the first PU or map entry on a
  // port still starts at 1.
  for (uint8_t c : Staging().portref) EXPECT_EQ(c, 0);
}

// PUs and map entries draw CU addresses from one counter per mapped port. Port 3 gives 1 and 2 to
// the PUs and 3 to the entry's source, while WAN1, which is port 10, gives its first address to
// the destination.
TEST_F(MapTable, PusThenAMapEntryShareTheCounters) {
  StageUnit(kR4);
  ports_->parray[0] = Port(3, "TSDLC");
  ports_->parray[1] = Port(10, "XFR");
  ASSERT_EQ(PUTPORT(kPath, 2, ports_.get()), 1);
  for (uint8_t i = 0; i < 2; ++i) {
    pus_->puarry[i] = Pu(static_cast<uint8_t>(0xC1 + i));
    Set(pus_->puarry[i].mapport, "3");
    Set(pus_->puarry[i].contype, "Answer");
    Set(pus_->puarry[i].ssapstr, "1C");
  }
  ASSERT_EQ(PUTPU(kPath, 3, 2, pus_.get()), 1);
  maps_->mapary[0] = Map("3", "WAN1");
  Set(maps_->mapary[0].nau, "NAU1");
  Set(maps_->mapary[0].srcdlci, "16");
  Set(maps_->mapary[0].destname, "HOST1");
  EXPECT_EQ(PUTMAPENTRY(nullptr, 1, maps_.get()), 0);
  ASSERT_EQ(Staging().globalmapidx, 4);
  // This counts PUs and entries, not rows: two PUs and one entry make 3, although the entry fills
  // two of the four rows.
  EXPECT_EQ(Staging().maxglobalidx, 3);
  const maptbl &pu1 = Row(0), &pu2 = Row(1), &src = Row(2), &dst = Row(3);
  EXPECT_STREQ(pu1.valtype, "A");
  EXPECT_EQ(pu1.valport, 3);
  EXPECT_EQ(pu1.valcu, 0xC1);
  EXPECT_EQ(pu1.puref, 1);
  EXPECT_EQ(pu2.puref, 2);
  EXPECT_STREQ(pu1.contype, "A");
  // The text is read as hexadecimal, so "1C" becomes 28.
  EXPECT_EQ(pu1.ssap, 0x1C);
  EXPECT_STREQ(pu1.accessPortProtocol, "TSDLC");
  EXPECT_STREQ(pu1.ica, "None");
  EXPECT_STREQ(Staged().ports[0].cus[1].connectid, "0302");
  EXPECT_EQ(src.puref, 3);
  EXPECT_EQ(dst.puref, 1);
  EXPECT_EQ(dst.mapport, 10);
  EXPECT_STREQ(src.connectid, "0303");
  // The destination row repeats the connect id of its source, "0303", and does not build one from
  // its own port 10 and CU 1.
  EXPECT_STREQ(dst.connectid, "0303");
  // The unary plus hands gtest a promoted copy, so that its reference parameters need not bind to
  // the record's member itself.
  EXPECT_EQ(+src.srcmap, 1);
  EXPECT_EQ(+dst.srcmap, 0);
  EXPECT_EQ(+src.wanlanmap, 1);
  EXPECT_STREQ(src.valtype, "W");
  EXPECT_EQ(src.valport, 0);
  EXPECT_STREQ(src.destname, "None");
  EXPECT_STREQ(dst.destname, "HOST1");
  EXPECT_STREQ(src.nau, "NAU1");
  EXPECT_STREQ(src.slx, "No");
  EXPECT_STREQ(src.calldir, "<--");
  EXPECT_STREQ(src.altdestname, "None");
  EXPECT_STREQ(src.xid, "0");
}

TEST_F(MapTable, ContypeOnlyOnSdlcAsyncAndRjePorts) {
  const struct {
    const char *type, *contype;
  } cases[] = {{"TSDLC", "O"}, {"HASC", "O"}, {"PRJE", "O"},
               {"SRJE", "O"},  {"TBSC", ""},  {"XFR", ""}};
  for (const auto &c : cases) {
    // Restarts the map table, so that row 0 belongs to the port type of this case.
    StageUnit(kR4);
    ports_->parray[0] = Port(2, c.type);
    ASSERT_EQ(PUTPORT(kPath, 1, ports_.get()), 1);
    pus_->puarry[0] = Pu(1);
    ASSERT_EQ(PUTPU(kPath, 2, 1, pus_.get()), 1);
    EXPECT_STREQ(Row(0).contype, c.contype) << c.type;
  }
}

// A bisync PU with no map port of its own is mapped to the XFR port, not to the XDTE port listed
// before it. The port is decimal in mapport ("10") and hexadecimal in the connect id ("0A01").
TEST_F(MapTable, BisyncPuTakesTheFrameRelayPortAndItsTht) {
  StageUnit(kR4);
  ports_->parray[0] = Port(2, "TBSC");
  Set(ports_->parray[0].tht, "BSC");
  ports_->parray[1] = Port(4, "XDTE");
  ports_->parray[2] = Port(10, "XFR");
  ASSERT_EQ(PUTPORT(kPath, 3, ports_.get()), 1);
  pus_->puarry[0] = Pu(1);
  ASSERT_EQ(PUTPU(kPath, 2, 1, pus_.get()), 1);
  EXPECT_EQ(+Row(0).autogen, 1);
  EXPECT_EQ(Row(0).mapport, 10);
  EXPECT_STREQ(Staged().ports[0].cus[0].mapport, "10");
  EXPECT_STREQ(Row(0).connectid, "0A01");
}

// Ports 0, 200 and 12 have no counter of their own and draw on one shared spare counter, which
// runs 1, 2, 3 across them. Port 11 is the highest here that has its own, so its row starts again
// at 1.
TEST_F(MapTable, RowsWithoutACountedPortUseTheSpareCounter) {
  StageUnit(kR4);
  maps_->mapary[0] = Map("", "200"); /* port 0 and port 200 */
  maps_->mapary[1] = Map("12", "11");
  EXPECT_EQ(PUTMAPENTRY(nullptr, 2, maps_.get()), 0);
  EXPECT_EQ(Row(0).mapport, 0);
  EXPECT_EQ(Row(0).puref, 1);
  EXPECT_EQ(Row(1).mapport, 200);
  EXPECT_EQ(Row(1).puref, 2);
  EXPECT_EQ(Row(2).mapport, 12);
  EXPECT_EQ(Row(2).puref, 3);
  EXPECT_EQ(Row(3).puref, 1); /* port 11 has its counter */
  EXPECT_EQ(Staging().sparecu, 3);
  // A port's counter sits at its number less one, so port 11 is at index 10. Index 11 stays 0
  // because port 12 was counted in the spare.
  EXPECT_EQ(Staging().portref[10], 1);
  EXPECT_EQ(Staging().portref[11], 0);
  EXPECT_EQ(TakeCuAddress(0), 4);
  EXPECT_EQ(TakeCuAddress(255), 5);
}

// The second argument is the port number that "LAN" stands for: with 9 it counts on port 9, with 0
// it falls to the spare counter, as the empty and null names do. Names match in either case of
// letters.
TEST_F(MapTable, PortNamesTakeTheCountersOfTheirNumbers) {
  StageUnit(kR4);
  const struct {
    const char *name;
    uint8_t lan, cu;
  } cases[] = {{"WAN1", 9, 1}, {"wan1", 9, 2}, {"WAN2", 9, 1}, {"3", 9, 1},
               {"LAN", 9, 1},  {"LAN", 0, 1},  {"", 9, 2},     {nullptr, 9, 3}};
  // The cases build on each other and must keep their order, since no staging resets the counters
  // between them: the spare counter gives 1, 2 and 3 to the last three.
  for (const auto &c : cases)
    EXPECT_EQ(TakeCuAddressOfPort(c.name, c.lan), c.cu) << c.name;
  EXPECT_EQ(Staging().portref[9], 2);  /* WAN1 is port 10 */
  EXPECT_EQ(Staging().portref[10], 1); /* WAN2 is port 11 */
  EXPECT_EQ(Staging().portref[8], 1);  /* the LAN as 9 */
}

TEST_F(MapTable, NoEntriesNoRows) {
  StageUnit(kR4);
  EXPECT_EQ(PUTMAPENTRY(nullptr, 0, maps_.get()), 0);
  EXPECT_EQ(Staging().globalmapidx, 0);
  EXPECT_EQ(Staging().maxglobalidx, 0);
}

// A BURO unit clears the QLLC flag of an entry after its source row is built and before its
// destination row. Row 0 therefore keeps "Yes" and row 1 gets "No", although both come from the
// first entry.
TEST_F(MapTable, BuroEntriesAreQllcAndTheCallerSeesTheFlagCleared) {
  StageUnit(kBuroR4);
  maps_->mapary[0] = Map("0", "4");
  maps_->mapary[0].qllcveltmap = 1;
  Set(maps_->mapary[0].slx, "Yes");
  Set(maps_->mapary[0].calldir, "-->");
  maps_->mapary[1] = Map("LAN", "4");
  EXPECT_EQ(PUTMAPENTRY(nullptr, 2, maps_.get()), 0);
  EXPECT_EQ(+maps_->mapary[0].qllcveltmap, 0);
  EXPECT_EQ(Row(0).mapport, 9); /* port 0 on a BURO unit is the LAN */
  EXPECT_STREQ(Row(0).slx, "Yes");
  EXPECT_STREQ(Row(0).calldir, "-->");
  EXPECT_STREQ(Row(1).slx, "No"); /* the flag was cleared */
  EXPECT_EQ(Row(0).valport, 0);
  EXPECT_EQ(Row(2).valport, 1); /* both entries of the QLLC kind */
}

// valport numbers the entries of each kind from 0, QLLC and other entries apart. The entries here
// are plain, QLLC, plain, so their source rows 0, 2 and 4 hold 0, 0 and 1.
TEST_F(MapTable, QllcEntriesAndOrdinalsByKind) {
  StageUnit(kR6);
  maps_->mapary[0] = Map("LAN", "4");
  maps_->mapary[1] = Map("LAN", "4");
  maps_->mapary[1].qllcveltmap = 1;
  Set(maps_->mapary[1].slx, "Yes");
  Set(maps_->mapary[1].calldir, "-->");
  Set(maps_->mapary[1].srcmac, "400000000009");
  maps_->mapary[2] = Map("LAN", "4");
  EXPECT_EQ(PUTMAPENTRY(nullptr, 3, maps_.get()), 0);
  EXPECT_EQ(Row(0).valport, 0);
  EXPECT_EQ(Row(2).valport, 0); /* the first QLLC entry */
  EXPECT_EQ(Row(4).valport, 1);
  EXPECT_STREQ(Row(2).slx, "Yes");
  EXPECT_STREQ(Row(3).slx, "Yes");
  EXPECT_STREQ(Row(2).calldir, "-->");
  EXPECT_EQ(+Row(2).qllcveltmap, 1);
  /* The MAC of a QLLC entry is its destination's: none known here. */
  EXPECT_STREQ(Row(2).mac, "0");
}

// The release-1 rule touches source rows alone: both fields are dropped on the plain product, just
// the DLCI on the BURO one. The destination row keeps both on each product tried.
TEST_F(MapTable, ReleaseOneSourceRowsCarryNoNauOrDlci) {
  const struct {
    int16_t product;
    const char *nau, *dlci;
  } cases[] = {{kR1, "", ""}, {kBuroR1, "NAU1", ""}, {kR4, "NAU1", "16"}};
  for (const auto &c : cases) {
    StageUnit(c.product);
    maps_->mapary[0] = Map("LAN", "4");
    Set(maps_->mapary[0].nau, "NAU1");
    Set(maps_->mapary[0].srcdlci, "16");
    PUTMAPENTRY(nullptr, 1, maps_.get());
    EXPECT_STREQ(Row(0).nau, c.nau) << c.product;
    EXPECT_STREQ(Row(0).srcdlci, c.dlci) << c.product;
    EXPECT_STREQ(Row(1).nau, "NAU1") << c.product;
    EXPECT_STREQ(Row(1).srcdlci, "16") << c.product;
  }
}

// Five PU rows and 150 entries of two rows ask for 305 rows, more than the table holds. The row
// index then stays on the sink row instead of running past the end.
TEST_F(MapTable, OverflowStopsAtTheSinkAndIsMarked) {
  StageUnit(kR4);
  ports_->parray[0] = Port(3, "TSDLC");
  ASSERT_EQ(PUTPORT(kPath, 1, ports_.get()), 1);
  ASSERT_EQ(PUTPU(kPath, 3, 5, pus_.get()), 1);
  for (int i = 0; i < 150; ++i) maps_->mapary[i] = Map("3", "LAN");
  EXPECT_EQ(PUTMAPENTRY(nullptr, 150, maps_.get()), 0);
  EXPECT_EQ(Staging().globalmapidx, kMapSinkRow);
  // Entries are still counted once the rows have run out: 5 PUs and 150 entries.
  EXPECT_EQ(Staging().maxglobalidx, 155);
  EXPECT_TRUE(Staging().mapoverflow);
  EXPECT_EQ(Row(kMapSinkRow).entryidx, 242);
  /* The next staging starts afresh. */
  StageUnit(kR4);
  EXPECT_FALSE(Staging().mapoverflow);
  EXPECT_EQ(Staging().globalmapidx, 0);
}

// 121 entries fill exactly 242 rows, and the mark must wait for the first row beyond them. Setting
// it as soon as the index reaches 242 would report a loss where nothing was lost.
TEST_F(MapTable, FullTableIsNoOverflow) {
  StageUnit(kR4);
  for (int i = 0; i < 121; ++i) maps_->mapary[i] = Map("3", "LAN");
  PUTMAPENTRY(nullptr, 121, maps_.get());
  EXPECT_EQ(Staging().globalmapidx, 242);
  EXPECT_FALSE(Staging().mapoverflow);
  maps_->mapary[0] = Map("3", "LAN");
  PUTMAPENTRY(nullptr, 1, maps_.get());
  EXPECT_TRUE(Staging().mapoverflow);
}

// The count passed in is cut to 242 entries, which the entry counter shows; it is a limit on
// entries, apart from the one on rows.
TEST_F(MapTable, EntryCountIsCapped) {
  StageUnit(kR4);
  EXPECT_EQ(PUTMAPENTRY(nullptr, 255, maps_.get()), 0);
  EXPECT_EQ(Staging().maxglobalidx, 242);
}

TEST_F(MapTable, MapEntryWithoutPutUnitAppends) {
  StageUnit(kR4);
  maps_->mapary[0] = Map("3", "LAN");
  PUTMAPENTRY(nullptr, 1, maps_.get());
  // DELBUFS leaves the map rows and their index in place, so the next entry follows the first: two
  // rows and two rows give 4. It is PUTUNIT that restarts the table.
  DELBUFS();
  PUTMAPENTRY(nullptr, 1, maps_.get());
  EXPECT_EQ(Staging().globalmapidx, 4);
}

}  // namespace
