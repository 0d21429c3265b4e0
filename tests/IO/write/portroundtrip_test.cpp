/*
 * Round trips of the port lines: ports as the reader gives them, edited,
 * staged and saved, read back by GETPORT give the records put, but for
 * the normalisations of the staging and the file (named in each case);
 * and a second cycle of what was read gives the same bytes.
 */
#include <gtest/gtest.h>
#include <string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "IO/write/porttest.h"

namespace {

using namespace porttest;

struct Port0 {
  uint8_t portid;
  const char *type;
};

/* Byte ranges where two port records differ ("offset+length"). */
std::string Differences(const tport &a, const tport &b) {
  const unsigned char *x = reinterpret_cast<const unsigned char *>(&a);
  const unsigned char *y = reinterpret_cast<const unsigned char *>(&b);
  std::string out;
  for (size_t i = 0; i < sizeof(tport);) {
    if (x[i] == y[i]) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < sizeof(tport) && x[j] != y[j]) ++j;
    out += " " + std::to_string(i) + "+" + std::to_string(j - i);
    i = j;
  }
  return out;
}

class PortRoundTrip : public PortWriteTest {
 protected:
  /* The ports a reader gives for one bare line per port: the defaults. */
  std::unique_ptr<portarray> Defaults(int16_t producttype,
                                      const std::vector<Port0> &ports) {
    std::vector<std::string> lines = {
        "REM ConfigVer: 1.002",
        "REM ProductType: " + std::to_string(producttype),
        "REM CodeVersion: None"};
    for (const Port0 &p : ports) {
      char name[8];
      port_num_to_str(p.portid, name);
      lines.push_back(std::string("CFG POR ") + name + " TYP " + p.type);
    }
    std::string path = WriteLines("defaults.cfg", lines);
    auto array = std::make_unique<portarray>();
    memset(array.get(), 0, sizeof *array);
    tunit u;
    EXPECT_EQ(GETUNIT(path.data(), &u), 1);
    EXPECT_EQ(GETPORT(path.data(), array.get()), 1);
    return array;
  }

  /* Stages the unit and the ports, saves, reads the ports back. */
  std::unique_ptr<portarray> Cycle(int16_t producttype, portarray ports,
                                   uint8_t count, std::string *bytes) {
    tunit u;
    memset(&u, 0, sizeof u);
    u.producttype = producttype;
    Set(u.codeversion, "None");
    EXPECT_EQ(PUTUNIT(kPath, &u), 1);
    EXPECT_EQ(PUTPORT(kPath, count, &ports), 1);
    EXPECT_EQ(SAVEUNIT(kPath), 1);
    if (bytes) *bytes = Bytes(kPath);
    auto back = std::make_unique<portarray>();
    memset(back.get(), 0, sizeof *back);
    tunit r;
    EXPECT_EQ(GETUNIT(kPath, &r), 1);
    EXPECT_EQ(GETPORTCOUNT(kPath), count);
    EXPECT_EQ(GETPORT(kPath, back.get()), 1);
    return back;
  }

  /* put -> save -> read gives want; a second cycle the same bytes. */
  void Check(int16_t producttype, const std::vector<Port0> &layout,
             const std::function<void(tport &)> &edit,
             const std::function<void(tport &)> &normalise) {
    auto put = Defaults(producttype, layout);
    uint8_t n = static_cast<uint8_t>(layout.size());
    for (uint8_t i = 0; i < n; ++i) edit(put->parray[i]);
    std::string first, second;
    auto back = Cycle(producttype, *put, n, &first);
    for (uint8_t i = 0; i < n; ++i) {
      tport want = put->parray[i];
      normalise(want);
      EXPECT_EQ(memcmp(&want, &back->parray[i], sizeof want), 0)
          << "port " << int(want.portid) << " " << want.porttype
          << " differs at" << Differences(want, back->parray[i]);
    }
    auto again = Cycle(producttype, *back, n, &second);
    EXPECT_EQ(first, second);
    EXPECT_EQ(memcmp(again.get(), back.get(), sizeof(portarray)), 0);
  }
};

/* A text set as the reader sets it: the bytes after the terminator are
 * left as they were. */
template <size_t N>
void Put(char (&field)[N], const char *text) {
  CopyText(field, N, text);
}

/* Values, other than the defaults, in the members that the lines of each
 * protocol carry on a TESK unit from release 6 on. */
void EditPort(tport &p) {
  std::string type = p.porttype;
  Put(p.pss, p.portid % 2 ? "Enabled" : "Disabled");
  p.cts = 1;
  p.rts = 1;
  p.dcd = 1;
  Put(p.rcl, "Yes");
  if (type == "TKR" || type == "ENC") {
    Put(p.linenau, "LANNAU");
    Put(p.localmac, "400000000001");
    Put(p.burnedmac, "10005A000001");
    p.lsp = 7;
    Put(p.bct, "S");
    p.rn = 0x3A;
    p.bn = 2;
    p.t1 = 5;
    p.t2 = 2;
    p.tti = 40;
    p.rws = 3;
    p.tws = 4;
    Put(p.n2, "9");
    Put(p.ipa, "10.1.2.1");
    Put(p.nmk, "255.255.255.0");
    Put(p.dfg, "10.1.2.254");
    Put(p.df2, "10.1.2.253");
    if (type == "ENC") Put(p.eff, "Ethernet-2");
    p.fst = 1;
    p.ird = 40;
    p.EnaSAPFreqCtl = 1;
    p.SAPFwdInterval = 30;
    p.SAPFilterInterval = 60;
    p.rut = 61;
    p.sat = 181;
    Put(p.ixf, "IPX");
    p.rsm = 1;
  } else if (type == "XFR" || type == "DBU") {
    Put(p.vma, "400000000010");
    p.vrn = 0x2B;
    p.vbn = 3;
    Put(p.spe, "128.0");
    Put(p.lmp, "LMI");
    p.lpt = 9;
    p.fsp = 4;
    Put(p.ipa, "10.9.0.1");
    Put(p.nmk, "255.255.0.0");
    Put(p.dfg, "10.9.0.254");
    if (type == "XFR") {
      p.cbs = 256;
      p.ebs = 64;
    }
    Put(p.sbp, "GANTU");
    p.ifr = 1;
    p.sst = 3;
    p.pxa = 1;
    p.frt = 1;
    p.EnaRIPFreqCtl = 1;
    p.RIPFwdInterval = 30;
    p.RIPFilterInterval = 90;
    Put(p.ip2, type == "XFR" ? "10.9.1.1" : "");
    Put(p.nm2, type == "XFR" ? "255.255.255.0" : "");
    Put(p.lff, "IEEE");
    p.mfs = 1;
    Put(p.rtu, "Spanning");
    Put(p.arp, "InARP");
    if (type == "DBU") {
      Put(p.dct, "V25");
      Put(p.pv[1].pvport, "5");
      p.pv[1].pvdlci = 100;
      Put(p.pv[8].pvport, "WAN1");
      p.pv[8].pvdlci = 40000;
      Put(p.dpt, "2");
      Put(p.dlp, "WAN2");
      p.dit = 90;
      p.dst = 30;
      Put(p.mis, "ATZ");
      Put(p.mds, "ATDT5551234");
      Put(p.mhs, "ATH");
      p.dti = 120;
      p.tcu = 0;
      Put(p.dcontype, "Answer");
    }
  } else if (type == "XDTE" || type == "XDCE") {
    Put(p.DTEAddr, "31100001");
    p.LWS = 5;
    p.t1 = 4;
    Put(p.n2, "5");
    Put(p.spe, "19.2");
    p.rws = p.tws = 3;
    Put(p.RPS, "256");
    Put(p.TPS, "512");
    p.LTC = 2;
    p.HTC = 40000;
    p.nps = 0;
    Put(p.ipa, "10.3.0.1");
    Put(p.xfu, "ALL");
  } else if (type == "TSDLC" || type == "HSDLC") {
    Put(p.car, "Switched");
    Put(p.spe, "19.2");
    Put(p.nrz, "Yes");
    if (type == "TSDLC") {
      Put(p.pau, "0.50");
      Put(p.st1, "3");
      Put(p.slo, "10");
      Put(p.n2, "7");
      p.mfs = 1;
    }
  } else if (type == "TBSC" || type == "HBSC" || type == "PRJE") {
    Put(p.car, "Switched");
    Put(p.spe, "9.6");
    if (type != "HBSC") {
      p.RTO = 9;
      Put(p.n2, "4");
    }
    if (type == "TBSC") {
      Put(p.pau, "0.25");
      Put(p.slo, "50");
      Put(p.tht, "12");
    }
    if (type != "PRJE") p.ibs = 0;
  } else if (type == "TASC" || type == "HASC") {
    Put(p.car, "Switched");
    Put(p.spe, "19200");
    Put(p.phy, "232");
    Put(p.par, "Even");
    Put(p.dat, "7");
    Put(p.sto, "2");
    p.idl = 10;
    p.tfg = 20;
    p.rfc = 30;
    p.esf = 1;
    p.aof = 2;
    p.rtc = 0x1B;
    p.ort = 0;
    Put(p.prt, "2265");
  }
}

/* What the staging and the lines change on a TESK unit from release 6
 * on: an empty clocking is staged "External" (and written on the lines
 * that carry CLO); a frame-relay port of a
 * unit without bridging is written with the line speed's whole part as
 * CBS and no EBS. */
void NormaliseTesk(tport &p) {
  std::string type = p.porttype;
  bool carriesClo =
      type != "TKR" && type != "ENC" && type != "TASC" && type != "HASC";
  if (carriesClo && p.clo[0] == '\0') Put(p.clo, "External");
  if (type == "XFR") {
    p.cbs = static_cast<uint16_t>(Atoi16(p.spe));
    p.ebs = 0;
  }
}

TEST_F(PortRoundTrip, EveryProtocolOfTesk4Release6) {
  Check(kTesk4R6,
        {{0, "TKR"},
         {1, "XFR"},
         {2, "TASC"},
         {3, "XDCE"},
         {4, "DBU"},
         {5, "TSDLC"},
         {6, "HSDLC"},
         {7, "TBSC"},
         {8, "PRJE"},
         {10, "HBSC"},
         {11, "HASC"}},
        EditPort, NormaliseTesk);
}

template <size_t N>
void Restore(char (&field)[N], const char (&from)[N]) {
  memcpy(field, from, N);
}

/* The members that only TESK units' lines carry take the defaults
 * (MFS of an SDLC port is its own). */
void TeskOnly(tport &p, const tport &d) {
  p.fst = d.fst, p.frt = d.frt, p.ird = d.ird, p.rsm = d.rsm;
  p.EnaSAPFreqCtl = d.EnaSAPFreqCtl, p.EnaRIPFreqCtl = d.EnaRIPFreqCtl;
  p.SAPFwdInterval = d.SAPFwdInterval;
  p.SAPFilterInterval = d.SAPFilterInterval;
  p.RIPFwdInterval = d.RIPFwdInterval;
  p.RIPFilterInterval = d.RIPFilterInterval;
  p.rut = d.rut, p.rat = d.rat, p.sut = d.sut, p.sat = d.sat;
  p.cbs = d.cbs, p.ebs = d.ebs, p.ifr = d.ifr, p.pnr = d.pnr;
  p.sst = d.sst, p.pxa = d.pxa;
  if (strcmp(p.porttype, "TSDLC") != 0) p.mfs = d.mfs;  // SDLC's own MFS
  Restore(p.ixf, d.ixf), Restore(p.sbp, d.sbp), Restore(p.ip2, d.ip2);
  Restore(p.nm2, d.nm2), Restore(p.lff, d.lff), Restore(p.rtu, d.rtu);
  Restore(p.arp, d.arp), Restore(p.bpt, d.bpt);
}

/* Release 1: the SDLC and bisync lines carry the literal PSS I, so those
 * ports read back "Enabled"; the LAN port takes the unit's IP lines and
 * keeps no state, LSP, ring, DF2 or IPX settings of its own; the bisync
 * line carries no timers. */
TEST_F(PortRoundTrip, Release1TerminalUnit) {
  const std::vector<Port0> layout = {{0, "TKR"}, {5, "TSDLC"}, {7, "TBSC"}};
  auto defaults = Defaults(kTermR1, layout);
  Check(
      kTermR1, layout,
      [](tport &p) {
        EditPort(p);
        if (strcmp(p.porttype, "TBSC") == 0) p.ibs = 1;
      },
      [&](tport &p) {
        size_t i = p.portid == 0 ? 0 : p.portid == 5 ? 1 : 2;
        const tport &d = defaults->parray[i];
        TeskOnly(p, d);
        if (strcmp(p.porttype, "TKR") == 0) {
          Restore(p.pss, d.pss);
          Restore(p.df2, d.df2);
          p.lsp = d.lsp;
          p.rn = d.rn;
          p.bn = d.bn;
        } else {
          Put(p.pss, "Enabled");
          if (p.clo[0] == '\0') Put(p.clo, "External");
        }
        if (strcmp(p.porttype, "TBSC") == 0) {
          Restore(p.n2, d.n2);
          Restore(p.slo, d.slo);
          p.RTO = d.RTO;
        }
      });
}

/* A base unit of release 4: no TESK lines, so the IPX and frame-relay
 * extras keep the reader's defaults; an ethernet port has no ring
 * settings; an X.25 port's IP address stands only in a remark, which
 * the port reader does not read. */
TEST_F(PortRoundTrip, BaseRelease4) {
  const std::vector<Port0> layout = {{0, "ENC"}, {1, "XFR"}, {2, "XDTE"}};
  auto defaults = Defaults(kBaseR4, layout);
  auto normalise = [&](tport &p) {
    const tport &d = defaults->parray[p.portid];
    TeskOnly(p, d);
    if (strcmp(p.porttype, "ENC") == 0) {
      p.lsp = d.lsp;
      Restore(p.bct, d.bct);
      p.rn = d.rn;
      p.bn = d.bn;
    } else if (p.clo[0] == '\0') {
      Put(p.clo, "External");
    }
    if (strcmp(p.porttype, "XDTE") == 0) Restore(p.ipa, d.ipa);
  };
  Check(
      kBaseR4, layout,
      [&](tport &p) {
        EditPort(p);
        normalise(p);  // put only what these lines carry
      },
      normalise);
}

}  // namespace
