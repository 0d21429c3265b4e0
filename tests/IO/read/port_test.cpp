/* Tests of the port reader on composed unit files (CR LF) of both kinds. */
#include "read/port.h"

#include <gtest/gtest.h>
#include <string.h>

#include <functional>
#include <string>

#include "PELLAML.h"
#include "IO/iotest.h"
#include "common/records.h"

namespace {

// Writes small unit files line by line, runs them through GETUNIT, GETPORTCOUNT and GETPORT, and
// checks the port records that come back. ReadPorts does this in a fixed order and fills the array
// with this mark before GETPORT, so a slot that still holds the mark was not written. Slots follow
// the order in which ports first appear with a TYP, not their numbers, which is why the tests look
// ports up by slot. The last test calls the slot list helper directly.
constexpr uint8_t kUntouched = 0xAB;

class PortReaderTest : public iotest::ProductHomeTest {
 protected:
  /* Reads the unit, then its ports into ports_ (prefilled with a mark). */
  int ReadPorts(const std::vector<std::string> &lines,
                uint8_t *count = nullptr) {
    path_ = WriteLines("unit.cfg", lines);
    tunit u;
    // The result is not checked here, because some tests pass files without ports or of neither
    // kind and still need the GETPORT result.
    GETUNIT(const_cast<char *>(path_.c_str()), &u);
    memset(&ports_, kUntouched, sizeof ports_);
    if (count) *count = GETPORTCOUNT(const_cast<char *>(path_.c_str()));
    return GETPORT(const_cast<char *>(path_.c_str()), &ports_);
  }
  const tport &Slot(int i) const { return ports_.parray[i]; }
  bool Untouched(int i) const {
    return testcommon::Untouched(ports_.parray[i], kUntouched);
  }

  std::string path_;
  portarray ports_;
};

TEST_F(PortReaderTest, CurrentKindPortsAndRemarks) {
  uint8_t count = 0;
  // Port 1 appears first on CU and FCU lines, but only a TYP line opens a slot, so the order is
  // LAN, 2, 1, 9. Port 12 gets no slot, hence a count of 4. The THT 12 and PV remarks belong to
  // the port line above them, here port 2.
  ASSERT_EQ(
      ReadPorts({"REM ConfigVer: 1.002", "REM ProductType: 20", "REM THT: 99",
                 "CFG IPA 10.1.1.1 NMK 255.0.0.0", "CFG LAN TYP ENC",
                 "CFG POR 2 TYP TSDL ST1 60 SLO 600 N2 007 CLO",
                 "CFG POR 1 CU C1 NAU X1", "CFG POR 1 FCU 02 CID 0101",
                 "CFG POR 2 TYP HSDL PSS I", "REM THT: 12", "REM PV3PORT 5",
                 "REM PV3DLCI 100", "REM PV9PORT 7", "REM PV0PORT 7",
                 "CFG POR 1 TYP TBS SLO 600", "CFG POR LAN SPE 64K",
                 "CFG POR 9 TYP TKR", "CFG POR 12 TYP TSDL"},
                &count),
      1);
  EXPECT_EQ(count, 4);
  const tport &lan = Slot(0), &p2 = Slot(1), &p1 = Slot(2), &p9 = Slot(3);
  EXPECT_EQ(+lan.portid, 0);
  EXPECT_STREQ(lan.porttype, "ENC");
  EXPECT_STREQ(lan.dev, "ENC");
  EXPECT_STREQ(lan.ipa, "10.1.1.1");  // release 1: the unit-wide IP values
  EXPECT_STREQ(lan.nmk, "255.0.0.0");
  EXPECT_STREQ(lan.df2, "");
  EXPECT_EQ(+lan.slt, 1);
  EXPECT_STREQ(lan.bct, "A");
  EXPECT_STREQ(lan.spe, "64.0");
  EXPECT_EQ(+p2.portid, 2);
  EXPECT_STREQ(p2.porttype, "TSDLC");  // TYP of the first line only
  // ST1 60 and SLO 600 come back as one twentieth, "3" and "30". KeywordValues shows that a small
  // SLO such as 50 stays as it is.
  EXPECT_STREQ(p2.st1, "3");
  EXPECT_STREQ(p2.slo, "30");
  EXPECT_STREQ(p2.n2, "7");
  // CLO stands at the end of its line without a value, which reads as "default".
  EXPECT_STREQ(p2.clo, "default");
  EXPECT_STREQ(p2.pss, "Enabled");
  EXPECT_STREQ(p2.tht, "12");
  EXPECT_STREQ(p2.pv[3].pvport, "5");
  EXPECT_EQ(+p2.pv[3].pvdlci, 100);
  EXPECT_STREQ(p2.pv[0].pvport, "0");  // PV0 and PV9 address no circuit
  EXPECT_STREQ(p2.pv[8].pvport, "0");
  EXPECT_EQ(+p1.portid, 1);
  EXPECT_STREQ(p1.porttype, "TBSC");
  EXPECT_STREQ(p1.slo, "30");
  EXPECT_EQ(+p9.portid, 9);
  EXPECT_STREQ(p9.ipa, "");  // nothing read since the LAN port took them
  for (int i = 4; i < PELLAM_MAX_PORTS; ++i) EXPECT_TRUE(Untouched(i)) << i;
}

TEST_F(PortReaderTest, ReleaseOneGatewayLineReadsAsDfg) {
  // The release-1 LAN port's unit-wide lines as the writer gives them.
  struct {
    const char *gatewayLine, *want;
  } cases[] = {
      {"CFG IPG 10.1.1.254", "10.1.1.254"},
      {"CFG DFG 10.1.1.253", "10.1.1.253"},
      {"cfg ipg 10.1.1.252", "10.1.1.252"},
  };
  // The lower-case line shows that keyword case does not matter, and both IPG and DFG end up in
  // dfg.
  for (const auto &c : cases) {
    ASSERT_EQ(ReadPorts({"REM ConfigVer: 1.002", "REM ProductType: 20",
                         "CFG IPA 10.1.1.1", "CFG NMK 255.255.255.0",
                         c.gatewayLine, "CFG IPS", "CFG LAN TYP TKR"}),
              1);
    EXPECT_STREQ(Slot(0).ipa, "10.1.1.1") << c.gatewayLine;
    EXPECT_STREQ(Slot(0).nmk, "255.255.255.0") << c.gatewayLine;
    EXPECT_STREQ(Slot(0).dfg, c.want) << c.gatewayLine;
  }
}

TEST_F(PortReaderTest, OtherReleasesKeepLanDefaults) {
  // The same kind of file with product type 29 instead of 20: the unit-wide IPA no longer reaches
  // the LAN port.
  ASSERT_EQ(ReadPorts({"REM ConfigVer: 1.002", "REM ProductType: 29",
                       "CFG IPA 10.1.1.1", "CFG POR LAN TYP TKR"}),
            1);
  EXPECT_STREQ(Slot(0).ipa, "");
  EXPECT_STREQ(Slot(0).dev, "TKR");
}

// Each getter turns one field into a string, so text fields and the numeric lpt can share one
// table.
TEST_F(PortReaderTest, KeywordValues) {
  using Get = std::function<std::string(const tport &)>;
  Get spe = [](const tport &p) { return p.spe; };
  Get n2 = [](const tport &p) { return p.n2; };
  Get ipa = [](const tport &p) { return p.ipa; };
  Get slo = [](const tport &p) { return p.slo; };
  Get pss = [](const tport &p) { return p.pss; };
  Get lpt = [](const tport &p) { return std::to_string(p.lpt); };
  Get bct = [](const tport &p) { return p.bct; };
  // A keyword without a value takes a default, as N2 gives "15", while an explicit N2 0 gives an
  // empty string. SPE depends on the type: 9600 reads "9.6" on XFR, but 96 reads "9600" on TASC.
  // LPT 300 comes back as 44, which is 300 modulo 256. Keywords before TYP are not read, so LPT 9
  // there leaves 5, and an unknown word is skipped without losing the LPT after it.
  struct {
    const char *rest;
    Get get;
    const char *want;
  } cases[] = {
      {"TYP XFR SPE 64K", spe, "64.0"},
      {"TYP XFR SPE 64.0", spe, "64.0"},
      {"TYP XFR SPE 9600", spe, "9.6"},
      {"TYP TASC SPE 96", spe, "9600"},
      {"TYP XFR N2 0", n2, ""},
      {"TYP XFR N2", n2, "15"},
      {"TYP XFR IPA 0.0.0.0", ipa, ""},
      {"TYP XFR IPA 0", ipa, ""},
      {"TYP XFR IPA 00", ipa, "00"},
      {"TYP TBS SLO 50", slo, "50"},
      {"TYP XFR PSS O", pss, "Disabled"},
      {"TYP XFR PSS", pss, "Disabled"},
      {"TYP XFR LPT 300", lpt, "44"},
      {"TYP XFR LPT", lpt, "5"},
      {"TYP TKR BCT Single", bct, "S"},
      {"LPT 9 TYP XFR", lpt, "5"},
      {"TYP", pss, ""},
      {"TYP XFR BOGUS LPT 9", lpt, "9"},
  };
  for (const auto &c : cases) {
    ASSERT_EQ(ReadPorts({"REM ConfigVer: 1.002", "REM ProductType: 29",
                         std::string("CFG POR 1 ") + c.rest}),
              1);
    EXPECT_EQ(c.get(Slot(0)), c.want) << c.rest;
  }
}

TEST_F(PortReaderTest, FilesWithoutPorts) {
  // Starts at 9 so that the expected 0 must come from the reader.
  uint8_t count = 9;
  EXPECT_EQ(
      ReadPorts({"REM ConfigVer: 1.002", "CFG POR 1 CU C1 NAU X1", "CFG POR 2"},
                &count),
      0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(ReadPorts({"NEITHER KIND", "CFG POR 1 TYP XFR"}, &count), 0);
  EXPECT_EQ(count, 0);
  char missing[] = "/no/such/unit.cfg";
  EXPECT_EQ(GETPORTCOUNT(missing), 0);
  EXPECT_EQ(GETPORT(missing, &ports_), 0);
  EXPECT_EQ(GETPORT(const_cast<char *>(path_.c_str()), nullptr), 0);
}

TEST_F(PortReaderTest, OlderKindPorts) {
  uint8_t count = 0;
  // Values such as ISF and PV2 are pairs split at the comma: ISF 30,60 gives 30 and 60, and PV2
  // 3,100 gives port 3 and DLCI 100. PV3 7 has no comma and leaves both parts at zero, while PV4
  // 8,100 drops the port but keeps the DLCI. Port 12 again gets no slot, so five ports remain.
  ASSERT_EQ(
      ReadPorts({"ProductType 45", "CFG POR LAN TYP TKR", "CFG POR 12 TYP TSDL",
                 "CFG POR 3 TYP TSDL ISF 30,60 IRF 0,0 DCD YES PV2 3,100 PV3 7 "
                 "PV4 8,100 DPT LAN DLP 7",
                 "CFG POR 4 TYP TBSC ISF 30 DCT V25 RCL Y", "CFG POR 6 TYP DBU",
                 "CFG POR 5 TYP XFR DCD NO MDS ATDT", "CFG POR 3 CU C1 NAU X",
                 "CFG POR 5 CU C2 THT 7", "CFG POR 3 CU C3 THT 8"},
                &count),
      1);
  EXPECT_EQ(count, 5);
  const tport &lan = Slot(0), &p3 = Slot(1), &p4 = Slot(2), &p6 = Slot(3),
              &p5 = Slot(4);
  EXPECT_EQ(+lan.portid, 0);
  EXPECT_EQ(+lan.irequired, 1);
  EXPECT_EQ(+p3.portid,
            3);  // paired with its own raw row, not with the row of port 12
  EXPECT_EQ(+p3.SAPFwdInterval, 30);
  EXPECT_EQ(+p3.SAPFilterInterval, 60);
  // ISF 30,60 switches its control on, while IRF 0,0 leaves the other one off.
  EXPECT_EQ(+p3.EnaSAPFreqCtl, 1);
  EXPECT_EQ(+p3.EnaRIPFreqCtl, 0);
  EXPECT_EQ(+p3.irequired, 1);
  EXPECT_STREQ(p3.pv[2].pvport, "3");
  EXPECT_EQ(+p3.pv[2].pvdlci, 100);
  EXPECT_STREQ(p3.pv[3].pvport, "0");
  EXPECT_EQ(+p3.pv[3].pvdlci, 0);
  EXPECT_STREQ(p3.pv[4].pvport, "0");
  EXPECT_EQ(+p3.pv[4].pvdlci, 100);
  EXPECT_STREQ(p3.dpt, "LAN");
  EXPECT_STREQ(p3.dlp, "None");
  EXPECT_STREQ(p3.tht, "");
  EXPECT_EQ(+p4.portid, 4);
  EXPECT_EQ(+p4.SAPFwdInterval,
            30);  // no comma: the whole value is the first number
  EXPECT_EQ(+p4.SAPFilterInterval, 0);
  EXPECT_EQ(+p4.EnaSAPFreqCtl, 1);
  EXPECT_STREQ(p4.dct, "V25");
  EXPECT_STREQ(p4.rcl, "Yes");
  EXPECT_STREQ(p4.tht, "7");  // the first CU line of any port that carries one
  EXPECT_EQ(+p4.irequired, 0);
  // Ports 6 and 5 of the file come back as 11 and 10, five higher, while ports 3 and 4 keep their
  // numbers.
  EXPECT_EQ(+p6.portid, 11);
  EXPECT_STREQ(p6.dcontype, "Answer");
  EXPECT_STREQ(p6.dev, "ISDN");
  EXPECT_EQ(+p5.portid, 10);
  EXPECT_STREQ(p5.dcontype, "Originate");
  EXPECT_EQ(+p5.irequired, 0);
  for (int i = 5; i < PELLAM_MAX_PORTS; ++i) EXPECT_TRUE(Untouched(i)) << i;
}

TEST_F(PortReaderTest, SlotListHoldsTwelvePorts) {
  int8_t list[PELLAM_MAX_PORTS];
  // An entry of -1 marks a free slot, so the whole list has to be set to it before the first call.
  memset(list, -1, sizeof list);
  uint8_t idx = 99;
  for (uint8_t n = 0; n < PELLAM_MAX_PORTS; ++n) {
    EXPECT_EQ(getPortidx(n, list, &idx), 0);
    EXPECT_EQ(idx, n);
  }
  // A port already in the list returns 1 with its old slot; the loop got 0 for each new one.
  EXPECT_EQ(getPortidx(5, list, &idx), 1);
  EXPECT_EQ(idx, 5);
  // A full list also returns 0, as for a new port, and only idx equal to PELLAM_MAX_PORTS tells
  // them apart. A caller must check idx before using it as an array index.
  EXPECT_EQ(getPortidx(200, list, &idx), 0);
  EXPECT_EQ(idx, PELLAM_MAX_PORTS);
}

}  // namespace
