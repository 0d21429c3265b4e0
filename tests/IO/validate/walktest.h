/*
 * This header defines what the tests of the unit walk share: a unit that
 * validates with 1 (a token-ring LAN, an SDLC line 1 with one PU mapped
 * to the LAN, a dial-backup port 2 and a frame-relay port 3, release 6),
 * and a map entry from the LAN to port 3, built as the caller's
 * records, which a test spoils in one place and then stages through the
 * exports and validates; and the release description of its code version.
 */
#ifndef TESTS_IO_VALIDATE_WALKTEST_H
#define TESTS_IO_VALIDATE_WALKTEST_H

#include <gtest/gtest.h>
#include <string.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "IO/validate/validtest.h"
#include "OVRREC.h"
#include "PELLAML.h"
#include "QVUTILL.h"
#include "names/names.h"

namespace walktest {

using validtest::Set;

/* Product types of the product table. */
constexpr int16_t kBaseR1 = 20;
constexpr int16_t kTeskR1 = 26;
constexpr int16_t kTeskR4 = 44;
constexpr int16_t kBaseR5 = 75;
constexpr int16_t kBaseR6 = 76;
constexpr int16_t kTesk4R6 = 46;
constexpr int16_t kTesk4R7 = 47;
constexpr int16_t kVeltR6 = 56;
constexpr int16_t kBuroR4 = 64;

inline char kOtherPath[] = "C:\\TARNMAN\\WORK\\UNIT2.CFG";

/* The token-ring LAN port. */
inline tport LanPort() {
  tport p;
  memset(&p, 0, sizeof p);
  p.portid = 0;
  Set(p.porttype, "TKR");
  Set(p.pss, "Enabled");
  Set(p.spe, "");
  p.t1 = 1;
  p.t2 = 1;
  p.tti = 10;
  p.rws = 7;
  p.tws = 7;
  Set(p.n2, "3");
  p.rn = 1;
  p.bn = 1;
  p.slt = 1;
  return p;
}

/* A frame-relay (or, with type "DBU", dial-backup) port. */
inline tport FrameRelayPort(uint8_t id, const char *type = "XFR") {
  tport p;
  memset(&p, 0, sizeof p);
  p.portid = id;
  Set(p.porttype, type);
  Set(p.pss, "Enabled");
  Set(p.spe, "64.0");
  Set(p.lmp, "AnnexD");
  p.lpt = 10;
  p.fsp = 6;
  p.t1 = 3;
  p.t2 = 1;
  p.tti = 10;
  p.rws = 7;
  p.tws = 7;
  Set(p.n2, "3");
  p.vrn = 2;
  p.vbn = 1;
  p.dlw = 30;
  p.slw = 10;
  Set(p.sbp, "None");
  for (Pv &pv : p.pv) Set(pv.pvport, "0");
  return p;
}

/* An SDLC line. */
inline tport SdlcPort(uint8_t id) {
  tport p;
  memset(&p, 0, sizeof p);
  p.portid = id;
  Set(p.porttype, "TSDLC");
  Set(p.pss, "Enabled");
  Set(p.spe, "9.6");
  Set(p.car, "Constant");
  Set(p.nrz, "No");
  Set(p.pau, "0.20");
  Set(p.st1, "20");
  Set(p.slo, "10");
  Set(p.n2, "3");
  return p;
}

/* A PU with a host destination, mapped to the LAN. */
inline tpu Pu(uint8_t cu) {
  tpu u;
  memset(&u, 0, sizeof u);
  u.puid = cu;
  Set(u.css, "Enabled");
  Set(u.xid, "0");
  Set(u.cut, "T2.0");
  Set(u.destname, "HOST1");
  Set(u.altdestname, "None");
  Set(u.contype, "Answer");
  Set(u.mapport, "LAN");
  Set(u.ssapstr, "04");
  Set(u.tpr, "Default");
  Set(u.dbuport, "None");
  Set(u.dbudestname, "None");
  Set(u.altdbudestname, "None");
  Set(u.ica, "None");
  for (auto &model : u.devices) Set(model, "None");
  return u;
}

/* A map entry from the LAN to frame-relay port 3, destination HOST1. */
inline MapEntry Map() {
  MapEntry e;
  memset(&e, 0, sizeof e);
  Set(e.srcxid, "0");
  Set(e.srcport, "LAN");
  Set(e.srcmac, "400000000002");
  e.srcssap = 4;
  e.srcdsap = 4;
  Set(e.destxid, "0");
  Set(e.destport, "3");
  Set(e.destdlci, "20");
  Set(e.destname, "HOST1");
  Set(e.altdestname, "None");
  e.destssap = 4;
  Set(e.tpr, "Default");
  Set(e.slx, "No");
  Set(e.calldir, "<--");
  Set(e.dbuport, "None");
  Set(e.dbudestname, "None");
  Set(e.altdbudestname, "None");
  Set(e.ica, "None");
  return e;
}

/* The unit under test as the caller's records. */
class WalkTest : public validtest::ValidTest {
 public:
  void SetUp() override {
    ValidTest::SetUp();
    memset(&unit, 0, sizeof unit);
    unit.producttype = kBaseR6;
    Set(unit.codeversion, "V610");
    Set(unit.ssp, "9600");
    unit.crt = 2;
    unit.tpn = 1;
    Set(unit.nvdestname1, "None");
    Set(unit.nvdestname2, "None");
    Set(unit.nvdbuport1, "None");
    Set(unit.nvdbuport2, "None");
    Set(unit.mgrconnection, "LAN");
    ports = {LanPort(), SdlcPort(1), FrameRelayPort(2, "DBU"),
             FrameRelayPort(3)};
    pus[1] = {Pu(0xC1)};
    maps = {Map()};
    validtest::AddDest("HOST1", kNetTokenRing, "400000000001", 4);
    Image("[Protocols]\r\nTSDLC=1\r\n");
  }

  /* Writes image.ini of the unit's code version. */
  void Image(const std::string &text) {
    char rel[80];
    ASSERT_GT(GETPRODUCTRELEASEPATH(PRODTYPE2PRODMASK(unit.producttype), rel),
              0);
    std::string dir = home_ + "/drive_c/" + std::string(rel + 3);
    for (char &c : dir)
      if (c == '\\') c = '/';
    std::filesystem::create_directories(dir + unit.codeversion);
    std::ofstream(dir + unit.codeversion + "/image.ini") << text;
  }

  /* Stages the records through the exports, in the callers' order. */
  void Stage() {
    ASSERT_EQ(PUTUNIT(validtest::kPath, &unit), 1);
    auto pa = std::make_unique<portarray>();
    memset(pa.get(), 0, sizeof *pa);
    for (size_t i = 0; i < ports.size(); ++i) pa->parray[i] = ports[i];
    ASSERT_EQ(
        PUTPORT(validtest::kPath, static_cast<uint8_t>(ports.size()), pa.get()),
        1);
    for (auto &[portid, list] : pus) {
      auto pu = std::make_unique<puarray>();
      memset(pu.get(), 0, sizeof *pu);
      for (size_t i = 0; i < list.size(); ++i) pu->puarry[i] = list[i];
      ASSERT_EQ(PUTPU(validtest::kPath, portid,
                      static_cast<uint8_t>(list.size()), pu.get()),
                1);
    }
    auto ma = std::make_unique<maparray>();
    memset(ma.get(), 0, sizeof *ma);
    for (size_t i = 0; i < maps.size(); ++i) ma->mapary[i] = maps[i];
    PUTMAPENTRY(validtest::kPath, static_cast<uint8_t>(maps.size()), ma.get());
    if (!arp.empty())
      PUTIPX25ARP(static_cast<uint16_t>(arp.size()), arp.data());
  }

  /* Stages the unit and validates it under unitname. */
  int Validate(char *unitname = validtest::kPath) {
    Stage();
    return VALIDATEUNIT(unitname, diag_);
  }

  /* The staging has ended: a PUTPORT finds no unit. */
  bool StagingEnded() {
    auto pa = std::make_unique<portarray>();
    memset(pa.get(), 0, sizeof *pa);
    return PUTPORT(validtest::kPath, 0, pa.get()) == 0;
  }

  std::string Diag() const { return diag_; }
  char *DiagBuf() { return diag_; }

  tunit unit;
  std::vector<tport> ports;
  std::map<uint8_t, std::vector<tpu>> pus;
  std::vector<MapEntry> maps;
  std::vector<TIpX25ARP> arp;
};

/* One case of a table: how to spoil the unit, and what the validation
 * answers. */
struct Case {
  const char *name;
  void (*spoil)(WalkTest &);
  int result;
  const char *message;
};

}  // namespace walktest

#endif /* TESTS_IO_VALIDATE_WALKTEST_H */
