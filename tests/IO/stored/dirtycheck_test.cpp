/*
 * Tests of the dirty check: clean after staging again what was saved,
 * dirty after one change (unit-wide, PU destination, override table), the
 * release-3 rule, the stored files byte-identical after every check (a
 * leftover "temp_.sys" included), RetainCHK, and the checks that must
 * touch nothing (nothing staged, scratch paths that would be stored files,
 * writes that fail).
 */
#include "stored/dirtycheck.h"

#include <errno.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "IO/stored/storedtest.h"
#include "MORVELL.h"
#include "OVRREC.h"
#include "stage/staging.h"
#include "unix/syscalls.h"
#include "win/dosfile.h"

namespace {

using namespace storedtest;

constexpr int16_t kR3 = 73;
constexpr int16_t kR4 = 74;

/* A unit with one host SDLC port and one PU, and an override table. */
struct StagedUnit {
  tunit unit;
  std::unique_ptr<portarray> ports = std::make_unique<portarray>();
  std::unique_ptr<puarray> pus = std::make_unique<puarray>();
  TIpStaticRoute route;

  explicit StagedUnit(int16_t producttype)
      : unit(SampleUnit(producttype, "4.1.00")) {
    memset(ports.get(), 0, sizeof *ports);
    memset(pus.get(), 0, sizeof *pus);
    tport &p = ports->parray[0];
    p.portid = 1;
    Set(p.porttype, "HSDLC");
    Set(p.pss, "Enabled");
    tpu &pu = pus->puarry[0];
    pu.puid = 0xC1;
    Set(pu.css, "Enabled");
    Set(pu.xid, "05D00002");
    Set(pu.destname, "HOST1");
    memset(&route, 0, sizeof route);
    Set(route.Port, "1");
    Set(route.IpAddr, "10.2.0.0");
    Set(route.NextHop, "10.1.1.254");
  }

  /* Stages the records (fresh copies, as a caller that read them). */
  void Stage() const {
    tunit u = unit;
    ASSERT_EQ(PUTUNIT(kPath, &u), 1);
    portarray p = *ports;
    ASSERT_EQ(PUTPORT(kPath, 1, &p), 1);
    auto pu = std::make_unique<puarray>(*pus);
    ASSERT_EQ(PUTPU(kPath, 1, 1, pu.get()), 1);
    TIpStaticRoute r = route;
    PUTIPSTATICROUTE(1, &r);
  }
};

class DirtyTest : public StoredTest {
 protected:
  void SetUp() override {
    StoredTest::SetUp();
    THostDestRec d;
    for (const char *name : {"HOST1", "HOST2"}) {
      memset(&d, 0, sizeof d);
      Set(d.DestinationName, name);
      Set(d.MACAddress, name[4] == '1' ? "400000000AAA" : "400000000BBB");
      d.SAP = 8;
      ASSERT_NE(DESTADDENTRY(d), 0);
    }
    ASSERT_NE(DESTSAVEENTRIES(), 0);
  }

  /* Saves the unit as the stored files and keeps their bytes. */
  void SaveStored(const StagedUnit &s) {
    s.Stage();
    ASSERT_EQ(SAVEUNIT(kPath), 1);
    cfg_ = Bytes(kPath);
    sys_ = Bytes(kSysPath);
    sysExisted_ = Exists(kSysPath);
  }
  /* Both stored files as they were saved. */
  void ExpectStoredUnchanged() {
    EXPECT_EQ(Bytes(kPath), cfg_);
    EXPECT_EQ(Exists(kSysPath), sysExisted_);
    EXPECT_EQ(Bytes(kSysPath), sys_);
  }

  std::string cfg_, sys_;
  bool sysExisted_ = false;
};

TEST_F(DirtyTest, NothingStagedIsDirtyAndTouchesNoFile) {
  Store(kPath, "REM ConfigVer: 1.002\r\n");
  EXPECT_EQ(ISDIRTY(kPath, kR4), 1);
  EXPECT_FALSE(Exists(kCheckPath));
  EXPECT_FALSE(Exists(kCheckSysPath));
  EXPECT_EQ(Bytes(kPath), "REM ConfigVer: 1.002\r\n");
}

TEST_F(DirtyTest, CleanAfterStagingWhatWasSaved) {
  StagedUnit s(kR4);
  SaveStored(s);
  ASSERT_TRUE(sysExisted_);
  ASSERT_NE(cfg_.find("HOST1"), std::string::npos);
  s.Stage();
  EXPECT_EQ(ISDIRTY(kPath, kR4), 0);
  EXPECT_EQ(Staging().Root(), nullptr);
  ExpectStoredUnchanged();
  // RetainCHK defaults to 1: the scratch files stay, holding the staged
  // unit's files.
  EXPECT_EQ(Bytes(kCheckPath), cfg_);
  EXPECT_EQ(Bytes(kCheckSysPath), sys_);
  EXPECT_FALSE(Exists(kTempSysPath));
}

/* Reads the unit file back with the readers, as a caller that edits it
 * does, and stages what they gave; edit, when given, changes the first
 * PU of the first port with PUs before it is staged. */
void StageWhatWasRead(char *path, void (*edit)(tpu &) = nullptr) {
  tunit u;
  memset(&u, 0, sizeof u);
  ASSERT_EQ(GETUNIT(path, &u), 1);
  auto ports = std::make_unique<portarray>();
  memset(ports.get(), 0, sizeof *ports);
  uint8_t count = GETPORTCOUNT(path);
  ASSERT_GT(count, 0);
  ASSERT_EQ(GETPORT(path, ports.get()), 1);
  uint16_t routeCount = GETIPSTATICROUTECOUNT(path);
  auto routes = std::make_unique<TIpStaticRoute[]>(routeCount + 1u);
  GETIPSTATICROUTE(path, routes.get());

  ASSERT_EQ(PUTUNIT(path, &u), 1);
  ASSERT_EQ(PUTPORT(path, count, ports.get()), 1);
  bool edited = false;
  for (uint8_t i = 0; i < count; ++i) {
    uint8_t id = ports->parray[i].portid;
    if (id == 0) continue;  // the LAN port takes no PUs here
    uint8_t pus = GETPUCOUNT(path, id);
    if (pus == 0) continue;
    auto array = std::make_unique<puarray>();
    memset(array.get(), 0, sizeof *array);
    ASSERT_EQ(GETPU(path, id, array.get()), 1);
    if (edit && !edited) {
      edit(array->puarry[0]);
      edited = true;
    }
    ASSERT_EQ(PUTPU(path, id, pus, array.get()), 1);
  }
  if (edit) {
    ASSERT_TRUE(edited);
  }
  PUTIPSTATICROUTE(routeCount, routes.get());
}

TEST_F(DirtyTest, CleanAfterStagingWhatTheReadersGave) {
  // The first save writes the records as put; what the readers give of
  // it (their defaults filled in) is saved once, and from then on a unit
  // read and staged again is clean.
  StagedUnit s(kR4);
  SaveStored(s);
  StageWhatWasRead(kPath);
  ASSERT_EQ(SAVEUNIT(kPath), 1);
  cfg_ = Bytes(kPath);
  sys_ = Bytes(kSysPath);
  StageWhatWasRead(kPath);
  EXPECT_EQ(ISDIRTY(kPath, kR4), 0);
  ExpectStoredUnchanged();
  // One changed PU destination of what was read is a change.
  StageWhatWasRead(kPath, [](tpu &pu) { Set(pu.destname, "HOST2"); });
  EXPECT_EQ(ISDIRTY(kPath, kR4), 1);
  ExpectStoredUnchanged();
}

TEST_F(DirtyTest, ExampleUnitSavedOnceIsCleanWhenReadAndStagedAgain) {
  std::ifstream in(std::string(EXAMPLES_DIR) + "/UNIT1.CFG", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  ASSERT_FALSE(text.str().empty());
  Store(kPath, text.str());
  StageWhatWasRead(kPath);
  ASSERT_EQ(SAVEUNIT(kPath), 1);
  cfg_ = Bytes(kPath);
  StageWhatWasRead(kPath);
  EXPECT_EQ(ISDIRTY(kPath, 73), 0);
  EXPECT_EQ(Bytes(kPath), cfg_);
}

struct ChangeCase {
  const char *name;
  void (*change)(StagedUnit &);
};

const ChangeCase kChanges[] = {
    {"unit-wide", [](StagedUnit &s) { s.unit.spl = 16; }},
    {"PU destination",
     [](StagedUnit &s) { Set(s.pus->puarry[0].destname, "HOST2"); }},
    {"override table", [](StagedUnit &s) { Set(s.route.NextHop, "10.1.1.1"); }},
};

TEST_F(DirtyTest, DirtyAfterOneChange) {
  for (const ChangeCase &c : kChanges) {
    SCOPED_TRACE(c.name);
    StagedUnit s(kR4);
    SaveStored(s);
    c.change(s);
    s.Stage();
    EXPECT_EQ(ISDIRTY(kPath, kR4), 1);
    EXPECT_EQ(Staging().Root(), nullptr);
    ExpectStoredUnchanged();
  }
}

TEST_F(DirtyTest, ReleaseThreeComparesOnlyTheConfigurationFile) {
  StagedUnit s(kR3);
  SaveStored(s);
  ASSERT_FALSE(sysExisted_);
  // An override file of any content beside a release-3 unit counts for
  // nothing, and stays as it is.
  Store(kSysPath, "[IpStaticRoute]\r\n0000=junk\r\n");
  sys_ = Bytes(kSysPath);
  sysExisted_ = true;
  s.Stage();
  EXPECT_EQ(ISDIRTY(kPath, kR3), 0);
  ExpectStoredUnchanged();
  EXPECT_FALSE(Exists(kCheckSysPath));
  // The release test is the caller's product type.
  s.Stage();
  EXPECT_EQ(ISDIRTY(kPath, kR4), 1);
  ExpectStoredUnchanged();
}

TEST_F(DirtyTest, MissingStoredOverrideFileIsDirty) {
  StagedUnit s(kR4);
  SaveStored(s);
  ASSERT_EQ(DosRemove(kSysPath), 1);
  sysExisted_ = false;
  sys_.clear();
  s.Stage();
  EXPECT_EQ(ISDIRTY(kPath, kR4), 1);
  ExpectStoredUnchanged();
}

TEST_F(DirtyTest, LeftoverTempSysIsLeftAndLosesNothing) {
  StagedUnit s(kR4);
  SaveStored(s);
  Store(kTempSysPath, "[Other]\r\n0000=left over\r\n");
  s.Stage();
  EXPECT_EQ(ISDIRTY(kPath, kR4), 0);
  ExpectStoredUnchanged();
  EXPECT_EQ(Bytes(kTempSysPath), "[Other]\r\n0000=left over\r\n");
}

TEST_F(DirtyTest, StaleChkSysNeverStandsInForTheStagedOne) {
  // A release-3 unit writes no override file; compared as release 4, the
  // stored one must meet a chk_.sys of this check, not one left before.
  StagedUnit s(kR3);
  SaveStored(s);
  Store(kSysPath, "[IpStaticRoute]\r\n");
  Store(kCheckSysPath, "[IpStaticRoute]\r\n");
  sys_ = Bytes(kSysPath);
  sysExisted_ = true;
  s.Stage();
  EXPECT_EQ(ISDIRTY(kPath, kR4), 1);
  ExpectStoredUnchanged();
  EXPECT_FALSE(Exists(kCheckSysPath));
}

TEST_F(DirtyTest, RetainChkZeroRemovesTheScratchFiles) {
  SetSetting("Marsel", "RetainCHK", "0");
  StagedUnit s(kR4);
  SaveStored(s);
  for (int change = 0; change < 2; ++change) {
    SCOPED_TRACE(change);
    if (change) s.unit.spl = 99;
    s.Stage();
    EXPECT_EQ(ISDIRTY(kPath, kR4), change);
    EXPECT_FALSE(Exists(kCheckPath));
    EXPECT_FALSE(Exists(kCheckSysPath));
    ExpectStoredUnchanged();
  }
  SetSetting("Marsel", "RetainCHK", "2");
  s.Stage();
  EXPECT_EQ(ISDIRTY(kPath, kR4), 1);
  EXPECT_TRUE(Exists(kCheckPath));
}

TEST_F(DirtyTest, ScratchPathsThatWouldBeStoredFilesAreRefused) {
  struct Case {
    char *path;
    const char *sys;
  };
  static char chkExt[] = "C:\\TARNMAN\\WORK\\UNIT1.CHK";
  static char chkName[] = "C:\\TARNMAN\\WORK\\CHK_.CFG";
  const Case cases[] = {{chkExt, "C:\\TARNMAN\\WORK\\UNIT1.sys"},
                        {chkName, "C:\\TARNMAN\\WORK\\CHK_.sys"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path);
    Store(c.path, "REM ConfigVer: 1.002\r\nstored\r\n");
    Store(c.sys, "[IpStaticRoute]\r\n0000=stored\r\n");
    StagedUnit s(kR4);
    s.Stage();
    EXPECT_EQ(ISDIRTY(c.path, kR4), 1);
    EXPECT_EQ(Staging().Root(), nullptr);
    EXPECT_EQ(Bytes(c.path), "REM ConfigVer: 1.002\r\nstored\r\n");
    EXPECT_EQ(Bytes(c.sys), "[IpStaticRoute]\r\n0000=stored\r\n");
  }
  DirtyScratch scratch;
  EXPECT_FALSE(FormDirtyScratch(nullptr, scratch));
  EXPECT_FALSE(FormDirtyScratch("C:\\TARNMAN\\WORK\\.cfg", scratch));
  EXPECT_FALSE(FormDirtyScratch(
      ("C:\\" + std::string(300, 'D') + "\\U.CFG").c_str(), scratch));
  ASSERT_TRUE(FormDirtyScratch("C:\\W\\UNIT1.CFG", scratch));
  EXPECT_EQ(scratch.check, "C:\\W\\UNIT1.chk");
  EXPECT_EQ(scratch.checkSys, "C:\\W\\chk_.sys");
  EXPECT_EQ(scratch.tempSys, "C:\\W\\temp_.sys");
  EXPECT_EQ(scratch.storedSys, "C:\\W\\UNIT1.sys");
}

int FailRename(const char *, const char *) {
  errno = EIO;
  return -1;
}

TEST_F(DirtyTest, ScratchFileThatCannotBeWrittenMakesTheUnitDirty) {
  StagedUnit s(kR4);
  SaveStored(s);
  s.Stage();
  KolvSyscallTable()->rename = FailRename;
  EXPECT_EQ(ISDIRTY(kPath, kR4), 1);
  KolvSyscallsReset();
  EXPECT_EQ(Staging().Root(), nullptr);
  ExpectStoredUnchanged();
  EXPECT_FALSE(Exists(kCheckPath));
}

}  // namespace
