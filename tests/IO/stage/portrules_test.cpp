/*
 * Tests of the port and PU staging rules: what each port type stages,
 * defaults, the release-1 exceptions, the derived PRA, the first-word cut
 * in the caller's records, the staged port table, the caps, and the PU
 * rules (devices, NetView marks, map ports).
 */
#include "stage/portrules.h"

#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "IO/stage/stagetest.h"

namespace {

using namespace stagetest;

// Tests fill a caller's record, stage it and compare the staged port. The puts write into the
// records they are given, so a record used again holds the cut texts.
class PortRules : public StageTest {
 protected:
  /* Stages one port on a unit of that type; returns the staged port. */
  const TPortField &StageOne(int16_t producttype, const tport &port) {
    StageUnit(producttype);
    ports_->parray[0] = port;
    EXPECT_EQ(PUTPORT(kPath, 1, ports_.get()), 1);
    // Stands in when nothing was staged, so that a failure is reported without indexing an empty
    // list. Otherwise the result refers into the staged unit and must be read before another
    // staging replaces its ports.
    static TPortField none;
    return Staged().ports.empty() ? none : Staged().ports[0];
  }
};

// The staged text is the first word without the blanks around it. In the caller's record the
// leading blanks stay and the text ends after the word: " xfr second" becomes " xfr".
TEST_F(PortRules, FirstWordIsStagedAndCutInTheCallersRecord) {
  tport p = Port(2, " xfr second");
  Set(p.lmp, "  ANSI  T1");
  const TPortField &s = StageOne(kR4, p);
  EXPECT_STREQ(s.protocol, "xfr");
  EXPECT_STREQ(s.lmp, "ANSI");
  /* The caller's record: a terminator right after the word. */
  EXPECT_STREQ(ports_->parray[0].porttype, " xfr");
  EXPECT_STREQ(ports_->parray[0].lmp, "  ANSI");
  EXPECT_STREQ(s.portname, "2");
  EXPECT_EQ(Staging().portidx, 1);
  EXPECT_STREQ(Staging().porttbl[0].protocol, "xfr");
  EXPECT_STREQ(Staging().porttbl[0].portname, "2");
}

/* One case: a port type on a product, a field set in the record, and the
 * member staged from it. */
struct PortCase {
  // Printed when the case fails, as the cases share one assertion.
  const char *what;
  int16_t product;
  uint8_t portid;
  const char *type;
  // Changes the zero-based record of the case; as a plain function pointer it takes lambdas
  // without captures only.
  void (*fill)(tport &);
  // The member must be a character array, because the test reads it as a terminated text.
  size_t member; /* offset in PortSettings */
  const char *expected;
};

// The offset counts from PortSettings, so it must be added to the address of that part of a staged
// port and not to the port's own address.
#define MEMBER(m) offsetof(PortSettings, m)

// A case with an empty fill checks a default. A case that sets a field and expects an empty text
// checks that the type, port or release leaves the field out, so the value set must not be empty
// or the case would prove nothing.
const PortCase kPortCases[] = {
    {"ENC empty MAC", kR4, 0, "ENC", [](tport &) {}, MEMBER(localmac), "0"},
    {"TKR empty MAC", kR4, 0, "TKR", [](tport &) {}, MEMBER(localmac), ""},
    {"ENC IP unpadded", kR4, 0, "ENC",
     [](tport &p) { Set(p.ipa, "010.000.000.001 x"); }, MEMBER(ipa),
     "10.0.0.1"},
    {"TKR SLT text", kR4, 0, "TKR", [](tport &p) { p.slt = 1; },
     MEMBER(slt_str), "YES"},
    {"TKR SLT text off", kR4, 0, "TKR", [](tport &) {}, MEMBER(slt_str), "NO"},
    {"clocking default", kR4, 1, "TSDLC", [](tport &) {}, MEMBER(clocking),
     "External"},
    {"state default", kR4, 1, "TSDLC", [](tport &) {}, MEMBER(pss), "E"},
    {"state letter", kR4, 1, "TSDLC", [](tport &) {}, MEMBER(pss_str), "I"},
    {"state disabled", kR4, 1, "TSDLC",
     [](tport &p) { Set(p.pss, "Disabled"); }, MEMBER(pss_str), "O"},
    {"no state on release 1", kR1, 1, "TSDLC", [](tport &) {}, MEMBER(pss), ""},
    {"XFU default", kR4, 1, "TSDLC", [](tport &) {}, MEMBER(xfu), "EOM"},
    {"TSDLC pause", kR4, 1, "TSDLC", [](tport &) {}, MEMBER(pause), "0.20"},
    {"TSDLC nrzi", kR4, 1, "TSDLC", [](tport &) {}, MEMBER(nrzi), "No"},
    {"TSDLC st1", kR4, 1, "TSDLC", [](tport &) {}, MEMBER(st1), "20"},
    {"TSDLC slo", kR4, 1, "TSDLC", [](tport &) {}, MEMBER(slo), "600"},
    {"TSDLC n2", kR4, 1, "TSDLC", [](tport &) {}, MEMBER(n2), "3"},
    {"TSDLC carrier", kR4, 1, "TSDLC", [](tport &) {}, MEMBER(carrier),
     "Constant"},
    {"TSDLC MFS", kR4, 1, "TSDLC", [](tport &p) { p.mfs = 1; }, MEMBER(mfs_str),
     "Yes"},
    {"TSDLC MFS off", kR4, 1, "TSDLC", [](tport &) {}, MEMBER(mfs_str), "No"},
    {"HSDLC carrier", kR4, 1, "HSDLC", [](tport &) {}, MEMBER(carrier),
     "Constant"},
    {"TBSC carrier has no default", kR4, 1, "TBSC", [](tport &) {},
     MEMBER(carrier), ""},
    {"TBSC PRA derived on release 3", kR3, 1, "TBSC",
     [](tport &p) {
       // The pause gives 1 / 0.25 = 4, staged as "04". The record's own PRA is set too, to show
       // that the derived value replaces it.
       Set(p.pau, "0.25");
       Set(p.pra, "9 9");
     },
     MEMBER(pra), "04"},
    {"TBSC PRA kept on release 1", kR1, 1, "TBSC",
     [](tport &p) {
       // The same record on release 1: the pause is not used and the caller's PRA is staged, cut
       // to its first word "9".
       Set(p.pau, "0.25");
       Set(p.pra, "9 9");
     },
     MEMBER(pra), "9"},
    {"PRJE PRA from no pause", kR4, 1, "PRJE", [](tport &) {}, MEMBER(pra),
     "05"},
    {"HBSC session end", kR4, 1, "HBSC",
     [](tport &p) { Set(p.SessionTerm, "EOT ETX"); }, MEMBER(SessionTerm),
     "EOT"},
    {"XDTE empty RPS", kR4, 4, "XDTE", [](tport &p) { Set(p.TPS, "128"); },
     MEMBER(RPS), ""},
    {"XDTE TPS", kR4, 4, "XDTE", [](tport &p) { Set(p.TPS, "128"); },
     MEMBER(TPS), "128"},
    {"XDCE by its first four", kR4, 4, "XDCEX",
     [](tport &p) { Set(p.DTEAddr, "3110 x"); }, MEMBER(DTEAddr), "3110"},
    {"TASC carrier", kR4, 5, "TASC", [](tport &) {}, MEMBER(carrier),
     "Constant"},
    {"TASC print", kR4, 5, "TASC", [](tport &p) { Set(p.prt, "2265 x"); },
     MEMBER(prt), "2265"},
    {"XFR IP on release 4", kR4, 10, "XFR",
     [](tport &p) { Set(p.ipa, "001.002.003.004"); }, MEMBER(ipa), "1.2.3.4"},
    {"XFR no IP on release 1", kR1, 10, "XFR",
     [](tport &p) { Set(p.ipa, "1.2.3.4"); }, MEMBER(ipa), ""},
    {"XFR second IP", kR4, 10, "XFR", [](tport &p) { Set(p.ip2, "1.2.3.5"); },
     MEMBER(ip2), "1.2.3.5"},
    {"DBU no second IP", kR4, 7, "DBU", [](tport &p) { Set(p.ip2, "1.2.3.5"); },
     MEMBER(ip2), ""},
    {"DBU DPT None", kR4, 7, "DBU", [](tport &p) { Set(p.dpt, "none"); },
     MEMBER(dpt), ""},
    {"DBU DLP kept", kR4, 7, "DBU", [](tport &p) { Set(p.dlp, "WAN1"); },
     MEMBER(dlp), "WAN1"},
    {"DBU DPT on XFR not staged", kR4, 10, "XFR",
     [](tport &p) { Set(p.dpt, "WAN1"); }, MEMBER(dpt), ""},
    {"IFF on every type", kR4, 1, "TSDLC", [](tport &p) { Set(p.iff, "IEEE"); },
     MEMBER(iff), "IEEE"},
    {"dev on every type", kR4, 1, "TSDLC",
     [](tport &p) { Set(p.dev, "SERIAL"); }, MEMBER(dev), "SERIAL"},
    {"ISDN on port 11", kR4, 11, "XFR",
     [](tport &p) {
       // The device name is matched without regard to case, as the lower-case spelling shows.
       Set(p.dev, "isdn");
       Set(p.ist, "US5ESS");
     },
     MEMBER(ist), "US5ESS"},
    {"no ISDN on port 10", kR4, 10, "XFR",
     [](tport &p) {
       // The same settings on port 10 stage no switch type, so the port number decides as well as
       // the device.
       Set(p.dev, "ISDN");
       Set(p.ist, "US5ESS");
     },
     MEMBER(ist), ""},
    {"LMP not on LAN ports", kR4, 0, "TKR",
     [](tport &p) { Set(p.lmp, "ANSI"); }, MEMBER(lmp), ""},
};

TEST_F(PortRules, TableOfCases) {
  for (const PortCase &c : kPortCases) {
    // Drops what the case before left staged, so that a member cannot pass on an old value.
    DELBUFS();
    tport p = Port(c.portid, c.type);
    c.fill(p);
    const TPortField &s = StageOne(c.product, p);
    // Converting the reference gives the PortSettings part of the port, the base from which the
    // offsets in the table are counted.
    const PortSettings &settings = s;
    const char *member = reinterpret_cast<const char *>(&settings) + c.member;
    EXPECT_STREQ(member, c.expected) << c.what;
  }
}

// Numeric settings go by port type as the texts do: those of a token-ring port are copied, rws and
// tws under the names xrws and xtws, and the others stay 0.
TEST_F(PortRules, NumbersOfTheTypeAreCopied) {
  tport p = Port(0, "TKR");
  p.rws = 7;
  p.tws = 3;
  p.rn = 0x123;
  p.sut = 60;
  p.dti = 99; /* a dial-backup setting: not on a LAN port */
  const TPortField &s = StageOne(kR4, p);
  EXPECT_EQ(s.xrws, 7);
  EXPECT_EQ(s.xtws, 3);
  EXPECT_EQ(s.rn, 0x123);
  EXPECT_EQ(s.sut, 60);
  EXPECT_EQ(s.dti, 0);
}

// Slot 0 is filled but not staged, and the other slots keep their index. Slot i gets port i + 1
// and DLCI 16 + i, so slot 1 holds port "2" and slot 8 holds DLCI 24.
TEST_F(PortRules, DialBackupCircuitsFromSlotOne) {
  tport p = Port(7, "DBU");
  for (int i = 0; i < 9; ++i) {
    Set(p.pv[i].pvport, std::to_string(i + 1).c_str());
    p.pv[i].pvdlci = static_cast<uint16_t>(16 + i);
  }
  const TPortField &s = StageOne(kR4, p);
  EXPECT_STREQ(s.pv[0].pvport, "");
  EXPECT_EQ(+s.pv[0].pvdlci, 0);
  EXPECT_STREQ(s.pv[1].pvport, "2");
  EXPECT_EQ(+s.pv[8].pvdlci, 24);
}

// A second PUTPORT replaces the ports and does not add to them. It has fewer ports than the first
// on purpose, to show that rows left over in the port table are cleared.
TEST_F(PortRules, SecondPutPortRestartsThePortTable) {
  StageUnit(kR4);
  ports_->parray[0] = Port(0, "TKR");
  ports_->parray[1] = Port(1, "TSDLC");
  ports_->parray[2] = Port(10, "XFR");
  ASSERT_EQ(PUTPORT(kPath, 3, ports_.get()), 1);
  ports_->parray[0] = Port(2, "HSDLC");
  ASSERT_EQ(PUTPORT(kPath, 1, ports_.get()), 1);
  EXPECT_EQ(Staging().portidx, 1);
  EXPECT_EQ(Staging().porttbl[0].portid, 2);
  // Without the clearing this row would still hold port 1 and "TSDLC" from the first call.
  EXPECT_EQ(Staging().porttbl[1].portid, 0);
  EXPECT_STREQ(Staging().porttbl[1].protocol, "");
  ASSERT_EQ(Staged().ports.size(), 1u);
  EXPECT_STREQ(Staged().ports[0].protocol, "HSDLC");
}

// The count is cut before the records are read; both the staged unit and the port table must stop
// at the same 12.
TEST_F(PortRules, PortCountIsCappedAtTwelve) {
  StageUnit(kR4);
  ASSERT_EQ(PUTPORT(kPath, 200, ports_.get()), 1);
  EXPECT_EQ(Staged().ports.size(), 12u);
  EXPECT_EQ(Staging().portidx, 12);
}

struct PraCase {
  const char *pause, *pra;
};

TEST(DerivedPra, OneOverThePauseClamped) {
  // 0.001 gives 1000, which is held at 999 to fit three digits. For 1e-40 the quotient is far
  // beyond an int, so the limit has to be applied before any conversion to a whole number.
  const PraCase cases[] = {
      {"0.20", "05"},   {"0.3", "03"},        {"0.25", "04"},   {"0", "05"},
      {"abc", "05"},    {"-1", "05"},         {"2", "00"},      {"0.01", "100"},
      {"0.001", "999"}, {"0.0000001", "999"}, {"1e-40", "999"}, {"", "05"},
  };
  for (const PraCase &c : cases) {
    // Room for three digits and the terminator, the longest result. The filling shows that the
    // text is written even when the pause is unusable.
    char pra[4] = "xx";
    DerivePra(c.pause, pra, sizeof pra);
    EXPECT_STREQ(pra, c.pra) << c.pause;
  }
}

// The addresses do not simply count up from 40: slot 5 is C5 and slot 10 is 4A. The last slot is
// 31, and a slot past it gives an empty text, not a read beyond the table.
TEST(DeviceAddresses, SlotOrder) {
  EXPECT_STREQ(DeviceAddress(0), "40");
  EXPECT_STREQ(DeviceAddress(5), "C5");
  EXPECT_STREQ(DeviceAddress(10), "4A");
  EXPECT_STREQ(DeviceAddress(16), "50");
  EXPECT_STREQ(DeviceAddress(31), "5F");
  EXPECT_STREQ(DeviceAddress(32), "");
}

/* ---- PUs ------------------------------------------------------------------ */

class PuRules : public StageTest {
 protected:
  /* Stages one port of that type and number, then count PUs of pus_. */
  TPortField &StagePus(int16_t product, uint8_t portid, const char *type,
                       uint8_t count) {
    // The order matters: PUTUNIT starts the staging, PUTPORT adds the port, and PUTPU looks that
    // port up by its number. The caller must have filled pus_ first.
    StageUnit(product);
    ports_->parray[0] = Port(portid, type);
    EXPECT_EQ(PUTPORT(kPath, 1, ports_.get()), 1);
    EXPECT_EQ(PUTPU(kPath, portid, count, pus_.get()), 1);
    return Staged().ports[0];
  }
};

// Unset destination and backup names are staged as "None", and each text set is cut to its first
// word, in the caller's record too.
TEST_F(PuRules, SettingsDefaultsAndCut) {
  tpu &rec = pus_->puarry[0];
  rec = Pu(0xC1, "0170000A extra");
  Set(rec.cun, "NAU1 NAU2");
  Set(rec.ssapstr, "08");
  Set(rec.css, "Enabled");
  Set(rec.rma, "400000000001");
  Set(rec.dlci, "16");
  Set(rec.mapport, "WAN1 x");
  rec.ssa = 4;
  TPortField &port = StagePus(kR4, 1, "TSDLC", 1);
  const TCUField &cu = port.cus[0];
  EXPECT_EQ(cu.CUID, 0xC1);
  EXPECT_STREQ(cu.puxid, "0170000A");
  EXPECT_STREQ(rec.xid, "0170000A"); /* cut in the caller's record */
  EXPECT_STREQ(cu.CUNAUName, "NAU1");
  EXPECT_STREQ(cu.destname, "None");
  EXPECT_STREQ(cu.altdestname, "None");
  EXPECT_STREQ(cu.dbuport, "None");
  EXPECT_STREQ(cu.dbudestname, "None");
  EXPECT_STREQ(cu.altdbudestname, "None");
  EXPECT_STREQ(cu.ica, "None"); /* an SDLC port */
  // The names cross here: the staged dlci holds the record's rma, and the record's own dlci goes
  // to dlcir2.
  EXPECT_STREQ(cu.dlci, "400000000001");
  EXPECT_STREQ(cu.dlcir2, "16");
  EXPECT_STREQ(cu.css_str, "I");
  EXPECT_STREQ(cu.mapport, "WAN1");
  // The SAP comes from the number in ssa, not from the text "08" in ssapstr.
  EXPECT_EQ(cu.sap, 4);
  // WAN1 is port 10, 0A in hexadecimal, and this PU is the first on it.
  EXPECT_STREQ(cu.connectid, "0A01");
  EXPECT_EQ(port.pucnt, 1);
}

// css and mapport are filled in so that their empty staged values prove the early stop. No connect
// id is made, and neither the row index nor the entry counter moves.
TEST_F(PuRules, ReleaseOneStopsBeforeTheMapRow) {
  pus_->puarry[0] = Pu(1);
  Set(pus_->puarry[0].css, "Enabled");
  Set(pus_->puarry[0].mapport, "LAN");
  TPortField &port = StagePus(kR1, 1, "TSDLC", 1);
  const TCUField &cu = port.cus[0];
  EXPECT_STREQ(cu.css, "");
  EXPECT_STREQ(cu.mapport, "");
  EXPECT_STREQ(cu.connectid, "");
  EXPECT_EQ(Staging().globalmapidx, 0);
  EXPECT_EQ(Staging().maxglobalidx, 0);
}

// On release 1 the device address is worked out from the device slots and the 0x40 given is
// ignored: the printer in slot 5 gives C5, where the CRT in slot 0 would give 40.
TEST_F(PuRules, ReleaseOneBisyncDeviceAddress) {
  tpu &rec = pus_->puarry[0];
  rec = Pu(1);
  rec.ada = 0x40;
  // Marks the slots as unused, so that the two set next are the only devices.
  for (auto &model : rec.devices) Set(model, "none");
  Set(rec.devices[0], "CRT");
  Set(rec.devices[5], "Printer");
  TPortField &port = StagePus(kR1, 2, "TBSC", 1);
  EXPECT_EQ(port.cus[0].ada, 0xC5);
  EXPECT_STREQ(port.cus[0].devices[5], "Printer");
  // port refers into the staged unit, so it has to be read before this call drops that unit.
  DELBUFS();
  TPortField &later = StagePus(kR4, 2, "TBSC", 1);
  EXPECT_EQ(later.cus[0].ada, 0x40); /* above release 1: copied */
  EXPECT_STREQ(later.cus[0].devices[0], "CRT");
}

TEST_F(PuRules, NoDevicesOnSdlcPorts) {
  Set(pus_->puarry[0].devices[0], "CRT");
  TPortField &port = StagePus(kR4, 2, "TSDLC", 1);
  EXPECT_STREQ(port.cus[0].devices[0], "");
}

// The unit type overrides the map port asked for: "3" becomes the LAN, port 9, and the connect id
// "0901" is its first CU.
TEST_F(PuRules, VeltPusMapToTheLan) {
  pus_->puarry[0] = Pu(1);
  Set(pus_->puarry[0].mapport, "3");
  TPortField &port = StagePus(kVeltR6, 2, "TSDLC", 1);
  EXPECT_STREQ(port.cus[0].mapport, "LAN");
  EXPECT_STREQ(port.cus[0].connectid, "0901");
}

// The second NetView PU is mapped to port 2 and has its row from PUTUNIT. The HSDLC PU with the
// same XID on that port is the same PU, so it reuses that row's connect id; a row of its own would
// list it twice.
TEST_F(PuRules, HsdlcPuOfANetViewPuTakesItsIdAndAddsNoRow) {
  tunit u = Unit(kR4);
  u.enanv2 = 1;
  Set(u.nvmap2, "2");
  Set(u.nx2, "05D00002");
  ASSERT_EQ(PUTUNIT(kPath, &u), 1);
  EXPECT_EQ(Staging().globalmapidx, 1);
  ports_->parray[0] = Port(2, "HSDLC");
  ASSERT_EQ(PUTPORT(kPath, 1, ports_.get()), 1);
  // The lower-case d shows that the XIDs are compared without regard to case; the next PU differs
  // in the last digit and must not match.
  pus_->puarry[0] = Pu(1, "05d00002");
  pus_->puarry[1] = Pu(2, "05D00003");
  ASSERT_EQ(PUTPU(kPath, 2, 2, pus_.get()), 1);
  const TPortField &port = Staged().ports[0];
  EXPECT_STREQ(port.cus[0].connectid, Staging().nv[1].cid);
  // Off the LAN a NetView PU takes its address from the port's counter, so this is port 2 and CU
  // 1, not the fixed 7B.
  EXPECT_STREQ(port.cus[0].connectid, "0201");
  EXPECT_STREQ(port.cus[1].connectid, "0001"); /* no mapped port: spare */
  // One row from PUTUNIT and one from the PU that did not match.
  EXPECT_EQ(Staging().globalmapidx, 2);
  EXPECT_EQ(Staging().maxglobalidx, 2);
}

// A second PUTPU for the same port discards its earlier PUs, and the count is cut to 122. Adding
// to the two PUs already there would show as 124.
TEST_F(PuRules, SecondPutPuReplacesThePusAndCountIsCapped) {
  TPortField &port = StagePus(kR4, 3, "TSDLC", 2);
  EXPECT_EQ(port.cus.size(), 2u);
  ASSERT_EQ(PUTPU(kPath, 3, 255, pus_.get()), 1);
  // Reads the port again through the staged unit, and checks that the list and the stored count
  // agree after the cut.
  EXPECT_EQ(Staged().ports[0].cus.size(), 122u);
  EXPECT_EQ(Staged().ports[0].pucnt, 122);
}

}  // namespace
