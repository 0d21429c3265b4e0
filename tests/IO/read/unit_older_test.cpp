/* Tests of the older-kind unit reader, its raw port list and its
 * connection-id list, on composed unit files (CR LF). */
#include "read/unit_older.h"

#include <gtest/gtest.h>
#include <string.h>

#include <chrono>
#include <map>
#include <string>

#include "MORVELL.h"
#include "PELLAML.h"
#include "IO/iotest.h"
#include "names/names.h"
#include "lib/state.h"

namespace {

// Writes small older-kind unit files, reads them with GETUNIT and checks the unit together with
// the state the read leaves behind: ptype, tbct, the raw port table and the destination list. That
// state is shared, so port checks describe the file read last. The connection-id tests also run
// GETUNIT first, then open the same file and walk it with GetCIDInfo and GetCIDCount. Ids tie
// lines together: an NC1 value on the unit line points to the CU line with the same CID.
class OldKindTest : public iotest::ProductHomeTest {
 protected:
  // The unit starts as zeros, not defaults, so any "None" or 0xEC seen later was written by
  // GETUNIT. A failed read is reported with EXPECT because the ASSERT macros cannot be used in a
  // function that returns a value.
  tunit Read(const std::vector<std::string> &lines) {
    std::string path = WriteLines("old.cfg", lines);
    tunit u;
    memset(&u, 0, sizeof u);
    EXPECT_EQ(GETUNIT(const_cast<char *>(path.c_str()), &u), 1);
    return u;
  }
  // Looks in the port table filled by the latest Read, so call it after one.
  std::string RawName(uint8_t port) {
    char name[kPortNameSize];
    getRawPortPortname(port, name);
    return name;
  }
};

TEST_F(OldKindTest, UnitLines) {
  tunit u = Read({
      "ProductType: 45",
      "CFG PID CID NC1 A1 IBN 2 CID C0FFEE01 NS1 Originate",
      "CFG Cfg_Descrip: Line one SNA CID\x02Line two",
      "CFG SCO Main  floor west   ",
      "CFG CNA public CIP 10.9.9.9 CAC RW CTP off",
      "CFG MGRCONNECTION 10.1.3.1 IRR 0",
      "CFG IMA 4000000000011 IM2 4000000000022 IR2 A AR3 WAN1,16 AR4 0 AR5 3",
      "CFG IXT 2,100 IPT ALL NBT 3 BCT SLONGER",
      "CFG POR LAN TYP TKR IPA 10.1.9.1",
      "CFG POR 2 TYP TSDL",
      "CFG POR 3 TYP XFR IPA 10.1.3.1",
      "CFG POR WAN1 TYP XFR",
      "CFG POR 3 FCU 01 PRD 009",
      "CFG POR 3 FCU 01 CID A1 SSA 04",
      "CFG POR 3 FCU 01 SDL 0020 RMA 400000000099 PRD 005",
      "CFG POR 3 FCU 02 SDL 0030",
  });
  EXPECT_EQ(+u.producttype, 45);
  EXPECT_EQ(ptype, 45);
  EXPECT_EQ(+u.ibn, 2);
  EXPECT_STREQ(u.cid, "C0FFEE01");  // the unit id CID after PID is no keyword
  // The description is free text: SNA and CID inside it must not be taken as keywords. The \x02
  // mark becomes a line end.
  EXPECT_STREQ(u.description, "Line one SNA CID\r\r\nLine two");
  // Blanks inside the value are kept and trailing ones removed.
  EXPECT_STREQ(u.sco, "Main  floor west");
  EXPECT_STREQ(u.cna, "public");
  EXPECT_STREQ(u.cac, "RW");
  EXPECT_EQ(+u.ctp, 0);
  EXPECT_EQ(+u.enasnmp, 1);
  // The address equals the IPA of port 3, whose line comes later in the file, so the match cannot
  // be settled when the MGRCONNECTION line is read.
  EXPECT_STREQ(u.mgrconnection, "IP3");
  EXPECT_EQ(+u.irr, 0);
  EXPECT_EQ(+u.ipRedirect, 0);
  // The 13-digit values lose their last character, as with the current kind's default.
  EXPECT_STREQ(u.ima, "400000000001");
  EXPECT_STREQ(u.imac[2].ima, "400000000002");
  EXPECT_EQ(+u.imac[2].irn, 0xA);
  EXPECT_EQ(+u.imac[2].enair, 1);
  // AR3 gives port and DLCI together and switches the slot on; a plain 0, as for AR4, leaves it
  // off with an empty port.
  EXPECT_EQ(+u.imac[3].enair, 1);
  EXPECT_STREQ(u.imac[3].irport, "WAN1");
  EXPECT_STREQ(u.imac[3].irdlci, "16");
  EXPECT_EQ(+u.imac[4].enair, 0);
  EXPECT_STREQ(u.imac[4].irport, "");
  EXPECT_STREQ(u.imac[5].irport, "3");  // no comma: the whole value is the port
  EXPECT_STREQ(u.imac[5].irdlci, "");
  EXPECT_STREQ(u.ixtp, "2");
  EXPECT_EQ(+u.ixtd, 100);
  EXPECT_EQ(+u.ixtgbl, 0);
  // ALL sets the flag and gives port 1. NBT 3 has no comma, so its DLCI is 0.
  EXPECT_EQ(+u.iptgbl, 1);
  EXPECT_STREQ(u.iptp, "1");
  EXPECT_STREQ(u.nbtp, "3");
  EXPECT_EQ(+u.nbtd, 0);
  EXPECT_STREQ(tbct, "SL");  // cut to its width
  // NetView PU 1: the CU line that carries its id and the later lines of that CU.
  EXPECT_EQ(+u.enanv1, 1);
  // Lines of port 3 are matched by CU number once the id A1 is seen. PRD 009 comes before that
  // line and is passed over, and SDL 0030 belongs to FCU 02. What remains is SSA 04, SDL 0020 and
  // PRD 005, stored without leading zeros.
  EXPECT_STREQ(u.nvmap1, "3");
  EXPECT_EQ(+u.nvssap1, 4);
  EXPECT_STREQ(u.nvdlci1, "20");
  EXPECT_STREQ(u.nvprd1, "5");
  // The RMA address is not stored as such: the unit gets the name of a destination entry, here a
  // generated one. The lookup below proves that the entry exists in the list, so the name can be
  // resolved.
  EXPECT_STREQ(u.nvdestname1, "FAKE00001");
  THostDestRec d;
  EXPECT_NE(DESTGETENTRY("FAKE00001", &d), 0);
}

// A bare SCO or SLO line changes nothing, even when blanks follow the keyword. This differs from
// the current kind, where a bare CID or BCT falls back to a default.
TEST_F(OldKindTest, ScoAndSloWithoutValueKeepTheField) {
  struct {
    const char *name;
    std::vector<std::string> lines;
    const char *sco, *slo;
  } cases[] = {
      {"a later line without value keeps the earlier value",
       {"ProductType: 45", "CFG SCO Main floor", "CFG SLO room 4", "CFG SCO",
        "CFG SLO   "},
       "Main floor",
       "room 4"},
      {"a line without value keeps the default",
       {"ProductType: 45", "CFG SCO", "CFG SLO "},
       "",
       ""},
      {"a later value replaces the earlier one",
       {"ProductType: 45", "CFG SCO a", "CFG SCO b  c ", "CFG SLO x"},
       "b  c",
       "x"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    tunit u = Read(c.lines);
    EXPECT_STREQ(u.sco, c.sco);
    EXPECT_STREQ(u.slo, c.slo);
  }
}

// The TYP of the port decides which parts of the same CU line are used. XFR takes the port, SDL
// and SSA, giving 3, 20 and 8. HSDLC takes the port but empties the DLCI and keeps SAP 0xEC. DBU
// sets just the dial-backup port, and TSDLC leaves all four values at their defaults.
TEST_F(OldKindTest, NetViewPuByPortProtocol) {
  // unit defaults: map "1", DLCI "16", SAP 0xEC, dial backup port "None"
  struct {
    const char *portLine, *cuLine, *map, *dlci, *dbuport;
    int ssap;
  } cases[] = {
      {"CFG POR 4 TYP HSDLC", "CFG POR 4 CU 01 CID A1 SSA 08 SDL 0020", "4", "",
       "None", 0xEC},
      // a port named LAN is read as the LAN port, whatever its TYP says
      {"CFG POR LAN TYP HSDLC", "CFG POR LAN CU 01 CID A1 SSA 08 SDL 0020",
       "LAN", "20", "None", 8},
      {"CFG POR 3 TYP XFR", "CFG POR 3 FCU 01 CID A1 SSA 08 SDL 0020", "3",
       "20", "None", 8},
      {"CFG POR 6 TYP DBU", "CFG POR 6 FCU 01 CID A1 SSA 08 SDL 0020", "1",
       "16", "6", 0xEC},
      {"CFG POR 2 TYP TSDLC", "CFG POR 2 CU 01 CID A1 SSA 08 SDL 0020", "1",
       "16", "None", 0xEC},
  };
  for (const auto &c : cases) {
    tunit u = Read({"ProductType 29", "CFG PID X NC1 A1 NS1 Originate",
                    c.portLine, c.cuLine});
    EXPECT_STREQ(u.nvmap1, c.map) << c.portLine;
    EXPECT_STREQ(u.nvdlci1, c.dlci) << c.portLine;
    EXPECT_STREQ(u.nvdbuport1, c.dbuport) << c.portLine;
    EXPECT_EQ(+u.nvssap1, c.ssap) << c.portLine;
    // These CU lines carry no RMA, so there is no address to turn into a destination name.
    EXPECT_STREQ(u.nvdestname1, "None") << c.portLine;
  }
}

TEST_F(OldKindTest, ManagerConnectionAndSnmpByProduct) {
  struct {
    std::vector<std::string> extra;
    const char *product, *mgr;
  } cases[] = {
      {{}, "30", "LAN"},
      {{}, "29", "IMA"},
      {{"CFG MGRCONNECTION 10.1.9.1"}, "29", "IPLAN"},
      {{"CFG MGRCONNECTION 10.7.7.7 SIP 10.7.7.7"}, "29", "SLIPCOM2"},
      {{"CFG MGRCONNECTION 10.8.8.8 IIP 10.8.8.8"}, "29", "IIP"},
      {{"CFG MGRCONNECTION 10.6.6.6"}, "30", "LAN"},
      {{"CFG MGRCONNECTION COM1"}, "30", "COM1"},
  };
  for (const auto &c : cases) {
    std::vector<std::string> lines{std::string("ProductType ") + c.product,
                                   "CFG POR LAN TYP ENC IPA 10.1.9.1"};
    lines.insert(lines.end(), c.extra.begin(), c.extra.end());
    tunit u = Read(lines);
    EXPECT_STREQ(u.mgrconnection, c.mgr) << c.product;
    EXPECT_EQ(+u.ipRedirect, 1);  // no IRR pair: the default IRR 3 turns it on
  }
  tunit u = Read({"ProductType 29", "CFG CNA NONE CIP 10.1.1.1 CAC RW CTP on",
                  "CFG DHD 0"});
  // The community NONE turns SNMP off and overrides the rest of its line: CIP, CAC and CTP are
  // cleared although values were given.
  EXPECT_EQ(+u.enasnmp, 0);
  EXPECT_STREQ(u.cip, "");
  EXPECT_STREQ(u.cac, "");
  EXPECT_EQ(+u.ctp, 0);
  EXPECT_EQ(+u.enaAutoLLC, 0);
  u = Read({"ProductType 29", "CFG DHD 400000000044"});
  // As with RMA, a DHD address is stored as a destination name; a non-zero value also turns on
  // enaAutoLLC, while 0 above leaves it off.
  EXPECT_STREQ(u.dhd, "FAKE00001");
  EXPECT_EQ(+u.enaAutoLLC, 1);
}

TEST_F(OldKindTest, RawPortList) {
  std::vector<std::string> lines{
      "ProductType 45",    "CFG POR LAN TYP TKR", "CFG POR LAN CU 01 RMA 1",
      "CFG POR 5 TYP XFR", "CFG POR 6 TYP DBU",   "CFG POR 2",
      "CFG POR 0 TYP XFR",
  };
  // With LAN, 5 and 6 these ten ports make 13 candidates for 12 rows, so one has to be left out.
  for (int p = 11; p <= 20; ++p)
    lines.push_back("CFG POR " + std::to_string(p) + " TYP TSDLC IPA 1.1.1." +
                    std::to_string(p));
  Read(lines);
  std::map<uint8_t, std::string> names;
  int used = 0;
  for (const porttype &r : rawporttbl) {
    // A portid of 0 marks a free row. Rows are counted apart from the map, because the map would
    // hide a port listed twice.
    if (r.portid == 0) continue;
    ++used;
    names[r.portid] = r.portname;
  }
  EXPECT_EQ(used, 12);  // a unit has 12 ports: further lines are ignored
  EXPECT_EQ(names[9], "LAN");
  EXPECT_EQ(names[5], "WAN1");
  EXPECT_EQ(names[6], "WAN2");
  EXPECT_EQ(names.count(2), 0u);  // a port line without pairs names no port
  // The junk text shows that a failed lookup clears the caller's buffer and does not leave it as
  // it was.
  char out[8] = "junk";
  EXPECT_EQ(getRawPortProtocol(0, out),
            0);  // port 0 is no port, though free rows exist
  EXPECT_STREQ(out, "");
  EXPECT_EQ(getRawPortProtocol(6, out), 1);
  EXPECT_STREQ(out, "DBU");

  // A new read replaces the table, and port 5 is now named by its number because the product type
  // is 29, not 45.
  Read({"ProductType 29", "CFG POR 5 TYP XFR", "CFG POR LAN TYP ENC"});
  EXPECT_EQ(RawName(5), "5");  // no WAN naming off platform 11
  EXPECT_EQ(RawName(9), "LAN");
  EXPECT_EQ(RawName(3), "");
}

// The kind of an id follows from the lines that carry it. M1 is a map because it is on an FCU and
// an LCU line, and m1 counts as the same id. On FCU lines SRA or RMA gives kCidX25Pass and XID
// gives kCidQllc. An XCU line depends on its port: XDTE on port 2 gives kCidX25Pass, XFR on port 1
// kCidQllc.
TEST_F(OldKindTest, ConnectionIdKinds) {
  std::string path =
      WriteLines("cid.cfg", {
                                "ProductType 29",
                                "CFG POR LAN TYP TKR",
                                "CFG POR 1 TYP XFR",
                                "CFG POR 2 TYP XDTE",
                                "CFG PID X NC1 N1",
                                "CFG POR 1 CU 01 CID P1 LCU 02",
                                "CFG POR 1 FCU 02 CID M1",
                                "CFG POR LAN LCU 03 CID m1",
                                "CFG POR 1 FCU 03 CID S1 SRA 00",
                                "CFG POR 1 FCU 04 CID Q1 XID 1234",
                                "CFG POR 2 XCU 05 CID 0201",
                                "CFG POR 1 XCU 06 CID 0101",
                                "CFG POR 7 FCU 07 CID 0701 RMA 1",
                                "CFG POR 7 XCU 08 CID 0801",
                            });
  tunit u;
  ASSERT_EQ(GETUNIT(const_cast<char *>(path.c_str()), &u), 1);
  FILE *f = fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  Cidinfo *head = GetCIDInfo(f);
  std::map<std::string, int16_t> kinds;
  for (Cidinfo *n = head; n; n = n->link) kinds[n->cid] = n->cidtype;
  std::map<std::string, int16_t> want{
      {"N1", kCidNetView}, {"P1", kCidPU},        {"M1", kCidMap},
      {"S1", kCidX25Pass}, {"Q1", kCidQllc},      {"0201", kCidX25Pass},
      {"0101", kCidQllc},  {"0701", kCidX25Pass}, {"0801", kCidQllc}};
  EXPECT_EQ(kinds, want);
  // The walk leaves the file at its start, so another one can follow on the same handle.
  EXPECT_EQ(ftell(f), 0);
  // The caller owns the list; deleting it also nulls the head, so no stale pointer remains.
  DeleteCIDInfo(&head);
  EXPECT_EQ(head, nullptr);
  // The counts 4 and 3 add up to seven of the nine ids, so at least two ids are in neither.
  EXPECT_EQ(GetCIDCount(f, 0), 4);
  EXPECT_EQ(GetCIDCount(f, 1), 3);
  EXPECT_EQ(GetCIDCount(f, 2), 0);
  fclose(f);

  path = WriteLines("nocid.cfg", {"ProductType 29", "CFG POR 1 TYP XFR"});
  f = fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  // A file without ids gives a null list, which callers must accept as a normal result.
  EXPECT_EQ(GetCIDInfo(f), nullptr);
  EXPECT_EQ(GetCIDCount(f, 0), 0);
  fclose(f);
}

TEST_F(OldKindTest, ConnectionIdsOfAFileOfManyIdsInOneWalk) {
  // Distinct map ids on two lines each, and a repeat of the first id in
  // another case: the list keeps one node per id, in first-seen order.
  constexpr int kIds = 20000;
  std::vector<std::string> lines = {"ProductType 29", "CFG POR 3 TYP XFR",
                                    "CFG POR LAN TYP TKR"};
  for (int i = 0; i < kIds; ++i) {
    char a[64], b[64];
    // The two formats differ in case, so an id with letters, such as 000A and 000a, must be
    // matched without regard to case to end up in one node.
    snprintf(a, sizeof a, "CFG POR 3 FCU 01 CID %04X", i);
    snprintf(b, sizeof b, "CFG POR LAN LCU 02 CID %04x", i);
    lines.push_back(a);
    lines.push_back(b);
  }
  std::string path = WriteLines("many_ids.cfg", lines);
  tunit u;
  ASSERT_EQ(GETUNIT(const_cast<char *>(path.c_str()), &u), 1);
  FILE *f = fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  // The clock starts after the file is written and read by GETUNIT, so that the limit covers the
  // id walks and not the set-up.
  auto start = std::chrono::steady_clock::now();
  Cidinfo *head = GetCIDInfo(f);
  int n = 0;
  bool inOrder = true, allMaps = true;
  for (Cidinfo *c = head; c; c = c->link, ++n) {
    char cid[16];
    // The position in the list gives the expected id, so one pass checks order and completeness
    // together.
    snprintf(cid, sizeof cid, "%04X", n);
    inOrder = inOrder && strcmp(c->cid, cid) == 0;
    allMaps = allMaps && c->cidtype == kCidMap && c->fcucount == 1 &&
              c->lcucount == 1;
  }
  EXPECT_EQ(n, kIds);
  EXPECT_TRUE(inOrder);
  EXPECT_TRUE(allMaps);
  DeleteCIDInfo(&head);
  EXPECT_EQ(GetCIDCount(f, 0), kIds);
  fclose(f);
  // The map count stops at 255, the largest value of one byte. If it wrapped instead, 20000 would
  // come out as 32.
  EXPECT_EQ(GETMAPCOUNT(const_cast<char *>(path.c_str())), 255);
  // Searched node by node, these three builds of the list took seconds each.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
