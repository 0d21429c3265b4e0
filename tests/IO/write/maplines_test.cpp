/*
 * Tests of the map-entry lines: the FCU, LCU and XCU lines of each kind
 * of map-table row with their dial-backup lines and options, the remark
 * lines of map entries with their marks for absent values, the release
 * gates; and staged map entries saved and read back by GETMAPENTRY.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "IO/write/writetest.h"
#include "MORVELL.h"
#include "PELLAML.h"
#include "names/names.h"
#include "stage/staging.h"
#include "write/writer.h"

namespace {

using writetest::CrLfLines;
using writetest::kPath;
using writetest::Set;

/* Product types (docs/outside.md). */
constexpr int16_t kBaseR2 = 29; /* base unit, release 2 */
constexpr int16_t kBaseR6 = 76; /* base unit, release 6 */
constexpr int16_t kTermR1 = 10; /* base terminal unit, release 1 */

tport Port(uint8_t portid, const char *type) {
  tport p;
  memset(&p, 0, sizeof p);
  p.portid = portid;
  Set(p.porttype, type);
  Set(p.pss, "Enabled");
  return p;
}

void AddDest(const char *name, uint8_t type, const char *addr, uint8_t sap) {
  THostDestRec d;
  memset(&d, 0, sizeof d);
  snprintf(d.DestinationName, sizeof d.DestinationName, "%s", name);
  d.LANType = type;
  snprintf(d.MACAddress, sizeof d.MACAddress, "%s", addr);
  d.SAP = sap;
  ASSERT_NE(DESTADDENTRY(d), 0);
}

/* A map entry from frame-relay port 1 to the LAN, as a reader gives it. */
MapEntry Entry(const char *srcdlci, const char *destname) {
  MapEntry e;
  memset(&e, 0, sizeof e);
  Set(e.nau, "NAU1");
  Set(e.srcxid, "05D00011");
  Set(e.srcport, "1");
  Set(e.srcdlci, srcdlci);
  e.srcdsap = 0x08;
  e.srcssap = 0x04;
  Set(e.destxid, "05D00011");
  Set(e.destport, "LAN");
  Set(e.destname, destname);
  Set(e.altdestname, "None");
  e.destssap = 0x04;
  Set(e.slx, "No");
  Set(e.calldir, "<--");
  Set(e.dbuport, "None");
  Set(e.dbudestname, "None");
  Set(e.altdbudestname, "None");
  Set(e.DteName, "None");
  Set(e.ica, "None");
  return e;
}

class MapLines : public writetest::WriteTest {
 protected:
  /* Stages and saves a unit of that type: a token-ring LAN port, frame
   * relay on ports 1 and 5, X.25 on port 3, and the map entries. */
  void SetUp() override {
    WriteTest::SetUp();
    AddDest("ETHDEST", kNetEthernet, "020000000099", 0x08);
    AddDest("X25DEST", kNetX25, "31100099", 0);
  }

  void Save(int16_t type, std::vector<MapEntry> entries) {
    tunit u;
    memset(&u, 0, sizeof u);
    u.producttype = type;
    Set(u.codeversion, "6.0.00");
    ASSERT_EQ(PUTUNIT(kPath, &u), 1);
    auto ports = std::make_unique<portarray>();
    memset(ports.get(), 0, sizeof *ports);
    ports->parray[0] = Port(0, "TKR");
    ports->parray[1] = Port(1, "XFR");
    ports->parray[2] = Port(3, "XDTE");
    ports->parray[3] = Port(5, "XFR");
    ASSERT_EQ(PUTPORT(kPath, 4, ports.get()), 1);
    auto maps = std::make_unique<maparray>();
    memset(maps.get(), 0, sizeof *maps);
    for (size_t i = 0; i < entries.size(); ++i) maps->mapary[i] = entries[i];
    EXPECT_EQ(
        PUTMAPENTRY(kPath, static_cast<uint8_t>(entries.size()), maps.get()),
        0);
    dbucucount_ = -1;
    ASSERT_EQ(savetodisk(kPath), 1);
    dbucucount_ = Staging().dbucucount;
    DELBUFS();
  }

  /* The map lines of the saved file: CU lines and map remarks. */
  std::vector<std::string> MapLinesOfFile() {
    std::vector<std::string> out;
    for (const std::string &l : CrLfLines(Bytes(kPath))) {
      if (l.find(" FCU ") != std::string::npos ||
          l.find(" LCU ") != std::string::npos ||
          l.find(" XCU ") != std::string::npos ||
          l.rfind("REM SOURCEMAP:", 0) == 0 ||
          l.rfind("REM DESTMAP:", 0) == 0 || l.rfind("REM ADESTMAP:", 0) == 0)
        out.push_back(l);
    }
    return out;
  }

  int dbucucount_ = 0;
};

TEST_F(MapLines, FrameRelayToTheLanOfATokenRingUnit) {
  Save(kBaseR6, {Entry("20", "ETHDEST")});
  std::vector<std::string> want = {
      /* Source row without MAC but with a DLCI. */
      "CFG POR 1 FCU 01 CID 0101 XID 0 SSA 04 RSA 08 RMA 0 PSD 20 BAD NO",
      "REM SOURCEMAP: 05D00011 1 -1 08 04 NAU1 20 No <-- None 0",
      /* An ethernet destination on the token-ring LAN: its MAC with R. */
      "CFG POR LAN LCU 01 NAU NAU1 CID 0101 XID 05D00011 SSA 04 RSA 08 RMA "
      "020000000099R",
      "REM DESTMAP: 05D00011 LAN ETHDEST 04 NAU1 -1 0 -1 0",
      "REM ADESTMAP: -1 -1 -1 -1 0 -1",
  };
  EXPECT_EQ(MapLinesOfFile(), want);
}

TEST_F(MapLines, SourceRowWithoutAddressAndDialBackup) {
  MapEntry plain = Entry("", "ETHDEST");
  MapEntry backup = Entry("21", "ETHDEST");
  Set(backup.dbuport, "5");
  Set(backup.destprd, "10");
  Set(backup.tpr, "High");
  backup.bad = 1;
  Save(kBaseR6, {plain, backup});
  std::vector<std::string> lines = MapLinesOfFile();
  ASSERT_EQ(lines.size(), 11u);
  /* No MAC and no DLCI: the short form with DLCI "0". */
  EXPECT_EQ(lines[0], "CFG POR 1 FCU 01 CID 0101 XID 05D00011 PSD 0 BAD NO");
  /* Dial backup on port 5: its line right after the main line, with the
   * next CU of port 5. */
  EXPECT_EQ(lines[5],
            "CFG POR 1 FCU 02 CID 0102 XID 0 SSA 04 RSA 08 RMA 0 PSD 21 "
            "PRD 10 TPR High BAD YES");
  EXPECT_EQ(lines[6],
            "CFG POR 5 FCU 01 CID 0102 XID 0 SSA 04 RSA 08 RMA 0 PRD 0 "
            "ASD 0 AMA 0 TPR High BAD NO");
  EXPECT_EQ(lines[7], "REM SOURCEMAP: 05D00011 1 -1 08 04 NAU1 21 No <-- 5 0");
  EXPECT_EQ(lines[8],
            "CFG POR LAN LCU 02 NAU NAU1 CID 0102 XID 05D00011 SSA 04 RSA 08 "
            "RMA 020000000099R");
  EXPECT_EQ(lines[10], "REM ADESTMAP: 10 -1 -1 High 1 -1");
  EXPECT_EQ(dbucucount_, 1);
}

TEST_F(MapLines, DialBackupOnTheLanTakesTheSpareCounter) {
  MapEntry e = Entry("21", "ETHDEST");
  Set(e.dbuport, "LAN"); /* port 0 here: it has no counter of its own */
  Save(kBaseR6, {e});
  std::vector<std::string> lines = MapLinesOfFile();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1],
            "CFG POR LAN FCU 01 CID 0101 XID 0 SSA 04 RSA 08 RMA 0 PRD 0 "
            "ASD 0 AMA 0 BAD NO");
  /* The destination row on the LAN takes one more spare CU, no line. */
  EXPECT_EQ(Staging().sparecu, 2);
  EXPECT_EQ(Staging().portref[8], 1); /* the LAN's own counter (port 9) */
}

TEST_F(MapLines, X25DestinationShowsSlxYesAndItsOwnXid) {
  MapEntry e = Entry("", "X25DEST");
  Set(e.srcxid, "");
  Set(e.destxid, "");
  Set(e.destport, "3");
  Set(e.nau, "");
  Save(kBaseR6, {e});
  std::vector<std::string> want = {
      "CFG POR 1 FCU 01 CID 0101 XID 0 PSD 0 BAD NO",
      "REM SOURCEMAP: 0 1 -1 08 04 -1 -1 No <-- None 0",
      "CFG POR 3 XCU 01 CID 0101 SLX YES XID 0 RMA 31100099",
      /* The DTE destination gives the row its DTE name and address. */
      "REM DESTMAP: 0 3 X25DEST 04 -1 -1 31100099 -1 X25DEST",
      "REM ADESTMAP: -1 -1 -1 -1 0 -1",
  };
  EXPECT_EQ(MapLinesOfFile(), want);
}

TEST_F(MapLines, EmptyRemarkFieldsAreWrittenAsTheirMarks) {
  /* A caller's entry with empty texts: no field of a remark line is left
   * empty, so the reader finds each field in its place. */
  MapEntry e = Entry("", "");
  e.qllcveltmap = 1;    /* a QLLC entry keeps its own slx and calldir */
  Set(e.destport, "7"); /* not a staged port: remarks only */
  for (char *f : {e.slx, e.calldir, e.dbuport, e.ica, e.dbudestname,
                  e.altdestname, e.altdbudestname})
    f[0] = '\0';
  Save(kBaseR6, {e});
  std::vector<std::string> lines = MapLinesOfFile();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "REM SOURCEMAP: 05D00011 1 0 08 04 NAU1 -1 No <-- 0 0");
  EXPECT_EQ(lines[2], "REM DESTMAP: 05D00011 7 -1 04 NAU1 -1 0 -1 -1");
  EXPECT_EQ(lines[3], "REM ADESTMAP: -1 -1 -1 -1 0 -1");
}

TEST_F(MapLines, ALineBreakInARemarkTextEndsThatFieldOnly) {
  MapEntry e = Entry("", "");
  Set(e.destport, "7"); /* not a staged port: remarks only */
  Set(e.nau, "NAU1\r\nX");
  Set(e.tpr, "H\nREM");
  Save(kBaseR6, {e});
  std::vector<std::string> lines = MapLinesOfFile();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1],
            "REM SOURCEMAP: 05D00011 1 -1 08 04 NAU1 -1 No <-- None 0");
  EXPECT_EQ(lines[2], "REM DESTMAP: 05D00011 7 -1 04 NAU1 -1 0 -1 0");
  EXPECT_EQ(lines[3], "REM ADESTMAP: -1 -1 -1 H 0 -1");
}

TEST_F(MapLines, ReleaseGates) {
  MapEntry e = Entry("20", "ETHDEST");
  Set(e.destprd, "10");
  Save(kBaseR2, {e});
  /* Release 2: no PRD, ASD, AMA, TPR, BAD and no REM ADESTMAP; SDL. */
  std::vector<std::string> want = {
      "CFG POR 1 FCU 01 CID 0101 XID 0 SSA 04 RSA 08 RMA 0 SDL 20",
      "REM SOURCEMAP: 05D00011 1 -1 08 04 NAU1 20 No <-- None 0",
      "CFG POR LAN LCU 01 NAU NAU1 CID 0101 XID 05D00011 SSA 04 RSA 08 RMA "
      "020000000099R",
      "REM DESTMAP: 05D00011 LAN ETHDEST 04 NAU1 -1 0 -1 0",
  };
  EXPECT_EQ(MapLinesOfFile(), want);

  /* Release 1: no map line at all. */
  Save(kTermR1, {e});
  EXPECT_TRUE(MapLinesOfFile().empty());
}

/* ---- Round trip ----------------------------------------------------- */

std::string Describe(const MapEntry &e) {
  std::string s;
  auto text = [&](const char *name, const char *field, size_t width) {
    s += std::string(name) + "=" + std::string(field, strnlen(field, width)) +
         ";";
  };
  auto num = [&](const char *name, int v) {
    s += std::string(name) + "=" + std::to_string(v) + ";";
  };
#define T(f) text(#f, e.f, sizeof e.f)
#define N(f) num(#f, +e.f)
  T(nau);
  T(srcxid);
  T(srcport);
  T(srcdlci);
  T(srcmac);
  N(srcdsap);
  N(srcssap);
  T(destxid);
  T(destport);
  T(destdlci);
  T(destprd);
  T(destasd);
  T(destname);
  T(altdestname);
  N(destssap);
  N(bad);
  T(tpr);
  T(wanaddr);
  T(slx);
  T(calldir);
  T(dbuport);
  T(dbudestname);
  T(altdbudestname);
  T(DteName);
  N(qllcveltmap);
  T(cid);
  T(ica);
#undef T
#undef N
  return s;
}

TEST_F(MapLines, SavedEntriesReadBackAsTheyWere) {
  MapEntry a = Entry("20", "ETHDEST");
  Set(a.srcmac, "400000000077");
  Set(a.destdlci, "30");
  Set(a.destprd, "10");
  Set(a.destasd, "32");
  Set(a.altdestname, "ETHDEST");
  Set(a.tpr, "High");
  a.bad = 1;
  Set(a.ica, "1");
  MapEntry b = Entry("21", "ETHDEST");
  Set(b.dbuport, "5");
  Set(b.dbudestname, "ETHDEST");
  Set(b.altdbudestname, "ETHDEST");
  Save(kBaseR6, {a, b});

  tunit u;
  ASSERT_EQ(GETUNIT(kPath, &u), 1);
  ASSERT_EQ(GETMAPCOUNT(kPath), 2);
  auto got = std::make_unique<maparray>();
  memset(got.get(), 0, sizeof *got);
  ASSERT_EQ(GETMAPENTRY(kPath, got.get()), 1);
  EXPECT_EQ(Describe(got->mapary[0]), Describe(a));
  EXPECT_EQ(Describe(got->mapary[1]), Describe(b));
}

}  // namespace
