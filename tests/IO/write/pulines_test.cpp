/*
 * Tests of the PU lines of a port block: the command line of each port
 * protocol under the release and model gates, the PU address from the
 * destination list, the remark lines, the device lines of bisync PUs and
 * the RJE device line, the PUs left out on X.25 ports; and staged PUs
 * written and read back by GETPU.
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
#include "text/fieldtext.h"
#include "write/mapdest.h"
#include "write/portlines.h"
#include "write/writer.h"

namespace {

using writetest::CrLfLines;
using writetest::kPath;
using writetest::Set;

/* Product types (docs/outside.md). */
constexpr int16_t kTermR1 = 10;  /* base terminal unit, release 1 */
constexpr int16_t kVelt2R1 = 30; /* VELT2 release 1 */
constexpr int16_t kBaseR4 = 74;  /* base unit, release 4 */
constexpr int16_t kBaseR5 = 75;  /* base unit, release 5 */
constexpr int16_t kBaseR6 = 76;  /* base unit, release 6 */
constexpr int16_t kTesk4R6 = 46; /* TESK4 release 6 */

tport Port(uint8_t portid, const char *type, const char *tht = "") {
  tport p;
  memset(&p, 0, sizeof p);
  p.portid = portid;
  Set(p.porttype, type);
  Set(p.pss, "Enabled");
  Set(p.tht, tht);
  return p;
}

/* A PU with a value in each member its lines write. */
tpu Pu(uint8_t puid, const char *mapport) {
  tpu p;
  memset(&p, 0, sizeof p);
  p.puid = puid;
  Set(p.css, "Enabled");
  Set(p.cun, "PU1");
  Set(p.xid, "05D00001");
  Set(p.cut, "T2.0");
  Set(p.gpa, "A");
  p.max = 7;
  Set(p.contype, "Answer");
  Set(p.mapport, mapport);
  Set(p.destname, "HOST1");
  Set(p.altdestname, "None");
  Set(p.ssapstr, "04");
  Set(p.hsdlctpa, "C1");
  Set(p.hsdlctgpa, "FF");
  Set(p.dlci, "16");
  Set(p.tpr, "Default");
  Set(p.dat, "Full");
  Set(p.dbuport, "None");
  Set(p.dbudestname, "None");
  Set(p.altdbudestname, "None");
  Set(p.ica, "None");
  for (auto &d : p.devices) Set(d, "None");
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

class PuLines : public writetest::WriteTest {
 protected:
  void SetUp() override {
    WriteTest::SetUp();
    ports_ = std::make_unique<portarray>();
    memset(ports_.get(), 0, sizeof *ports_);
  }

  /* Stages a unit of that type with the ports given so far. */
  void Stage(int16_t type, const char *codeversion = "6.0.00") {
    tunit u;
    memset(&u, 0, sizeof u);
    u.producttype = type;
    Set(u.codeversion, codeversion);
    ASSERT_EQ(PUTUNIT(kPath, &u), 1);
    ASSERT_EQ(PUTPORT(kPath, nports_, ports_.get()), 1);
  }
  void AddPort(const tport &p) { ports_->parray[nports_++] = p; }
  /* Puts the PUs of a port. */
  void PutPus(uint8_t portid, std::vector<tpu> pus) {
    auto arr = std::make_unique<puarray>();
    memset(arr.get(), 0, sizeof *arr);
    for (size_t i = 0; i < pus.size(); ++i) arr->puarry[i] = pus[i];
    ASSERT_EQ(PUTPU(kPath, portid, static_cast<uint8_t>(pus.size()), arr.get()),
              1);
  }

  /* The PU lines of every staged port, the LAN port's protocol given. */
  std::vector<std::string> Write(const char *lan = "TKR") {
    std::string text;
    TKolvField *u = Staging().Unit();
    EXPECT_NE(u, nullptr);
    if (!u) return {};
    WriterState &w = Writer();
    w.cfgfh = &text;
    w.unit = u;
    w.gates = Staging().Gates();
    SetReleaseFlags(*u, w.gates);
    CopyText(w.unitdslan, lan);
    std::vector<THostDestRec> dests = ReadDestinationList();
    for (const TPortField &p : u->ports) WritePuLines(p, dests);
    w.cfgfh = nullptr;
    w.unit = nullptr;
    return CrLfLines(text);
  }

  std::unique_ptr<portarray> ports_;
  uint8_t nports_ = 0;
};

TEST_F(PuLines, TerminalSdlcPuOfARelease4Unit) {
  AddPort(Port(1, "TSDLC"));
  AddPort(Port(10, "XFR"));
  Stage(kBaseR4);
  PutPus(1, {Pu(0xC1, "WAN1")});
  std::vector<std::string> want = {
      "CFG POR 1 CU C1 NAU PU1 CSS I XID 05D00001 CUT T2.0 GPA A MAX 7 "
      "CID 0A01 SPC Answer DMD Full",
      "REM PUMACName: HOST1",
      "REM PUMAP: WAN1",
      "REM PUDLCI: 16",
      "REM PUMAPSAP: 04",
      "REM PUTPA: C1",
      "REM PUTGPA: FF",
  };
  EXPECT_EQ(Write(), want);
}

TEST_F(PuLines, HostSdlcPuOfATesk4UnitWithItsRemarks) {
  AddPort(Port(2, "HSDLC"));
  AddPort(Port(10, "XFR"));
  Stage(kTesk4R6);
  tpu p = Pu(0xC2, "10");
  Set(p.prd, "20");
  Set(p.asd, "32");
  p.bad = 1;
  Set(p.dbuport, "5");
  Set(p.ica, "1");
  tpu q = Pu(0xC3, "10");
  Set(q.contype, "Originate");
  Set(q.cun, "");
  PutPus(2, {p, q});
  std::vector<std::string> want = {
      "CFG POR 2 CU C2 NAU PU1 CSS I XID 05D00001 CUT T2.0 GPA A CID 0A01 "
      "SPC Answer",
      "REM PUMACName: HOST1",
      "REM PUMAP: 10",
      "REM PUDLCI: 16",
      "REM PUMAPSAP: 04",
      "REM PUPVR: 20",
      "REM PUALTDEST: None",
      "REM PUAVR: 32",
      "REM PUBAD: 1",
      "REM PUTPR: Default",
      "REM PUDBUPORT: 5",
      "REM PUDBUDEST: None",
      "REM PUALTDBUDEST: None",
      "REM PUICA: 1",
      "REM PUTPA: C1",
      "REM PUTGPA: FF",
      /* An originating PU gets no PUICA line and no empty one. */
      "CFG POR 2 CU C3 CSS I XID 05D00001 CUT T2.0 GPA A CID 0A02 "
      "SPC Originate",
      "REM PUMACName: HOST1",
      "REM PUMAP: 10",
      "REM PUDLCI: 16",
      "REM PUMAPSAP: 04",
      "REM PUPVR: ",
      "REM PUALTDEST: None",
      "REM PUAVR: ",
      "REM PUBAD: 0",
      "REM PUTPR: Default",
      "REM PUDBUPORT: None",
      "REM PUDBUDEST: None",
      "REM PUALTDBUDEST: None",
      "REM PUTPA: C1",
      "REM PUTGPA: FF",
  };
  EXPECT_EQ(Write(), want);
}

TEST_F(PuLines, BisyncPuWithDevices) {
  AddPort(Port(3, "TBSC", "3"));
  AddPort(Port(10, "XFR"));
  Stage(kBaseR6);
  tpu p = Pu(0x40, "");
  Set(p.devices[0], "CRT");
  Set(p.devices[1], "Printer");
  Set(p.devices[31], "");
  Set(p.devices[16], "NONE2");
  p.ada = 0x40;
  PutPus(3, {p});
  std::vector<std::string> want = {
      /* No maxdata: MXD 521; the empty mapped port took the XFR port. */
      "CFG POR 3 CU 40 NAU PU1 CSS I XID 05D00001 CID 0A01 SPC Answer THT 3 "
      "MXD 521",
      "REM PUMACName: HOST1",
      "REM PUMAP: 10",
      "REM PUDLCI: 16",
      "REM PUMAPSAP: 04",
      "REM PUTPA: C1",
      "REM PUTGPA: FF",
      "CFG POR 3 CU 40 DV 40 MOD CRT",
      "CFG POR 3 CU 40 DV C1 MOD Printer",
      "CFG POR 3 CU 40 DV 5F MOD ",
      "REM DEVADDR: 40",
  };
  EXPECT_EQ(Write(), want);
}

TEST_F(PuLines, RjePusFromRelease5Step5On) {
  AddPort(Port(4, "PRJE", "3"));
  Stage(kBaseR6);
  PutPus(4, {Pu(0x40, "1")});
  std::vector<std::string> want = {
      "CFG POR 4 CU 40 NAU PU1 CSS I XID 05D00001 CID 0101 SPC Answer",
      "REM PUMACName: HOST1",
      "REM PUMAP: 1",
      "REM PUDLCI: 16",
      "REM PUMAPSAP: 04",
      "REM PUTPA: C1",
      "REM PUTGPA: FF",
      "CFG POR 4 CU 40 DV 40",
  };
  EXPECT_EQ(Write(), want);

  /* Release 5 at step level 0: an RJE port's PU has no keys and no
   * session remarks. */
  DELBUFS();
  Stage(kBaseR5, "5.0.00");
  PutPus(4, {Pu(0x40, "1")});
  want = {
      "CFG POR 4 CU 40 NAU PU1 CSS I XID 05D00001",
      "REM PUTPA: C1",
      "REM PUTGPA: FF",
  };
  EXPECT_EQ(Write(), want);
}

TEST_F(PuLines, AsyncPusAndPortsWithoutPuKeys) {
  AddPort(Port(5, "TASC"));
  AddPort(Port(6, "XFR"));
  Stage(kBaseR4);
  tpu p = Pu(0x02, "6");
  p.dlo = 0x20;
  p.dhi = 0x2F;
  PutPus(5, {p});
  PutPus(6, {Pu(0x03, "6")});
  std::vector<std::string> want = {
      "CFG POR 5 CU 2 NAU PU1 CSS I XID 05D00001 CID 0601 SPC Answer DLO 20 "
      "DHI 2F",
      "REM PUMACName: HOST1",
      "REM PUMAP: 6",
      "REM PUDLCI: 16",
      "REM PUMAPSAP: 04",
      "REM PUTPA: C1",
      "REM PUTGPA: FF",
      /* A protocol without PU keys: the PU's head and its TPA remarks. */
      "CFG POR 6 CU 3 NAU PU1 CSS I XID 05D00001",
      "REM PUTPA: C1",
      "REM PUTGPA: FF",
  };
  EXPECT_EQ(Write(), want);
}

TEST_F(PuLines, Release1BisyncHasNoDeviceLinesButItsDeviceAddress) {
  AddPort(Port(3, "TBSC", "3"));
  Stage(kTermR1, "1.0.00");
  tpu p = Pu(0x40, "1");
  Set(p.devices[2], "CRT"); /* release 1: the device decides ADA */
  PutPus(3, {p});
  std::vector<std::string> want = {
      "CFG POR 3 CU 40 CUN PU1 CSS I XID 05D00001 ADA C2",
      "REM PUMAPSAP: 04",
      "REM DEVADDR: C2",
  };
  EXPECT_EQ(Write(), want);
}

TEST_F(PuLines, Velt2Release1SdlcPusCarryTheirDestination) {
  AddDest("HOST1", kNetEthernet, "020000000099", 8);
  AddDest("HOST9", kNetX25, "31100099", 0);
  AddPort(Port(1, "TSDLC"));
  AddPort(Port(2, "HSDLC"));
  Stage(kVelt2R1, "1.0.00");
  tpu x25 = Pu(0xC2, "1");
  Set(x25.destname, "HOST9");
  PutPus(1, {Pu(0xC1, "1"), x25});
  PutPus(2, {Pu(0xC3, "1")});
  std::vector<std::string> want = {
      /* An ethernet destination on a token-ring unit: its MAC with R. */
      "CFG POR 1 CU C1 CUN PU1 CSS I XID 05D00001 CUT T2.0 GPA A SSA 04 "
      "DSA 8 DMA 020000000099R",
      "REM PUMACName: HOST1",
      "REM PUMAPSAP: 04",
      /* Another type of destination: address "0", its SAP. */
      "CFG POR 1 CU C2 CUN PU1 CSS I XID 05D00001 CUT T2.0 GPA A SSA 04 "
      "DSA 0 DMA 0",
      "REM PUMACName: HOST9",
      "REM PUMAPSAP: 04",
      /* Host side: DSA 4 and DMA 0 whatever the destination. */
      "CFG POR 2 CU C3 CUN PU1 CSS I XID 05D00001 CUT T2.0 GPA A SSA 04 "
      "DSA 4 DMA 0",
      "REM PUMACName: HOST1",
      "REM PUMAPSAP: 04",
  };
  EXPECT_EQ(Write("TKR"), want);
  /* The widest address a destination holds, with its R. */
  DELBUFS();
  AddDest("HOST15", kNetEthernet, "123456789012345", 8);
  Stage(kVelt2R1, "1.0.00");
  tpu wide = Pu(0xC1, "1");
  Set(wide.destname, "HOST15");
  PutPus(1, {wide});
  std::vector<std::string> lines = Write("TKR");
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find(" DMA 123456789012345R"), std::string::npos);
  /* On an ethernet unit the same destination is written as it is. */
  DELBUFS();
  Stage(kVelt2R1, "1.0.00");
  PutPus(1, {Pu(0xC1, "1")});
  lines = Write("ENC");
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("DSA 8 DMA 020000000099"), std::string::npos);
  EXPECT_EQ(lines[0].find("099R"), std::string::npos);
}

TEST_F(PuLines, PusOnAnX25PortAreLeftOutBeforeRelease5Step5) {
  AddPort(Port(1, "TSDLC"));
  AddPort(Port(3, "XDTE"));
  struct Case {
    int16_t type;
    const char *mapport;
    bool written;
  } cases[] = {
      {kBaseR5, "3", false},   /* step level 0 */
      {kBaseR6, "3", true},    /* release 6 */
      {kBaseR5, "WAN1", true}, /* WAN1 and WAN2 are never left out */
      {kBaseR5, "1", true},    /* not an X.25 port */
  };
  for (const Case &c : cases) {
    DELBUFS();
    Stage(c.type, "5.0.00");
    PutPus(1, {Pu(0xC1, c.mapport)});
    std::vector<std::string> lines = Write();
    EXPECT_EQ(!lines.empty(), c.written) << c.type << " " << c.mapport;
  }
}

/* ---- Round trip ----------------------------------------------------- */

/* The members of a PU record as text, one "name=value" each. */
std::string Describe(const tpu &p) {
  std::string s;
  auto text = [&](const char *name, const char *field, size_t width) {
    s += std::string(name) + "=" + std::string(field, strnlen(field, width)) +
         ";";
  };
  auto num = [&](const char *name, int v) {
    s += std::string(name) + "=" + std::to_string(v) + ";";
  };
#define T(f) text(#f, p.f, sizeof p.f)
#define N(f) num(#f, +p.f)
  N(puid);
  T(css);
  T(cun);
  T(xid);
  T(cut);
  N(ssa);
  N(rsa);
  T(rma);
  T(gpa);
  N(ada);
  T(destname);
  T(altdestname);
  N(max);
  T(contype);
  T(mapport);
  T(ssapstr);
  T(hsdlctpa);
  T(hsdlctgpa);
  T(dlci);
  T(prd);
  T(asd);
  N(bad);
  T(maxdata);
  for (int i = 0; i < PELLAM_MAX_DEVICES; ++i)
    text(("dev" + std::to_string(i)).c_str(), p.devices[i],
         sizeof p.devices[i]);
  N(dlo);
  N(dhi);
  T(tpr);
  T(dat);
  T(dbuport);
  T(dbudestname);
  T(altdbudestname);
  T(cid);
  T(ica);
#undef T
#undef N
  return s;
}

TEST_F(PuLines, StagedPusReadBackAsTheyWere) {
  AddPort(Port(1, "TSDLC"));
  AddPort(Port(2, "HBSC"));
  AddPort(Port(10, "XFR"));
  Stage(kTesk4R6);
  tpu a = Pu(0xC1, "10");
  Set(a.prd, "20");
  Set(a.asd, "32");
  a.bad = 1;
  Set(a.dbuport, "5");
  Set(a.dbudestname, "HOST2");
  Set(a.ica, "1");
  tpu b = Pu(0xC2, "10");
  Set(b.contype, "Originate");
  Set(b.dat, "Half");
  tpu c = Pu(0x40, "10");
  Set(c.cut, "");
  Set(c.gpa, "");
  Set(c.devices[0], "CRT");
  Set(c.devices[5], "Printer");
  c.ada = 0x40;
  PutPus(1, {a, b});
  PutPus(2, {c});

  std::vector<std::string> lines = Write();
  std::string file = "REM ConfigVer: 1.002\r\n";
  for (const std::string &l : lines) file += l + "\r\n";
  Store(kPath, file);

  /* What the reader gives back: the connection id of the PU's map row;
   * the destination address and SAPs not written on these ports. */
  for (tpu *p : {&a, &b, &c}) {
    Set(p->rma, "");
    p->rsa = 4;
    p->ssa = 0;
  }
  Set(a.cid, "0A01");
  Set(b.cid, "0A02");
  Set(c.cid, "0A03");
  Set(c.cut, "");
  Set(c.dat, "Half"); /* DMD only on SDLC terminal PUs */
  Set(c.ica, "None"); /* ICA only on SDLC PUs */
  Set(b.ica, "None"); /* PUICA only for answering PUs */

  auto got = std::make_unique<puarray>();
  memset(got.get(), 0, sizeof *got);
  ASSERT_EQ(GETPUCOUNT(kPath, 1), 2);
  ASSERT_EQ(GETPU(kPath, 1, got.get()), 1);
  EXPECT_EQ(Describe(got->puarry[0]), Describe(a));
  EXPECT_EQ(Describe(got->puarry[1]), Describe(b));
  memset(got.get(), 0, sizeof *got);
  ASSERT_EQ(GETPUCOUNT(kPath, 2), 1);
  ASSERT_EQ(GETPU(kPath, 2, got.get()), 1);
  EXPECT_EQ(Describe(got->puarry[0]), Describe(c));
}

/* ---- A whole unit, saved, read, staged and saved again -------------- */

/* Reads every family of the saved unit and stages it again. */
void ReadAndStage() {
  tunit u;
  ASSERT_EQ(GETUNIT(kPath, &u), 1);
  auto ports = std::make_unique<portarray>();
  memset(ports.get(), 0, sizeof *ports);
  uint8_t nports = GETPORTCOUNT(kPath);
  ASSERT_EQ(GETPORT(kPath, ports.get()), 1);
  std::vector<std::unique_ptr<puarray>> pus;
  for (uint8_t i = 0; i < nports; ++i) {
    pus.push_back(std::make_unique<puarray>());
    memset(pus.back().get(), 0, sizeof(puarray));
    uint8_t id = ports->parray[i].portid;
    if (id != 0 && GETPUCOUNT(kPath, id) > 0) {
      ASSERT_EQ(GETPU(kPath, id, pus.back().get()), 1);
    }
  }
  auto maps = std::make_unique<maparray>();
  memset(maps.get(), 0, sizeof *maps);
  uint8_t nmaps = GETMAPCOUNT(kPath);
  if (nmaps) {
    ASSERT_EQ(GETMAPENTRY(kPath, maps.get()), 1);
  }
  std::vector<TX25PassEntry> pass(GETX25PASSCOUNT(kPath));
  if (!pass.empty()) {
    ASSERT_EQ(GETX25PASS(kPath, pass.data()), 1);
  }

  ASSERT_EQ(PUTUNIT(kPath, &u), 1);
  ASSERT_EQ(PUTPORT(kPath, nports, ports.get()), 1);
  for (uint8_t i = 0; i < nports; ++i) {
    uint8_t id = ports->parray[i].portid;
    uint8_t n = id != 0 ? GETPUCOUNT(kPath, id) : 0;
    if (n) {
      ASSERT_EQ(PUTPU(kPath, id, n, pus[i].get()), 1);
    }
  }
  EXPECT_EQ(PUTMAPENTRY(kPath, nmaps, maps.get()), 0);
  EXPECT_EQ(PUTX25PASS(static_cast<uint8_t>(pass.size()), pass.data()), 1);
}

/* A unit with PUs and devices, a map entry with dial backup and an X.25
 * pass-through entry: what is read back and staged again saves the same
 * bytes (the first save differs only where the staging and the readers
 * normalise the hand-made records). */
TEST_F(PuLines, ASavedUnitSavesTheSameBytesAgain) {
  AddDest("HOST1", kNetEthernet, "020000000099", 8);
  AddDest("X25DEST", kNetX25, "31100099", 0);
  /* Serial ports with the line settings their command lines carry. */
  auto serial = [](uint8_t id, const char *type, const char *tht = "") {
    tport p = Port(id, type, tht);
    Set(p.clo, "Internal");
    Set(p.spe, "9.6");
    Set(p.car, "Switched");
    Set(p.pau, "0.25");
    return p;
  };
  AddPort(Port(0, "TKR"));
  AddPort(serial(1, "TSDLC"));
  AddPort(serial(3, "TBSC", "3"));
  AddPort(serial(4, "XDTE"));
  AddPort(serial(10, "XFR"));
  Stage(kTesk4R6);
  tpu a = Pu(0xC1, "WAN1");
  Set(a.dbuport, "4");
  Set(a.ica, "1");
  tpu b = Pu(0x40, "10");
  Set(b.devices[0], "CRT");
  b.ada = 0x40;
  PutPus(1, {a, Pu(0xC2, "LAN")});
  PutPus(3, {b});
  auto maps = std::make_unique<maparray>();
  memset(maps.get(), 0, sizeof *maps);
  MapEntry &e = maps->mapary[0];
  Set(e.nau, "NAU1");
  Set(e.srcxid, "05D00011");
  Set(e.srcport, "WAN1");
  Set(e.srcdlci, "20");
  Set(e.destxid, "05D00011");
  Set(e.destport, "LAN");
  Set(e.destname, "HOST1");
  Set(e.dbuport, "4");
  Set(e.ica, "1");
  EXPECT_EQ(PUTMAPENTRY(kPath, 1, maps.get()), 0);
  TX25PassEntry x;
  memset(&x, 0, sizeof x);
  Set(x.FrLanPort, "WAN1");
  Set(x.destname, "HOST1");
  x.dlci = 30;
  Set(x.farDTEName, "X25DEST");
  Set(x.huntGroup[0].X25Port, "4");
  Set(x.huntGroup[1].X25Port, "4");
  Set(x.huntGroup[1].DTEName, "X25DEST");
  EXPECT_EQ(PUTX25PASS(1, &x), 1);
  ASSERT_EQ(SAVEUNIT(kPath), 1);
  std::string first = Bytes(kPath);
  EXPECT_NE(first.find("CFG POR 1 CU C1 "), std::string::npos);
  EXPECT_NE(first.find("CFG POR 3 CU 40 DV 40 MOD CRT\r\n"), std::string::npos);
  EXPECT_NE(first.find("REM SOURCEMAP:"), std::string::npos);
  EXPECT_NE(first.find("REM X25PHUNT: 4 X25DEST\r\n"), std::string::npos);

  ReadAndStage();
  ASSERT_EQ(SAVEUNIT(kPath), 1);
  std::string second = Bytes(kPath);
  ReadAndStage();
  ASSERT_EQ(SAVEUNIT(kPath), 1);
  std::vector<std::string> want = CrLfLines(second);
  std::vector<std::string> got = CrLfLines(Bytes(kPath));
  size_t i = 0;
  while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
  EXPECT_TRUE(i == got.size() && i == want.size())
      << "first difference at line " << i << ":\n  "
      << (i < got.size() ? got[i] : "(end)") << "\n  "
      << (i < want.size() ? want[i] : "(end)");
}

}  // namespace
