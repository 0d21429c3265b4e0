/*
 * Tests of the writer's frame and the unit-wide lines: golden files of a
 * small unit of each release gate and model family, the override file's
 * tables by release, the round trip of the header through GETUNIT, and
 * the saves that must write nothing (bad paths and unit ids, a cut map
 * table, failed writes and renames).
 */
#include <errno.h>
#include <stdio.h>

#include <algorithm>
#include <memory>

#include "MORVELL.h"
#include "NOSTRAL.h"
#include "IO/write/writetest.h"
#include "OVRREC.h"
#include "ovr/ovrtables.h"
#include "stage/staging.h"
#include "text/checksum.h"
#include "text/fieldtext.h"

namespace {

using namespace writetest;

/* A golden file: the unit's lines before the checksum line. */
std::vector<std::string> Golden(const std::string &name) {
  std::ifstream in(std::string(GOLDEN_DIR) + "/" + name);
  EXPECT_TRUE(in.good()) << name;
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

struct GoldenCase {
  const char *file;
  int16_t producttype;
  const char *codeversion;
  int steplevel; /* -1: no image.ini */
  bool tesk;
  // Runs last on the finished unit, so it can override what RichUnit and AddTesk set. With nullptr
  // the unit is saved as built.
  void (*tweak)(tunit &);
};

// Rows that share a type and version isolate one input: r4_step0 and r4_step5 differ in the step
// level alone, so a difference between their golden files comes from that gate.
const GoldenCase kGoldenCases[] = {
    {"r1.cfg", 10, "", -1, false, nullptr},
    {"r1_host.cfg", 20, "1.0.00", -1, false,
     [](tunit &u) {
       u.enanv2 = 1;
       Set(u.nvdestname2, "None");
     }},
    {"r1_wan.cfg", 21, "1.0.00", -1, false, [](tunit &u) { u.nvx[0] = 0; }},
    {"r3.cfg", 73, "3.2.04", -1, false, nullptr},
    {"r4_step0.cfg", 74, "4.1.00", 0, false, nullptr},
    {"r4_step5.cfg", 74, "4.1.00", 5, false, nullptr},
    {"r5.cfg", 75, "5.1.00", 0, false, nullptr},
    {"r6.cfg", 76, "6.0.00", -1, false,
     [](tunit &u) {
       u.enanv2 = 1;
       u.nvx[0] = 0;
       Set(u.nvcontyp2, "Originate");
     }},
    {"tesk_r4.cfg", 44, "4.0.00", 5, true, nullptr},
    {"tesk4_r6.cfg", 46, "6.0.00", -1, true, nullptr},
    {"velt_r6.cfg", 56, "6.0.00", -1, false, nullptr},
    {"buro_r4.cfg", 64, "4.0.00", 0, false,
     [](tunit &u) {
       u.description[0] = 0;
       u.enasnmp = 0;
     }},
};

class SaveTest : public WriteTest {
 protected:
  void SetUp() override {
    WriteTest::SetUp();
    /* NetView PU 1's host is a destination of the list. */
    THostDestRec d;
    memset(&d, 0, sizeof d);
    Set(d.DestinationName, "HOST1");
    d.LANType = 0;
    Set(d.MACAddress, "400000000AAA");
    d.SAP = 8;
    ASSERT_NE(DESTADDENTRY(d), 0);
    // The entry is added first and then saved with the list; the golden units name HOST1 as a
    // NetView destination.
    ASSERT_NE(DESTSAVEENTRIES(), 0);
  }
};

TEST_F(SaveTest, GoldenFilesOfEachReleaseAndModel) {
  for (const GoldenCase &c : kGoldenCases) {
    SCOPED_TRACE(c.file);
    // A step level of 0 is still set explicitly, unlike -1. The fixture lives through the whole
    // loop, so the step 5 row for 74 4.1.00 has to replace the 0 set by the row before it.
    if (c.steplevel >= 0)
      SetStepLevel(c.producttype, c.codeversion, c.steplevel);
    tunit u = RichUnit(c.producttype, c.codeversion);
    if (c.tesk) AddTesk(u);
    if (c.tweak) c.tweak(u);
    ASSERT_EQ(StageAndSave(u), 1);
    std::vector<std::string> got = CrLfLines(Bytes(kPath));
    std::vector<std::string> want = Golden(c.file);
    // Guards got.back() below, which is undefined on an empty vector.
    ASSERT_FALSE(got.empty());
    for (size_t i = 0; i < want.size() || i + 1 < got.size(); ++i) {
      EXPECT_EQ(i + 1 < got.size() ? got[i] : "<none>",
                i < want.size() ? want[i] : "<none>")
          << "line " << i + 1;
    }
    // The checksum is computed from the golden lines, not from the saved ones, so a changed body
    // can't vouch for itself.
    EXPECT_EQ(got.back(), ChecksumLine(want));
  }
}

}  // namespace

namespace {

using namespace writetest;

class FrameTest : public WriteTest {};

TEST_F(FrameTest, NothingStagedWritesNothingAndSucceeds) {
  // Having nothing to save counts as success, so the result is 1 although no file appears.
  EXPECT_EQ(SAVEUNIT(kPath), 1);
  EXPECT_FALSE(Exists(kPath));
}

TEST_F(FrameTest, RefusedSavesWriteNothingAndEndTheStaging) {
  Store("C:\\UNITS\\UNIT2.CFG", "other unit\r\n");
  // The first row saves to a path other than the staged one. The others use the same path twice,
  // but with a unit id that holds a space, holds a control character or is empty. The escape \x01
  // ends before the I, which is no hex digit.
  struct Case {
    const char *staged, *saved;
  } cases[] = {
      {kPath, "C:\\UNITS\\UNIT2.CFG"},  // another unit's file
      {"C:\\UNITS\\UN IT.CFG", "C:\\UNITS\\UN IT.CFG"},
      {"C:\\UNITS\\UN\x01IT.CFG", "C:\\UNITS\\UN\x01IT.CFG"},
      {"C:\\UNITS\\.CFG", "C:\\UNITS\\.CFG"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.saved);
    tunit u = RichUnit(76, "6.0.00");
    ASSERT_EQ(PUTUNIT(const_cast<char *>(c.staged), &u), 1);
    // An override record is staged along with the unit, to show that a refused save drops the
    // override tables as well and leaves nothing for the next unit's save.
    TFrPvcInitState p = {"1", 16};
    PUTFRPVCINITSTATE(1, &p);
    EXPECT_EQ(SAVEUNIT(const_cast<char *>(c.saved)), 0);
    EXPECT_EQ(Staging().Unit(), nullptr);
    EXPECT_EQ(GETFRPVCINITSTATECOUNT(kPath), 0);
    EXPECT_EQ(OvrStagedCount(OvrTable::FrPvcInitState), 0);
  }
  // The first row aimed at this file, so its old text proves that the refusal came before anything
  // was replaced.
  EXPECT_EQ(Bytes("C:\\UNITS\\UNIT2.CFG"), "other unit\r\n");
  EXPECT_FALSE(Exists("C:\\UNITS\\UNIT2.sys"));
  EXPECT_FALSE(Exists(kPath));
  /* Only the file stored before is in the folder: no temporary is left. */
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(Host("C:\\UNITS\\")),
                    std::filesystem::directory_iterator()),
      1);
}

TEST_F(FrameTest, CutMapTableWritesNothing) {
  Store(kPath, "stored\r\n");
  tunit u = RichUnit(76, "6.0.00");
  ASSERT_EQ(PUTUNIT(kPath, &u), 1);
  auto maps = std::make_unique<maparray>();
  memset(maps.get(), 0, sizeof *maps);
  // Fills each entry with ports, so that no blank one could make the table count as shorter than
  // PELLAM_MAX_MAPS.
  for (MapEntry &e : maps->mapary) {
    Set(e.srcport, "1");
    Set(e.destport, "2");
  }
  PUTMAPENTRY(kPath, PELLAM_MAX_MAPS, maps.get());
  // Confirms that the overflow mark is set before the save; without it, the 0 below could come
  // from some other refusal.
  ASSERT_TRUE(Staging().mapoverflow);
  EXPECT_EQ(SAVEUNIT(kPath), 0);
  EXPECT_EQ(Bytes(kPath), "stored\r\n");
  EXPECT_FALSE(Exists(kSysPath));
}

TEST_F(FrameTest, CheckCopyWritesTheStagedUnitUnderItsName) {
  char chk[] = "C:\\UNITS\\unit1.chk";
  ASSERT_EQ(StageAndSave(RichUnit(73, "3.2.04"), chk), 1);
  EXPECT_FALSE(Exists(kPath));
  std::vector<std::string> lines = CrLfLines(Bytes(chk));
  ASSERT_GT(lines.size(), 27u);
  // The id is UNIT1 although the file is unit1.chk. CRT is written as a signed 16-bit number:
  // 40000 - 65536 = -25536.
  EXPECT_EQ(lines[26], "CFG PID UNIT1 SSP 9600 CRT -25536 SPL 15");
}

TEST_F(FrameTest, GatesAreTheStagedUnitsEvenAfterAnotherRead) {
  tunit u = RichUnit(76, "6.0.00");
  ASSERT_EQ(PUTUNIT(kPath, &u), 1);
  tunit other;
  // Reads a different unit between staging and saving, which could replace shared release state.
  // The temporary path string lives until the full call has ended, so the c_str() pointer stays
  // valid inside GETUNIT.
  ASSERT_EQ(
      GETUNIT(const_cast<char *>(iotest::Fixture("unit_current.cfg").c_str()),
              &other),
      1);
  // If the fixture were also type 76, stale gates would give the same output and the test would
  // prove nothing.
  ASSERT_NE(other.producttype, 76);
  ASSERT_EQ(SAVEUNIT(kPath), 1);
  std::string text = Bytes(kPath);
  EXPECT_NE(text.find("CFG PID UNIT1 IRM 500 IRR 3 IRT 60\r\n"),
            std::string::npos);
  EXPECT_TRUE(Exists(kSysPath));
}

TEST_F(FrameTest, NetViewAddressesFromDatabaseAndDestinationList) {
  TNostraKey key;
  memset(&key, 0, sizeof key);
  Set(key.u.Name, "HOSTDB");
  TCfgEntry entry;
  memset(&entry, 0, sizeof entry);
  Set(entry.Name, "HOSTDB");
  Set(entry.NetAddr, "400000000BBB");
  entry.TrunkType = 0;
  ASSERT_NE(MODIFYENTRY(&key, &entry), 0);
  THostDestRec d;
  memset(&d, 0, sizeof d);
  // Stored in lower case while the unit asks for HOST2, so the lookup must ignore case.
  Set(d.DestinationName, "host2");
  d.LANType = 1;
  Set(d.MACAddress, "020000000CCC");
  // Decimal 12 is written as two hex digits, which gives the RS2 0C expected below.
  d.SAP = 12;
  ASSERT_NE(DESTADDENTRY(d), 0);
  ASSERT_NE(DESTSAVEENTRIES(), 0);

  tunit u = RichUnit(20, "1.0.00");
  Set(u.nvdestname1, "HOSTDB");
  u.enanv2 = 1;
  Set(u.nvdestname2, "HOST2");
  ASSERT_EQ(PUTUNIT(kPath, &u), 1);
  auto ports = std::make_unique<portarray>();
  memset(ports.get(), 0, sizeof *ports);
  ports->parray[0].portid = 0;
  // Makes port 0 an ethernet LAN port. The trailing R depends on the port and the address type
  // together, so the port has to be staged before the save.
  Set(ports->parray[0].porttype, "ENC");
  ASSERT_EQ(PUTPORT(kPath, 1, ports.get()), 1);
  ASSERT_EQ(SAVEUNIT(kPath), 1);
  std::string text = Bytes(kPath);
  /* The database's token-ring address on an ethernet LAN port takes "R";
   * the ethernet destination does not. */
  EXPECT_NE(
      text.find("CFG PID UNIT1 NVD 400000000BBBR NVX 05D00001 RSA 04\r\n"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("CFG PID UNIT1 ND2 020000000CCC RS2 0C\r\n"),
            std::string::npos)
      << text;
}

TEST_F(FrameTest, LineBreaksInStagedTextsInjectNoLines) {
  tunit staged = RichUnit(46, "6.0.00");
  // Each text carries a line break followed by what would be a line of its own. One uses CR LF and
  // the other a bare LF, so both forms have to end the text.
  CopyText(staged.slo, sizeof staged.slo, "Room\r\nCFG X");
  CopyText(staged.sco, sizeof staged.sco, "Ops\nREM Y");
  ASSERT_EQ(StageAndSave(staged), 1);
  for (const std::string &line : CrLfLines(Bytes(kPath))) {
    EXPECT_NE(line, "CFG X");
    // rfind with position 0 can match only at the start of the line, so this is a prefix test: the
    // result is 0 for a line that begins with REM Y and npos otherwise.
    EXPECT_NE(line.rfind("REM Y", 0), 0u) << line;
  }
  // The checksum has to cover the shortened texts that were written, not the staged ones, or the
  // file would not verify.
  EXPECT_EQ(GetChkSum(kPath), 1);
  tunit back;
  ASSERT_EQ(GETUNIT(kPath, &back), 1);
  // Reading back Room shows that the text is cut at the break, not joined with what follows it.
  EXPECT_STREQ(back.slo, "Room");
  EXPECT_STREQ(back.sco, "Ops");
}

TEST_F(FrameTest, HeaderReadsBackAsTheStagedUnit) {
  tunit staged = RichUnit(46, "6.0.00");
  AddTesk(staged);
  ASSERT_EQ(StageAndSave(staged), 1);
  tunit back;
  ASSERT_EQ(GETUNIT(kPath, &back), 1);
  // The unary plus promotes a small integer to int, so an 8-bit field is printed as a number and
  // not as a character when the check fails.
  EXPECT_EQ(+back.producttype, 46);
  EXPECT_STREQ(back.codeversion, "6.0.00");
  EXPECT_STREQ(back.cid, "1A2B3C4D");
  EXPECT_EQ(+back.enanv1, 1);
  EXPECT_STREQ(back.nvdestname1, "HOST1");
  EXPECT_STREQ(back.nvmap1, "1");
  EXPECT_STREQ(back.nvdlci1, "16");
  EXPECT_EQ(+back.nvssap1, 4);
  // Checks the high bit: a signed 8-bit field would come back as -63, not 193.
  EXPECT_EQ(+back.nvhsdlctpa1, 0xC1);
  EXPECT_EQ(+back.nvhsdlcgpa1, 0xFF);
  EXPECT_STREQ(back.nvprd1, "10");
  EXPECT_EQ(+back.imaistrfmt, 1);
  EXPECT_STREQ(back.ima, "400000000002");  // whole: IMAISTRFMT 1
  EXPECT_STREQ(back.imac[2].ima, "400000000012");
  EXPECT_STREQ(back.bima, "400000000001");
  EXPECT_STREQ(back.slo, "Room 12");
  EXPECT_STREQ(back.sco, "Ops");
  EXPECT_EQ(+back.AllowAsDest, 1);
  EXPECT_STREQ(back.mgrconnection, "IMA");
  EXPECT_EQ(+back.enasnmp, 1);
  EXPECT_STREQ(back.ssp, "9600");
  // Above the signed 16-bit maximum of 32767, so the reader has to undo the negative form in which
  // such a value can be written.
  EXPECT_EQ(+back.crt, 40000);
  EXPECT_EQ(+back.spl, 15);
  EXPECT_STREQ(back.sus, "End");
  EXPECT_STREQ(back.sip, "10.9.0.1");
  EXPECT_EQ(+back.sit, 300);
  EXPECT_STREQ(back.pha, "10.1.1.1");
  EXPECT_EQ(+back.ipi, 30);
  EXPECT_EQ(+back.AutoincSsapQllc, 1);
  EXPECT_STREQ(back.patchid, "P001");
  EXPECT_EQ(+back.ipRedirect, 1);
  EXPECT_EQ(+back.irm, 500);
  EXPECT_EQ(+back.eix, 1);
  EXPECT_STREQ(back.rxp, "Low");
  EXPECT_EQ(+back.enaAutoLLC, 1);
  EXPECT_STREQ(back.dhd, "HOST1");
  EXPECT_STREQ(back.dtp, "High");
  EXPECT_STREQ(back.nvdbuport1, "2");
  EXPECT_STREQ(back.nvdbudestname1, "HOST2");
  // The smallest value that turns negative as a signed 16-bit number, which makes it the edge case
  // of the same conversion.
  EXPECT_EQ(+back.brp, 32768);
  EXPECT_EQ(+back.bat, 300u);
  EXPECT_STREQ(back.srp, "High");
  EXPECT_EQ(+back.hbw, 50);
}

/* The section names of an override file, in order. */
std::vector<std::string> Sections(const std::string &bytes) {
  std::vector<std::string> names;
  std::istringstream in(bytes);
  std::string line;
  // For "[Old]" the bracket is at index 4, so 3 characters are taken from index 1, giving Old.
  // Cutting at the bracket also drops the CR that getline leaves.
  while (std::getline(in, line))
    if (!line.empty() && line[0] == '[')
      names.push_back(line.substr(1, line.find(']') - 1));
  return names;
}

// Builds the expectation with OvrSectionName, so the tests check which tables are written and in
// what order, not how the sections are spelled.
std::vector<std::string> Names(std::initializer_list<OvrTable> tables) {
  std::vector<std::string> v;
  for (OvrTable t : tables) v.push_back(OvrSectionName(t));
  return v;
}

class OverrideTest : public WriteTest {
 protected:
  /* Stages one record in every table but FilterMacAddress and
   * ForwardMacAddress, which get count records. */
  static void StageTables(uint16_t macCount) {
    // Sections don't depend on records alone: TablesByRelease expects IpStaticRoute, for one,
    // although no record is staged for it here. The two MAC tables are the ones whose sections
    // come and go with macCount.
    TExcessBurstControl a{};
    PUTEXCESSBURSTCONTROL(1, &a);
    TIpRipControl b{};
    PUTIPRIPCONTROL(1, &b);
    TFrPvcInitState p = {"1", 16};
    PUTFRPVCINITSTATE(1, &p);
    TFilterMacAddress m[1] = {{"400000000001"}};
    // The arrays hold one element, so macCount must be 0 or 1; a larger count would reach past
    // their end. A count of 0 goes with a null pointer.
    PUTFILTERMACADDRESS(macCount, macCount ? m : nullptr);
    TForwardMacAddress f[1] = {};
    Set(f[0].FwdMac, "400000000002");
    PUTFORWARDMACADDRESS(macCount, macCount ? f : nullptr);
  }
};

TEST_F(OverrideTest, TablesByRelease) {
  using T = OvrTable;
  const auto common =
      Names({T::ExcessBurstControl, T::IpRipControl, T::IpStaticRoute,
             T::IpBridgingControl, T::IpxBridgingControl, T::FilterIpxSap,
             T::FilterIpxRip, T::BridgedLlc2Priority});
  const auto bridging =
      Names({T::Llc2Bridging, T::Llc2TarnManBridging, T::BpduControl});
  const auto ipx =
      Names({T::IpxStaticRoutes, T::IpxStaticSaps, T::IpxSapsControl,
             T::IpxNetworkNumber, T::IpSubnetMask});
  struct Case {
    int16_t type;
    uint16_t macs;
    std::vector<std::string> sections;
  };
  // Flattens the groups in the order given. That order matters, because the section list is
  // compared element by element.
  auto join = [](std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto &p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  // FilterMacAddress comes between the common and bridging groups, not at the end. A
  // ForwardMacAddress record is staged for type 74 too when macs is 1, but its section is expected
  // only for type 76.
  const Case cases[] = {
      {74, 0, join({common, bridging})},
      {74, 1, join({common, Names({T::FilterMacAddress}), bridging})},
      {75, 0, join({common, bridging, ipx})},
      {76, 0,
       join({common, bridging, ipx, Names({T::IpX25ARP, T::FrPvcInitState})})},
      {76, 1,
       join({common, Names({T::FilterMacAddress}), bridging, ipx,
             Names({T::ForwardMacAddress, T::IpX25ARP, T::FrPvcInitState})})},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.macs);
    // The old section must be gone afterwards, which shows that the file is replaced and not
    // extended.
    Store(kSysPath, "[Old]\r\n0000=1\r\n");
    // A save ends the staging, so the tables have to be staged again for each row.
    StageTables(c.macs);
    ASSERT_EQ(StageAndSave(RichUnit(c.type, "4.0.00")), 1);
    EXPECT_EQ(Sections(Bytes(kSysPath)), c.sections);
  }
}

TEST_F(OverrideTest, ReleaseThreeKeepsTheStoredOverrideFile) {
  Store(kSysPath, "[Old]\r\n0000=1\r\n");
  // Records are staged on purpose: even with something to write, release 3 must leave the override
  // file alone.
  StageTables(1);
  ASSERT_EQ(StageAndSave(RichUnit(73, "3.2.04")), 1);
  EXPECT_EQ(Bytes(kSysPath), "[Old]\r\n0000=1\r\n");
}

TEST_F(OverrideTest, OverrideFileOfThePathGiven) {
  // The override file follows the spelling of the path given, unit1.sys, while the lines inside
  // the configuration file still use the upper-case id.
  char lower[] = "C:\\UNITS\\unit1.cfg";
  StageTables(0);
  tunit u = RichUnit(76, "6.0.00");
  ASSERT_EQ(PUTUNIT(lower, &u), 1);
  ASSERT_EQ(SAVEUNIT(lower), 1);
  std::vector<std::string> names;
  for (const auto &e : std::filesystem::directory_iterator(Host("C:\\UNITS\\")))
    names.push_back(e.path().filename().string());
  // A directory iterator gives no particular order, so the names are sorted before the comparison.
  // The exact list also shows that no temporary file is left.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"unit1.cfg", "unit1.sys"}));
  EXPECT_NE(Bytes("C:\\UNITS\\unit1.cfg").find("CFG PID UNIT1 CID"),
            std::string::npos);
}

/* A failing call of the system-call seam: the nth call from now fails. */
int g_failAt = 0;

TEST_F(OverrideTest, FailedWritesLeaveBothStoredFiles) {
  const std::string cfg = "stored unit\r\n", sys = "[Old]\r\n0000=1\r\n";
  struct Case {
    const char *what;
    // A plain function pointer takes only lambdas without captures, which is why the countdown is
    // kept in a global.
    void (*arm)();
  } cases[] = {
      {"every write fails",
       [] {
         // This one has no countdown: writes go on failing until KolvSyscallsReset. It sets errno
         // and returns -1, as the real call does on a full disk.
         KolvSyscallTable()->write = [](int, const void *, size_t) -> ssize_t {
           errno = ENOSPC;
           return -1;
         };
       }},
      {"the override file's rename fails",
       [] {
         g_failAt = 1;
         KolvSyscallTable()->rename = [](const char *from, const char *to) {
           if (--g_failAt == 0) {
             errno = EIO;
             return -1;
           }
           return ::rename(from, to);
         };
       }},
      {"the configuration file's rename fails",
       [] {
         // The first rename lowers the counter to 1 and goes through; the second lowers it to 0
         // and fails. The override file is therefore already in place when the configuration
         // file's rename fails. Later renames take the counter below 0 and succeed, so the old
         // file can still be put back.
         g_failAt = 2;
         KolvSyscallTable()->rename = [](const char *from, const char *to) {
           if (--g_failAt == 0) {
             errno = EIO;
             return -1;
           }
           return ::rename(from, to);
         };
       }},
      {"fsync fails",
       [] {
         // The data has been written, but not confirmed on disk, and the save must still count as
         // failed.
         KolvSyscallTable()->fsync = [](int) {
           errno = EIO;
           return -1;
         };
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Store(kPath, cfg);
    Store(kSysPath, sys);
    StageTables(1);
    tunit u = RichUnit(76, "6.0.00");
    ASSERT_EQ(PUTUNIT(kPath, &u), 1);
    // Armed only after both stored files and the staging are ready, so the countdown starts with
    // the save's own calls.
    c.arm();
    EXPECT_EQ(SAVEUNIT(kPath), 0);
    // Has to come before the next row, whose Store and staging need working system calls.
    KolvSyscallsReset();
    EXPECT_EQ(Staging().Unit(), nullptr);
    EXPECT_EQ(Bytes(kPath), cfg);
    EXPECT_EQ(Bytes(kSysPath), sys);
    // Two entries are the two stored files, so neither a temporary nor a backup copy remains.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(Host("C:\\UNITS\\")),
                      std::filesystem::directory_iterator()),
        2);
  }
}

TEST_F(OverrideTest, FailedRenameRemovesAnOverrideFileThatWasNotThere) {
  StageTables(0);
  tunit u = RichUnit(76, "6.0.00");
  ASSERT_EQ(PUTUNIT(kPath, &u), 1);
  // With no earlier override file there is nothing to put back. The first rename creates UNIT1.sys
  // and the second fails, so undoing the save means deleting the new file.
  g_failAt = 2;
  KolvSyscallTable()->rename = [](const char *from, const char *to) {
    if (--g_failAt == 0) {
      errno = EIO;
      return -1;
    }
    return ::rename(from, to);
  };
  EXPECT_EQ(SAVEUNIT(kPath), 0);
  KolvSyscallsReset();
  EXPECT_FALSE(Exists(kPath));
  // A file left here would pair new override tables with a unit that was never saved.
  EXPECT_FALSE(Exists(kSysPath));
}

}  // namespace
