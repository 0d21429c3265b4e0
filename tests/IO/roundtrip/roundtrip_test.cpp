/*
 * Read-stage-save round trips over the unit files of the reader tests
 * (both kinds; unit_neither.cfg, which no reader reads, aside) and the
 * writer's golden files: each file is read through every exported reader,
 * staged through the exported puts and saved with SAVEUNIT; the saved
 * file reads back as the records first read, but for the changes each
 * case names (Step: what the staging, the writer and the readers change,
 * and why); and saving what was read back gives the same bytes. Where the
 * first save changes values the file is then written with, the case says
 * so, and the saves agree from the second on. A golden file saved again
 * gives its own lines back.
 */
#include <gtest/gtest.h>
#include <string.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "IO/iotest.h"
#include "IO/roundtrip/unitimage.h"
#include "common/records.h"
#include "MORVELL.h"
#include "QVUTILL.h"
#include "win/dospath.h"

namespace {

using namespace roundtrip;

template <size_t N>
void Set(char (&field)[N], const char *text) {
  memset(field, 0, N);
  snprintf(field, N, "%s", text);
}

/* What the reader gives for a member that a saved file does not carry:
 * the records of a bare unit of the same product type. */
struct Defaults {
  tunit unit;
};

/* One change that a save and the readers make to what was first read,
 * and why. */
struct Step {
  const char *why;
  std::function<void(UnitImage &, const Defaults &)> apply;
};

/* A member of the unit back to the reader's default. */
#define TO_DEFAULT(m) memcpy(&im.unit.m, &d.unit.m, sizeof im.unit.m)

/* ---- Changes of the unit record --------------------------------------- */

const Step kImaWhole = {
    "the header records IMAISTRFMT 1 whatever was read (IMA values are "
    "written whole)",
    [](UnitImage &im, const Defaults &) { im.unit.imaistrfmt = 1; }};

const Step kZeroAddresses = {
    "TIP, SIP, SNK and SDG are written 0.0.0.0 when empty, which reads back "
    "empty",
    [](UnitImage &im, const Defaults &) {
      for (char *a : {im.unit.tip, im.unit.sip, im.unit.snk, im.unit.sdg})
        if (strcmp(a, "0.0.0.0") == 0) a[0] = '\0';
    }};

const Step kAutoLlcHosts = {"empty AutoLLC hosts (DHD, DAM) are staged as 0",
                            [](UnitImage &im, const Defaults &) {
                              if (!im.unit.dhd[0]) Set(im.unit.dhd, "0");
                              if (!im.unit.dam[0]) Set(im.unit.dam, "0");
                            }};

const Step kManagerConnection = {"an empty manager connection is staged as IMA",
                                 [](UnitImage &im, const Defaults &) {
                                   if (!im.unit.mgrconnection[0])
                                     Set(im.unit.mgrconnection, "IMA");
                                 }};

const Step kNetViewAddresses = {
    "the NetView PU addresses (NVD, RSA) are the writer's own, from the "
    "destination list, and above release 1 no line carries them",
    [](UnitImage &im, const Defaults &d) {
      TO_DEFAULT(nvd);
      TO_DEFAULT(rsa);
    }};

const Step kDisabledNetViewMap = {
    "the map port of a disabled NetView PU is staged as 0, which reads back "
    "as the default",
    [](UnitImage &im, const Defaults &d) {
      if (!im.unit.enanv2) TO_DEFAULT(nvmap2);
    }};

const Step kDescriptionLineEnd = {
    "each line of a staged description ends in the line mark, the last one "
    "too",
    [](UnitImage &im, const Defaults &) {
      std::string text = im.unit.description;
      if (!text.empty() && text.size() < sizeof im.unit.description - 3)
        Set(im.unit.description, (text + "\r\r\n").c_str());
    }};

const Step kOnlyLineMarks = {
    "a description of nothing but line marks is staged empty",
    [](UnitImage &im, const Defaults &) { Set(im.unit.description, ""); }};

const Step kTesk4Lines = {
    "the TESK4 settings (ENB, BRP, MAG, HLT, BDL, BAG, TBP, the traffic "
    "classes and priorities) are written only for TESK4 units",
    [](UnitImage &im, const Defaults &d) {
      TO_DEFAULT(enb);
      TO_DEFAULT(brp);
      TO_DEFAULT(mag);
      TO_DEFAULT(hlt);
      TO_DEFAULT(bdl);
      TO_DEFAULT(bat);
      TO_DEFAULT(tbp);
      TO_DEFAULT(ixtgbl);
      TO_DEFAULT(iptp);
      TO_DEFAULT(iptd);
      TO_DEFAULT(srp);
      TO_DEFAULT(hbw);
    }};

const Step kZeroTextsLeftOut = {
    "TSP 0 and RTP 0 read as empty texts, and an empty text is left out of "
    "the command line: they read back as the defaults",
    [](UnitImage &im, const Defaults &d) {
      if (!im.unit.tsp[0]) TO_DEFAULT(tsp);
      if (!im.unit.rtp[0]) TO_DEFAULT(rtp);
    }};

const Step kRxpWithEix = {"RXP is written only while EIX is on",
                          [](UnitImage &im, const Defaults &d) {
                            if (!im.unit.eix) TO_DEFAULT(rxp);
                          }};

const Step kRelease2Rings = {
    "below release 3 no internal ring and no ERB is written",
    [](UnitImage &im, const Defaults &d) {
      TO_DEFAULT(imac);
      TO_DEFAULT(erb);
    }};

/* The unit-wide changes of every reader fixture of the current kind. */
const std::vector<Step> kFixtureUnit = {kImaWhole, kZeroAddresses,
                                        kAutoLlcHosts};

/* The unit_current family: a TESK unit of release 4 with most settings. */
const std::vector<Step> kRichUnit = {
    kZeroAddresses,      kAutoLlcHosts, kNetViewAddresses, kDisabledNetViewMap,
    kDescriptionLineEnd, kTesk4Lines,   kZeroTextsLeftOut, kRxpWithEix};

#undef TO_DEFAULT

/* ---- Changes of ports, PUs, map and X.25 entries ----------------------- */

const Step kEmptyPortState = {
    "an empty port state is staged as E and written PSS I (Enabled); the "
    "RJE lines of a release-4 unit carry no PSS",
    [](UnitImage &im, const Defaults &) {
      for (int i = 0; i < im.portcount; ++i) {
        tport &p = im.ports.parray[i];
        bool rje =
            strcmp(p.porttype, "PRJE") == 0 || strcmp(p.porttype, "SRJE") == 0;
        if (!p.pss[0] && !rje) Set(p.pss, "Enabled");
      }
    }};

const Step kLanPus = {
    "the LAN port takes no PUs when staged (PUTPU finds no port 0)",
    [](UnitImage &im, const Defaults &) {
      for (int i = 0; i < im.portcount; ++i)
        if (im.ports.parray[i].portid == 0) {
          im.pucount[i] = 0;
          memset(im.pus[i].get(), 0, sizeof(puarray));
        }
    }};

/* The PUs of port slot i as the PU staging and lines give them back. */
void PuLines(UnitImage &im, int slot, const char *const *cids) {
  for (int k = 0; k < im.pucount[slot]; ++k) {
    tpu &p = im.pus[slot]->puarry[k];
    if (!p.css[0]) Set(p.css, "Disabled");
    if (!p.destname[0]) Set(p.destname, "None");
    if (cids && cids[k]) Set(p.cid, cids[k]);
  }
}

const Step kSdlcPus = {
    "SDLC PUs: an empty state is written CSS O (Disabled), an empty "
    "destination is staged None, the CU line carries the staging's "
    "connection ids; the remote MAC, ADA and the device models are not "
    "written for SDLC ports",
    [](UnitImage &im, const Defaults &) {
      static const char *const cids[] = {"0101", "0102"};
      PuLines(im, 0, cids);
      for (int k = 0; k < im.pucount[0]; ++k) {
        tpu &p = im.pus[0]->puarry[k];
        Set(p.rma, "");
        p.ada = 0;
        for (auto &model : p.devices) Set(model, "None");
      }
    }};

const Step kRjePus = {
    "an empty RJE PU state is written CSS O (Disabled)",
    [](UnitImage &im, const Defaults &) { PuLines(im, 2, nullptr); }};

/* Drops port slot i: its record, its PUs. */
void DropPort(UnitImage &im, int slot) {
  for (int i = slot; i + 1 < PELLAM_MAX_PORTS; ++i)
    im.ports.parray[i] = im.ports.parray[i + 1];
  memset(&im.ports.parray[PELLAM_MAX_PORTS - 1], 0, sizeof(tport));
  im.pucount.erase(im.pucount.begin() + slot);
  im.pus.erase(im.pus.begin() + slot);
  --im.portcount;
}

/* The port slot of that number, -1 when none. */
int SlotOf(const UnitImage &im, uint8_t portid) {
  for (int i = 0; i < im.portcount; ++i)
    if (im.ports.parray[i].portid == portid) return i;
  return -1;
}

const Step kDialBackupBelowRelease5 = {
    "a dial-backup port of a TESK unit below release 5 gets no command line: "
    "the port is gone and the next read gives its remarks to the port "
    "before it (its DCONTYPE among them; a second cycle drops that too)",
    [](UnitImage &im, const Defaults &) {
      int dbu = SlotOf(im, 4);
      ASSERT_GT(dbu, 0);
      std::string dcontype = im.ports.parray[dbu].dcontype;
      Set(im.ports.parray[dbu - 1].dcontype, dcontype.c_str());
      DropPort(im, dbu);
    }};

const Step kX25PortDefaults = {
    "an X.25 port's empty or zero members are written with the port line's "
    "defaults (RET 03 reads back 3)",
    [](UnitImage &im, const Defaults &) {
      int x = SlotOf(im, 3);
      ASSERT_GE(x, 0);
      tport &p = im.ports.parray[x];
      Set(p.pss, "Enabled");
      Set(p.clo, "External");
      Set(p.spe, "9.6");
      Set(p.n2, "3");
      Set(p.TPS, "128");
      Set(p.RPS, "128");
      p.t1 = 3;
      p.rws = p.tws = 2;
      p.LWS = 7;
      p.LTC = 1;
      p.HTC = 127;
    }};

const Step kMapOptions = {
    "map entries: empty names, dial-backup ports and ICA are staged None, "
    "an empty SLX No, an empty call direction <--, a port without a name "
    "is written LAN; a DTE name that is not written reads back None; the "
    "source MAC is the writer's (from the source row's destination, none), "
    "so it reads back empty",
    [](UnitImage &im, const Defaults &) {
      for (int k = 0; k < im.mapcount; ++k) {
        MapEntry &e = im.maps.mapary[k];
        for (char *t : {e.altdestname, e.altdbudestname, e.dbuport, e.ica})
          if (!t[0]) snprintf(t, 5, "None");
        for (char *t : {e.destname, e.dbudestname, e.DteName})
          if (!t[0]) snprintf(t, 5, "None");
        for (char *t : {e.srcport, e.destport})
          if (!t[0]) snprintf(t, 5, "LAN");
        if (!e.slx[0]) Set(e.slx, "No");
        if (!e.calldir[0]) Set(e.calldir, "<--");
        Set(e.srcmac, "");
      }
    }};

const Step kMapXids = {
    "the map reader of the current kind gives both XIDs of an entry the "
    "source's (the destination's when the source has none)",
    [](UnitImage &im, const Defaults &) {
      for (int k = 0; k < im.mapcount; ++k) {
        MapEntry &e = im.maps.mapary[k];
        if (!e.srcxid[0]) Set(e.srcxid, std::string(e.destxid).c_str());
        Set(e.destxid, std::string(e.srcxid).c_str());
      }
    }};

const Step kPuConnectionIds = {
    "a PU's connection id is the staging's: its map port and CU",
    [](UnitImage &im, const Defaults &) {
      static const char *const cids[] = {"0201", "0202"};
      PuLines(im, 0, cids);
    }};

const Step kRelease4OverrideTables = {
    "a release-4 unit saves neither the IPX routes, SAPs, network numbers "
    "and subnet masks nor the tables of release 5 step 5 on",
    [](UnitImage &im, const Defaults &) {
      for (const char *t :
           {"IPXSTATICROUTES", "IPXSTATICSAPS", "IPXSAPSCONTROL",
            "IPXNETWORKNUMBER", "IPSUBNETMASK", "FORWARDMACADDRESS", "IPX25ARP",
            "FRPVCINITSTATE"})
        im.ovr[t].clear();
    }};

const Step kX25Names = {
    "X.25 entries: an empty or None destination is written 0 and reads back "
    "0, empty far and hunt DTE names read back None (the first member's "
    "also without members), and the staging carries no connection id",
    [](UnitImage &im, const Defaults &) {
      for (TX25PassEntry &e : im.x25) {
        if (!e.destname[0] || strcmp(e.destname, "None") == 0)
          Set(e.destname, "0");
        if (!e.farDTEName[0]) Set(e.farDTEName, "None");
        for (THuntGroupMember &m : e.huntGroup)
          if (m.X25Port[0] && !m.DTEName[0]) Set(m.DTEName, "None");
        if (!e.huntGroup[0].DTEName[0]) Set(e.huntGroup[0].DTEName, "None");
        Set(e.cid, "");
      }
    }};

/* One unit file, the changes a round trip makes to what it reads, and the
 * cycle from which saves give the same bytes. */
struct Case {
  const char *name;    /* test name */
  const char *dir;     /* FIXTURE_DIR or GOLDEN_DIR */
  const char *file;    /* the unit file */
  const char *sysfile; /* override file put beside it, or null */
  std::vector<Step> steps;
  /* 0: the second save gives the bytes of the first. 1: the first save
   * changes values the file is then written with (named in steps), so
   * the saves agree from the second on. */
  int settled;
  /* [Release] StepLevel of the unit's code version, -1 for no release
   * description (step level 0). */
  int steplevel = -1;
};

/* Test parameters print as their file. */
void PrintTo(const Case &c, std::ostream *os) {
  *os << c.file;
}

std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> all;
  for (const auto &p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

const Case kCases[] = {
    {"unit_current", FIXTURE_DIR, "unit_current.cfg", nullptr, kRichUnit, 1},
    {"unit_current_ovr", FIXTURE_DIR, "unit_current.cfg", "ovr_unit.sys",
     Join({kRichUnit, {kRelease4OverrideTables}}), 1},
    {"unit_badsum", FIXTURE_DIR, "unit_badsum.cfg", nullptr, kRichUnit, 1},
    {"unit_upperhex", FIXTURE_DIR, "unit_upperhex.cfg", nullptr, kRichUnit, 1},
    {"unit_nochecksum", FIXTURE_DIR, "unit_nochecksum.cfg", nullptr, kRichUnit,
     1},
    {"unit_v1001", FIXTURE_DIR, "unit_v1001.cfg", nullptr, kRichUnit, 1},
    {"unit_overlong",
     FIXTURE_DIR,
     "unit_overlong.cfg",
     nullptr,
     {kOnlyLineMarks, kRelease2Rings},
     0},
    {"unit_older", FIXTURE_DIR, "unit_older.cfg", nullptr, kFixtureUnit, 0},
    {"pu_current", FIXTURE_DIR, "pu_current.cfg", nullptr,
     Join({kFixtureUnit, {kEmptyPortState, kLanPus, kSdlcPus, kRjePus}}), 0},
    {"pu_countrule",
     FIXTURE_DIR,
     "pu_countrule.cfg",
     nullptr,
     {kImaWhole, kZeroAddresses, kManagerConnection},
     0},
    {"pu_older", FIXTURE_DIR, "pu_older.cfg", nullptr,
     Join({kFixtureUnit,
           {kEmptyPortState, kDialBackupBelowRelease5, kPuConnectionIds,
            kMapOptions}}),
     1},
    {"map_current", FIXTURE_DIR, "map_current.cfg", nullptr,
     Join({kFixtureUnit, {kMapOptions}}), 1},
    {"map_older", FIXTURE_DIR, "map_older.cfg", nullptr,
     Join({kFixtureUnit,
           {kEmptyPortState, kDialBackupBelowRelease5, kX25PortDefaults,
            kMapOptions, kMapXids}}),
     1},
    {"x25_current", FIXTURE_DIR, "x25_current.cfg", nullptr, kFixtureUnit, 0},
    {"x25_older", FIXTURE_DIR, "x25_older.cfg", nullptr,
     Join({kFixtureUnit, {kX25PortDefaults, kX25Names}}), 1},
    {"golden_r1", GOLDEN_DIR, "r1.cfg", nullptr, {}, 0},
    {"golden_r1_host", GOLDEN_DIR, "r1_host.cfg", nullptr, {}, 0},
    {"golden_r1_wan", GOLDEN_DIR, "r1_wan.cfg", nullptr, {}, 0},
    {"golden_r3", GOLDEN_DIR, "r3.cfg", nullptr, {}, 0},
    {"golden_r4_step0", GOLDEN_DIR, "r4_step0.cfg", nullptr, {}, 0},
    {"golden_r4_step5", GOLDEN_DIR, "r4_step5.cfg", nullptr, {}, 0, 5},
    {"golden_r5", GOLDEN_DIR, "r5.cfg", nullptr, {}, 0},
    {"golden_r6", GOLDEN_DIR, "r6.cfg", nullptr, {}, 0},
    {"golden_tesk_r4", GOLDEN_DIR, "tesk_r4.cfg", nullptr, {}, 0, 5},
    {"golden_tesk4_r6", GOLDEN_DIR, "tesk4_r6.cfg", nullptr, {}, 0},
    {"golden_velt_r6", GOLDEN_DIR, "velt_r6.cfg", nullptr, {}, 0},
    {"golden_buro_r4", GOLDEN_DIR, "buro_r4.cfg", nullptr, {}, 0},
};

class RoundTripBase : public iotest::ProductHomeTest {
 protected:
  void SetUp() override {
    iotest::ProductHomeTest::SetUp();
    DELBUFS();
    ASSERT_EQ(DosMakeDirs("C:\\UNITS\\"), 1);
    ASSERT_EQ(DosMakeDirs("C:\\SAVED\\"), 1);
    /* The hosts the files name: HOST1 of the writer's golden files, HOSTA
     * of the reader fixtures (token ring both). */
    for (const THostDestRec &d : {Dest("HOST1", "400000000AAA", 0x08),
                                  Dest("HOSTA", "400000000001", 0x04)})
      ASSERT_NE(DESTADDENTRY(d), 0);
    ASSERT_NE(DESTSAVEENTRIES(), 0);
  }
  void TearDown() override {
    DELBUFS();
    iotest::ProductHomeTest::TearDown();
  }

  static THostDestRec Dest(const char *name, const char *mac, uint8_t sap) {
    THostDestRec d;
    memset(&d, 0, sizeof d);
    Set(d.DestinationName, name);
    d.LANType = 0;
    Set(d.MACAddress, mac);
    d.SAP = sap;
    return d;
  }
  static std::string Host(const std::string &dospath) {
    char host[1024];
    return DosToHostPath(dospath.c_str(), host, sizeof host) ? host : "";
  }
  static std::string Bytes(const std::string &dospath) {
    std::ifstream in(Host(dospath), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Copy(const std::string &from, const std::string &dospath) {
    std::filesystem::copy_file(
        from, Host(dospath), std::filesystem::copy_options::overwrite_existing);
  }

  /* Stages the image under path and saves it; the two files' bytes. */
  static std::pair<std::string, std::string> Save(const std::string &path,
                                                  const UnitImage &im) {
    testcommon::PathArg arg(path);
    StageImage(arg, im);
    EXPECT_EQ(SAVEUNIT(arg), 1) << path;
    std::string sys = path.substr(0, path.size() - 4) + ".sys";
    return {Bytes(path), Bytes(sys)};
  }

  /* Writes [Release] StepLevel=level for the product's code version. */
  static void SetStepLevel(int16_t producttype, const char *version,
                           int level) {
    char release[128] = "";
    ASSERT_GT(GETPRODUCTRELEASEPATH(PRODTYPE2PRODMASK(producttype), release),
              0);
    std::string dir = std::string(release) + version + "\\";
    ASSERT_EQ(DosMakeDirs(dir.c_str()), 1);
    std::ofstream(Host(dir + "image.ini"))
        << "[Release]\r\nStepLevel=" << level << "\r\n";
  }

  /* What the reader gives a bare unit of that product type. */
  Defaults ReaderDefaults(int16_t producttype) {
    std::string path = WriteLines(
        "bare.cfg", {"REM ConfigVer: 1.002",
                     "REM ProductType: " + std::to_string(producttype)});
    Defaults d;
    memset(&d, 0, sizeof d);
    EXPECT_EQ(GETUNIT(testcommon::PathArg(path), &d.unit), 1);
    return d;
  }

  static std::unique_ptr<UnitImage> Read(const std::string &path) {
    return ReadImage(testcommon::PathArg(path));
  }
};

class RoundTrip : public RoundTripBase,
                  public ::testing::WithParamInterface<Case> {};

/* Every family of want and got, record by record. */
void ExpectSame(const UnitImage &want, const UnitImage &got) {
  EXPECT_EQ(want.unitresult, got.unitresult);
  EXPECT_EQ(Differences(want.unit, got.unit), "") << "unit";
  ASSERT_EQ(+want.portcount, +got.portcount);
  for (int i = 0; i < PELLAM_MAX_PORTS; ++i)
    EXPECT_EQ(Differences(want.ports.parray[i], got.ports.parray[i]), "")
        << "port slot " << i;
  ASSERT_EQ(want.pus.size(), got.pus.size());
  for (size_t i = 0; i < want.pus.size(); ++i) {
    EXPECT_EQ(+want.pucount[i], +got.pucount[i]) << "PUs of port slot " << i;
    for (int k = 0; k < PELLAM_MAX_PUS; ++k)
      EXPECT_EQ(Differences(want.pus[i]->puarry[k], got.pus[i]->puarry[k]), "")
          << "port slot " << i << " PU " << k;
  }
  EXPECT_EQ(+want.mapcount, +got.mapcount);
  for (int k = 0; k < PELLAM_MAX_MAPS; ++k)
    EXPECT_EQ(Differences(want.maps.mapary[k], got.maps.mapary[k]), "")
        << "map entry " << k;
  ASSERT_EQ(+want.x25count, +got.x25count);
  for (size_t k = 0; k < want.x25.size(); ++k)
    EXPECT_EQ(Differences(want.x25[k], got.x25[k]), "") << "X.25 entry " << k;
  for (const OvrTable &t : OvrTables())
    EXPECT_TRUE(want.ovr.at(t.name) == got.ovr.at(t.name)) << t.name;
}

/* Lines of the golden files whose empty remark a read fills. */
struct GoldenFill {
  const char *written, *read;
};
const GoldenFill kGoldenFills[] = {
    /* empty dial-backup port and destination of NetView PU 2: None */
    {"REM NVDBUPORT2: ", "REM NVDBUPORT2: None"},
    {"REM NVDBUDESTNAME2: ", "REM NVDBUDESTNAME2: None"},
    /* an empty NetView map port reads as port 1, which moves the
     * connection id of an enabled NetView PU 2 there (CU 2 after PU 1's) */
    {"REM NVMAP2: ", "REM NVMAP2: 1"},
    {"CFG PID UNIT1 NC2 0001 NS2 Originate",
     "CFG PID UNIT1 NC2 0102 NS2 Originate"},
};

/* The checksum line of these CR LF lines as the reader checks it: each
 * character of a line a signed byte, 13 for its end. */
std::string ChecksumLine(const std::string &text) {
  uint32_t sum = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (char ch : line)
      sum += static_cast<uint32_t>(static_cast<signed char>(ch));
    sum += 13;
  }
  char buf[32];
  snprintf(buf, sizeof buf, "REM CheckSum: %lx",
           static_cast<unsigned long>(sum));
  return buf;
}

/* The lines where two saved files differ (at most a few). */
std::string LineDifferences(const std::string &a, const std::string &b) {
  std::istringstream x(a), y(b);
  std::string l, m, out;
  int shown = 0;
  for (int n = 1; shown < 6; ++n) {
    bool more = static_cast<bool>(std::getline(x, l));
    bool more2 = static_cast<bool>(std::getline(y, m));
    if (!more && !more2) break;
    if (!more) l = "<end>";
    if (!more2) m = "<end>";
    if (l == m) continue;
    out += "\n  line " + std::to_string(n) + ": '" + l + "' / '" + m + "'";
    ++shown;
  }
  return out;
}

TEST_P(RoundTrip, ReadsBackAndSavesTheSameBytes) {
  const Case &c = GetParam();
  /* The unit id of the files is UNIT1, as the golden files have it. */
  std::string orig = "C:\\UNITS\\UNIT1.cfg";
  std::string saved = "C:\\SAVED\\UNIT1.cfg";
  std::string source = std::string(c.dir) + "/" + c.file;
  Copy(source, orig);
  if (c.sysfile)
    Copy(std::string(FIXTURE_DIR) + "/" + c.sysfile, "C:\\UNITS\\UNIT1.sys");

  std::vector<std::unique_ptr<UnitImage>> images;
  images.push_back(Read(orig));
  ASSERT_EQ(images[0]->unitresult, 1);
  if (c.steplevel >= 0)
    SetStepLevel(images[0]->unit.producttype, images[0]->unit.codeversion,
                 c.steplevel);
  Defaults d = ReaderDefaults(images[0]->unit.producttype);

  /* Cycle k saves images[k] (files[k]) and reads the saved file back as
   * images[k + 1]. */
  std::vector<std::pair<std::string, std::string>> files;
  for (int k = 0; k <= c.settled + 1; ++k) {
    files.push_back(Save(saved, *images[k]));
    ASSERT_FALSE(files[k].first.empty());
    images.push_back(Read(saved));
  }

  std::string named;
  for (const Step &step : c.steps) {
    step.apply(*images[0], d);
    named += std::string("\n  ") + step.why;
  }
  {
    SCOPED_TRACE(
        "the first read, changed as named, against the saved file "
        "read back:" +
        named);
    ExpectSame(*images[0], *images[1]);
  }

  int s = c.settled;
  SCOPED_TRACE("saves " + std::to_string(s + 1) + " and " +
               std::to_string(s + 2));
  const auto &[cfg1, sys1] = files[s];
  const auto &[cfg2, sys2] = files[s + 1];
  EXPECT_TRUE(cfg1 == cfg2)
      << "the configuration file" << LineDifferences(cfg1, cfg2);
  EXPECT_TRUE(sys1 == sys2)
      << "the override file" << LineDifferences(sys1, sys2);
  ExpectSame(*images[s + 1], *images[s + 2]);
  if (s > 0) {
    EXPECT_FALSE(files[0].first == files[1].first)
        << "the first save already gives the bytes of the second";
  }
  /* A golden file holds the writer's own lines (LF ends, no checksum
   * line), written from records with empty members that no reader gives:
   * saved again it is the same file, with CR LF, its checksum, and those
   * members as the reader fills them. */
  if (std::string(c.dir) == GOLDEN_DIR) {
    std::string want;
    std::istringstream lines(ReadHost(source));
    for (std::string line; std::getline(lines, line);) {
      for (const GoldenFill &f : kGoldenFills)
        if (line == f.written) line = f.read;
      want += line + "\r\n";
    }
    want += ChecksumLine(want) + "\r\n";
    EXPECT_TRUE(files[0].first == want)
        << "the golden file saved again"
        << LineDifferences(want, files[0].first);
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RoundTrip, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                           return std::string(info.param.name);
                         });

/* Texts of the fixed port formats (" ... N2 %s", " CLO %s SPE %s LMP %s")
 * that are empty: the pair is left out, so the pairs after it read back
 * as they were put (an empty N2 written "N2 " made the reader take RN for
 * its value, and the ring number was lost). */
TEST_F(RoundTripBase, EmptyTextsOfFixedPortFormatsLeaveThePairsAfterThem) {
  std::string bare =
      WriteLines("bare.cfg", {"REM ConfigVer: 1.002", "REM ProductType: 46",
                              "REM CodeVersion: None", "CFG POR LAN TYP TKR",
                              "CFG POR WAN1 TYP XFR"});
  auto im = ReadImage(testcommon::PathArg(bare));
  ASSERT_EQ(im->portcount, 2);
  tport &lan = im->ports.parray[0], &fr = im->ports.parray[1];
  ASSERT_STREQ(lan.porttype, "TKR");
  /* A pair left out reads back as the reader's default. */
  std::string lanN2 = lan.n2, frN2 = fr.n2, frLmp = fr.lmp;
  Set(lan.n2, "");
  Set(lan.bct, "");
  lan.rn = 0x3A;
  lan.bn = 2;
  Set(fr.spe, "");
  Set(fr.lmp, "");
  Set(fr.n2, "");
  fr.lpt = 9;
  fr.fsp = 4;
  fr.t1 = 5;

  std::string saved = "C:\\SAVED\\FIXED.cfg";
  std::string cfg = Save(saved, *im).first;
  for (const char *gap : {"N2  ", "BCT  ", "SPE  ", "LMP  "})
    EXPECT_EQ(cfg.find(gap), std::string::npos) << gap;
  auto back = Read(saved);
  ASSERT_EQ(back->portcount, 2);
  const tport &lan2 = back->ports.parray[0], &fr2 = back->ports.parray[1];
  EXPECT_EQ(lan2.n2, lanN2);
  EXPECT_EQ(+lan2.rn, 0x3A);
  EXPECT_EQ(+lan2.bn, 2);
  EXPECT_EQ(fr2.n2, frN2);
  EXPECT_EQ(fr2.lmp, frLmp);
  EXPECT_EQ(+fr2.lpt, 9);
  EXPECT_EQ(+fr2.fsp, 4);
  EXPECT_EQ(+fr2.t1, 5);
}

/* The member rows cover each record exactly, in order: a member added to
 * a record without its row would go uncompared. */
template <class T>
void ExpectCovered(const char *name) {
  size_t at = 0;
  for (const Field &f : FieldsOf(static_cast<const T *>(nullptr))) {
    EXPECT_EQ(f.offset, at) << name << "." << f.name;
    at = f.offset + f.width;
  }
  EXPECT_EQ(at, sizeof(T)) << name;
}

TEST(RecordFields, RowsCoverEachRecord) {
  ExpectCovered<tunit>("tunit");
  ExpectCovered<tport>("tport");
  ExpectCovered<tpu>("tpu");
  ExpectCovered<MapEntry>("MapEntry");
  ExpectCovered<TX25PassEntry>("TX25PassEntry");
}

}  // namespace
