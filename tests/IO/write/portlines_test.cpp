/*
 * Tests of the port lines of the writer: the port block of each protocol
 * (token ring, ethernet, X.25, frame relay, dial backup, SDLC, bisync,
 * RJE, asynchronous, ISDN) under the release and model gates that change
 * it, each line checked against lines composed by hand; the LAN port's
 * release-1 lines, the LAN protocol left for the later lines, and the
 * ports that get no lines.
 */
#include <gtest/gtest.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "IO/write/porttest.h"

namespace {

using namespace porttest;

/* The remarks of a port whose device is no ISDN device, as Port() sets
 * the control signals, and its DevPhysType. */
std::vector<std::string> SignalRemarks(const char *dev) {
  // The list spells out the signal states that Port() leaves: DSR, DTR and IREQUIRED at YES, the
  // rest at NO, RCL at Default. A case that changes one of these signals, or names an ISDN device,
  // cannot use this helper and lists its closing remarks itself.
  return {"REM CTS NO",        "REM DCD NO",
          "REM DSR YES",       "REM DTR YES",
          "REM RTS NO",        "REM RCL Default",
          "REM IREQUIRED YES", std::string("REM DevPhysType ") + dev};
}

// Takes its first list by value, so appending changes only that copy and shared lists such as
// kTeskLanIpx stay as they are. Calls nest: the token-ring case joins the CFG lines, the LAN
// remarks and the signal remarks in the order the block must have.
std::vector<std::string> Join(std::vector<std::string> a,
                              const std::vector<std::string> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Base port for the frame-relay and dial-backup cases. Nearly every member gets a value, so a key
// that is absent from an expected line was held back by a gate and not by an empty member. Members
// not set here show as zero or NO, such as T2 0, PNR NO and RSM NO.
tport FrameRelayPort(const char *type, uint8_t portid) {
  tport p = Port(portid, type);
  Set(p.vma, "400000000010");
  // Written in hexadecimal without a prefix: 0x15 gives "VRN 15", where a decimal conversion would
  // give 21.
  p.vrn = 0x15;
  p.vbn = 1;
  Set(p.clo, "External");
  Set(p.spe, "64");
  Set(p.lmp, "AnnexD");
  // LPT is padded to two digits, so 5 becomes "LPT 05", while FSP on the next line is written
  // plainly as "FSP 6".
  p.lpt = 5;
  p.fsp = 6;
  p.t1 = 3;
  p.tti = 30;
  p.rws = 7;
  p.tws = 7;
  Set(p.n2, "15");
  Set(p.ipa, "10.9.0.1");
  Set(p.nmk, "255.255.0.0");
  // These two values reach the line only in the cases with ebg 1, as "CBS 128 EBS 32". With ebg 0
  // the Tesk4 case expects "CBS 64 EBS 0" from this same port, so a change here does not alter
  // that case.
  p.cbs = 128;
  p.ebs = 32;
  Set(p.sbp, "GANTU");
  p.slw = 5;
  p.dlw = 10;
  p.ifr = 1;
  p.sst = 3;
  // This flag is written as ENABLED or DISABLED, not as YES or NO like ifr and frt around it.
  p.pxa = 1;
  Set(p.bpt, "BOTH");
  p.frt = 1;
  p.ird = 36;
  // The SAP control flag stays zero, so the line expects "ISF 0,0" although the intervals are 5
  // and 6; the remarks still carry 5 and 6. The RIP flag below is set, so its pair appears as "IRF
  // 30,90". Together they test both sides of the switch.
  p.SAPFwdInterval = 5;
  p.SAPFilterInterval = 6;
  p.EnaRIPFreqCtl = 1;
  p.RIPFwdInterval = 30;
  p.RIPFilterInterval = 90;
  p.rut = 60;
  p.rat = 180;
  p.sut = 60;
  p.sat = 180;
  Set(p.ip2, "10.9.1.1");
  Set(p.nm2, "255.255.255.0");
  Set(p.lff, "All");
  p.mfs = 1;
  Set(p.rtu, "NO");
  Set(p.arp, "Auto");
  return p;
}

// Base port for the SDLC cases, on port 5. It fills the terminal-side members too (pau, st1, slo,
// n2, mfs), so that the HSDLC cases prove these are left off a host port's line.
tport SdlcPort(const char *type) {
  tport p = Port(5, type);
  Set(p.car, "Switched");
  Set(p.clo, "Internal");
  Set(p.spe, "9.6");
  Set(p.pau, "0.20");
  Set(p.nrz, "Yes");
  // On a TSDLC line st1 and slo are multiplied by 20: 3 becomes "ST1 60" and 10 becomes "SLO 200".
  // The members hold the value before multiplication.
  Set(p.st1, "3");
  Set(p.slo, "10");
  Set(p.n2, "3");
  p.mfs = 1;
  return p;
}

// Base port for the bisync and RJE cases, on port 7. Both families share it, so the RJE cases also
// show which bisync members they leave out: pau, slo, ibs and tht.
tport BisyncPort(const char *type) {
  tport p = Port(7, type);
  Set(p.car, "Constant");
  Set(p.clo, "Internal");
  Set(p.spe, "19.2");
  Set(p.pau, "0.25");
  // Appears as "PRA 5" in the release-1 case only. The release-6 line has PAU, RTO, RET, SLO and
  // IBS in its place.
  Set(p.pra, "5");
  p.RTO = 3;
  Set(p.n2, "8");
  // Unlike on a TSDLC port, this value is not multiplied: 30 is expected as "SLO 30".
  Set(p.slo, "30");
  // Has no key on the CFG line; for TBSC it is expected only as "REM THT: 12".
  Set(p.tht, "12");
  p.ibs = 1;
  return p;
}

// Base port for the asynchronous cases. The members rtc, ort and prt are set because release 6 of
// Tesk4 puts them on the line, while the base unit keeps them as remarks only.
tport AsyncPort(const char *type) {
  tport p = Port(1, type);
  Set(p.car, "Constant");
  Set(p.spe, "9600");
  Set(p.phy, "232");
  Set(p.par, "Even");
  Set(p.dat, "8");
  Set(p.sto, "1");
  p.idl = 10;
  p.tfg = 20;
  p.rfc = 30;
  p.esf = 1;
  // Written as a number, "AOF 1", although the neighbouring esf is written as YES or NO.
  p.aof = 1;
  // Written in hexadecimal without a leading zero, so 0x0D becomes "RTC D".
  p.rtc = 0x0D;
  p.ort = 1;
  Set(p.prt, "2265");
  return p;
}

// One row of the table: a unit (product type, code version, ebg), the ports staged on it, and the
// complete list of lines expected for them. BlockLineByLine reads the members; adding a row needs
// no new test code.
struct Case {
  const char *name;
  int16_t producttype;
  // "None" means that no step level is set for the unit. Another text makes the test call
  // SetStepLevel before the ports are written.
  const char *codeversion;
  int16_t ebg;
  // A function and not a ready list, so the ports are built inside the running test and not while
  // the table is initialised. The order of the returned vector is the staging order.
  std::function<std::vector<tport>()> ports;
  std::vector<std::string> lines;
};

// The remarks repeat the stored intervals even where the control flag is off: RIP has flag 0 with
// 10 and 20 here, while the CFG line of the same port says "IRF 0,0". The list must stay above
// kCases, which copies it during initialisation; objects in one source file are initialised from
// top to bottom.
const std::vector<std::string> kTeskLanIpx = {
    "REM EnaSAPFreqCtl: 1",
    "REM SAPFwdInterval: 30",
    "REM SAPFilterInterval: 60",
    "REM EnaRIPFreqCtl: 0",
    "REM RIPFwdInterval: 10",
    "REM RIPFilterInterval: 20",
    "REM RUT 60",
    "REM RAT 180",
    "REM SUT 60",
    "REM SAT 180",
    "REM IXF LLC",
    "REM RSM YES",
};

// The first member of a row becomes part of the test's name, so it must be unique and hold only
// letters and digits. Neighbouring rows often differ in a single setting, such as release, ebg or
// one member, so that the difference between their expected lines shows the effect of that
// setting.
const Case kCases[] = {
    {"TokenRingOfTesk4Release6", kTesk4R6, "None", 0,
     [] { return std::vector<tport>{LanPort("TKR")}; },
     Join(Join({"CFG POR LAN TYP TKR NAU LN1 MAC 400000000001 PSS I LSP 04 "
                "SLT YES BCT A T1 3 T2 1 TTI 30 RWS 7 TWS 7 N2 15 RN 3A BN 2 "
                "IPA 10.1.2.1 NMK 255.255.255.0 DFG 10.1.2.254",
                "CFG POR LAN TYP TKR DF2 10.1.2.253 FST YES FRT NO IRD 36 "
                "ISF 30,60 IRF 0,0 RUT 60 RAT 180 SUT 60 SAT 180 IXF LLC "
                "RSM YES"},
               kTeskLanIpx),
          Join({"REM BurnedInMAC: 10005A000001"}, SignalRemarks("TKR")))},
    {"TokenRingOfVeltHasNoRingNumber", kVeltR6, "None", 0,
     [] { return std::vector<tport>{LanPort("TKR")}; },
     Join({"CFG POR LAN TYP TKR NAU LN1 MAC 400000000001 PSS I LSP 04 SLT "
           "YES BCT A T1 3 T2 1 TTI 30 RWS 7 TWS 7 N2 15 IPA 10.1.2.1 NMK "
           "255.255.255.0 DFG 10.1.2.254",
           "CFG POR LAN TYP TKR DF2 10.1.2.253",
           "REM BurnedInMAC: 10005A000001"},
          SignalRemarks("TKR"))},
    {"TokenRingOfRelease1", kHostR1, "None", 0,
     [] { return std::vector<tport>{LanPort("TKR")}; },
     Join({"CFG IPA 10.1.2.1", "CFG NMK 255.255.255.0", "CFG IPG 10.1.2.254",
           "CFG IPS", "CFG PID UNIT1 SLT YES BCT A",
           "CFG LAN TYP TKR LNM LN1 MAC 400000000001 T1 3 T2 1 TTI 30 RWS 7 "
           "TWS 7 N2 15",
           "CFG LAN TYP TKR", "REM BurnedInMAC: 10005A000001"},
          SignalRemarks("TKR"))},
    {"EthernetOfRelease1HasNoSltLine", kTermR1, "None", 0,
     [] {
       tport p = LanPort("ENC");
       // With all three addresses empty the expected block has no CFG IPA, NMK or IPG line and
       // starts directly with the CFG LAN line.
       p.ipa[0] = p.nmk[0] = p.dfg[0] = '\0';
       // An empty burned-in address leaves out its remark altogether, unlike the IP remarks of an
       // X.25 port, which are written with nothing after the key.
       p.burnedmac[0] = '\0';
       return std::vector<tport>{p};
     },
     Join({"CFG LAN TYP ENC LNM LN1 MAC 400000000001 T1 3 T2 1 TTI 30 RWS 7 "
           "TWS 7 N2 15",
           "CFG LAN TYP ENC"},
          SignalRemarks("ENC"))},
    {"EthernetOfBaseRelease4", kBaseR4, "None", 0,
     [] {
       tport p = LanPort("ENC");
       p.localmac[0] = '\0';  // staged as "0"
       return std::vector<tport>{p};
     },
     Join({"CFG POR LAN TYP ENC NAU LN1 PSS I EFF IEEE MAC 0 T1 3 T2 1 TTI "
           "30 RWS 7 TWS 7 N2 15 IPA 10.1.2.1 NMK 255.255.255.0 DFG "
           "10.1.2.254 IFF Ethernet-2",
           "CFG POR LAN TYP ENC DF2 10.1.2.253",
           "REM BurnedInMAC: 10005A000001"},
          SignalRemarks("ENC"))},
    {"X25WithEverythingEmptyGetsTheDefaults", kBaseR4, "None", 0,
     [] {
       // The case sets no window, packet size, timer or speed, so figures such as LWS 7, RET 03,
       // SPE 9.6 and RPS 128 must reach the line without its help. The missing addresses give no
       // IPA line, yet their four remarks stay, each ending in the blank after its key.
       tport p = Port(2, "XDTE");
       p.UCA = 0;
       p.xfu[0] = '\0';  // staged as "EOM"
       return std::vector<tport>{p};
     },
     Join({"CFG POR 2 TYP XDTE PSS I LWS 7 T1 3 RET 03 CLO External SPE 9.6 "
           "RWS 2 TWS 2 RPS 128 TPS 128 LTC 1 HTC 127 UCA NO",
           "REM NPS NO", "REM IPA ", "REM NMK ", "REM DFG ", "REM DF2 ",
           "CFG POR 2 TYP XDTE XFU EOM", "REM XFU EOM"},
          SignalRemarks("SERIAL"))},
    {"X25OfTesk4Release6",
     kTesk4R6,
     "None",
     0,
     [] {
       tport p = Port(3, "XDCE");
       // The state becomes a single letter on the line: Disabled gives "PSS O", Enabled gives "PSS
       // I".
       Set(p.pss, "Disabled");
       Set(p.DTEAddr, "31100001");
       p.LWS = 5;
       p.t1 = 4;
       // The retry count is text and is written as it stands: "RET 5", without the padding seen in
       // the "RET 03" of the case above.
       Set(p.n2, "5");
       Set(p.clo, "XI");
       Set(p.spe, "19.2");
       p.rws = p.tws = 3;
       Set(p.RPS, "256");
       Set(p.TPS, "512");
       p.LTC = 2;
       // Above 32767, so the value is written as a signed 16-bit number: 40000 - 65536 = -25536.
       p.HTC = 40000;
       p.UCA = 1;
       p.cts = 1;
       // The CFG line of this case says "DCD NO" while the remark says "REM DCD YES". The line and
       // the remark are therefore separate values, and the remark is the one that keeps the staged
       // flag.
       p.dcd = 1;
       p.irequired = 0;
       // One address is enough to bring the extra CFG line with IPA and NMK. The gateways stay
       // empty, so they have no key on that line and show only as blank remarks.
       Set(p.ipa, "10.3.0.1");
       Set(p.nmk, "255.0.0.0");
       return std::vector<tport>{p};
     },
     {"CFG POR 3 TYP XDCE CTS YES DCD NO DSR YES DTR YES RTS NO RCL Default "
      "DTE 31100001 PSS O LWS 5 T1 4 RET 5 CLO XI SPE 19.2 RWS 3 TWS 3 RPS "
      "256 TPS 512 LTC 2 HTC -25536 UCA YES NPS NO",
      "REM NPS NO", "CFG POR 3 TYP XDCE IPA 10.3.0.1 NMK 255.0.0.0",
      "REM IPA 10.3.0.1", "REM NMK 255.0.0.0", "REM DFG ", "REM DF2 ",
      "CFG POR 3 TYP XDCE XFU EOM", "REM XFU EOM", "REM CTS YES", "REM DCD YES",
      "REM DSR YES", "REM DTR YES", "REM RTS NO", "REM RCL Default",
      "REM IREQUIRED NO", "REM DevPhysType SERIAL"}},
    {"FrameRelayOfTesk4WithoutBridging",
     kTesk4R6,
     "None",
     0,
     [] {
       tport p = FrameRelayPort("XFR", 1);
       // All three signals are on, and here the CFG line agrees with the remarks, DCD included;
       // compare the X.25 case above, where it does not. The remarks are listed in full because
       // SignalRemarks() assumes NO for these signals.
       p.cts = p.dcd = p.rts = 1;
       return std::vector<tport>{p};
     },
     {"CFG POR 1 TYP XFR CTS YES DCD YES DSR YES DTR YES RTS YES RCL "
      "Default PSS I VMA 400000000010 VRN 15 VBN 1 CLO External SPE 64 LMP "
      "AnnexD LPT 05 FSP 6 T1 3 T2 0 TTI 30 RWS 7 TWS 7 N2 15",
      "CFG POR 1 TYP XFR IPA 10.9.0.1 NMK 255.255.0.0 CBS 64 EBS 0 SBP "
      "GANTU SLW 5 DLW 10 IFR YES SST 3 PNR NO PXA ENABLED BPT BOTH FST NO "
      "FRT YES IRD 36 ISF 0,0 IRF 30,90",
      "CFG POR 1 TYP XFR RUT 60 RAT 180 SUT 60 SAT 180 IP2 10.9.1.1 NM2 "
      "255.255.255.0 LFF All MFS YES RTU NO RSM NO ARP Auto",
      "REM PXA ENABLED",
      "REM BPT BOTH",
      "REM EnaSAPFreqCtl: 0",
      "REM SAPFwdInterval: 5",
      "REM SAPFilterInterval: 6",
      "REM EnaRIPFreqCtl: 1",
      "REM RIPFwdInterval: 30",
      "REM RIPFilterInterval: 90",
      "REM RUT 60",
      "REM RAT 180",
      "REM SUT 60",
      "REM SAT 180",
      "REM IP2 10.9.1.1",
      "REM NM2 255.255.255.0",
      "REM LFF All",
      "REM MFS YES",
      "REM RTU NO",
      "REM RSM NO",
      "REM ARP Auto",
      "REM CTS YES",
      "REM DCD YES",
      "REM DSR YES",
      "REM DTR YES",
      "REM RTS YES",
      "REM RCL Default",
      "REM IREQUIRED YES",
      "REM DevPhysType SERIAL"}},
    {"FrameRelayWithSbpNoneHasNoSecondAddressOnItsLine",
     kTesk4R6,
     "None",
     1,
     [] {
       tport p = FrameRelayPort("XFR", 1);
       // With "none" the third CFG line loses IP2 and NM2, although both are set; "REM IP2" and
       // "REM NM2" still carry them. The text itself is still written as "SBP none".
       Set(p.sbp, "none");
       return std::vector<tport>{p};
     },
     {"CFG POR 1 TYP XFR CTS NO DCD NO DSR YES DTR YES RTS NO RCL Default "
      "PSS I VMA 400000000010 VRN 15 VBN 1 CLO External SPE 64 LMP AnnexD "
      "LPT 05 FSP 6 T1 3 T2 0 TTI 30 RWS 7 TWS 7 N2 15",
      "CFG POR 1 TYP XFR IPA 10.9.0.1 NMK 255.255.0.0 CBS 128 EBS 32 SBP "
      "none SLW 5 DLW 10 IFR YES SST 3 PNR NO PXA ENABLED BPT BOTH FST NO "
      "FRT YES IRD 36 ISF 0,0 IRF 30,90",
      "CFG POR 1 TYP XFR RUT 60 RAT 180 SUT 60 SAT 180 LFF All MFS YES RTU "
      "NO RSM NO ARP Auto",
      "REM PXA ENABLED",
      "REM BPT BOTH",
      "REM EnaSAPFreqCtl: 0",
      "REM SAPFwdInterval: 5",
      "REM SAPFilterInterval: 6",
      "REM EnaRIPFreqCtl: 1",
      "REM RIPFwdInterval: 30",
      "REM RIPFilterInterval: 90",
      "REM RUT 60",
      "REM RAT 180",
      "REM SUT 60",
      "REM SAT 180",
      "REM IP2 10.9.1.1",
      "REM NM2 255.255.255.0",
      "REM LFF All",
      "REM MFS YES",
      "REM RTU NO",
      "REM RSM NO",
      "REM ARP Auto",
      "REM CTS NO",
      "REM DCD NO",
      "REM DSR YES",
      "REM DTR YES",
      "REM RTS NO",
      "REM RCL Default",
      "REM IREQUIRED YES",
      "REM DevPhysType SERIAL"}},
    {"SerialPortOfVeltGetsControlSignalsWithTheClockedDcd",
     kVeltR6,
     "None",
     0,
     [] {
       tport p = SdlcPort("HSDLC");
       Set(p.clo, "x.21");
       // As in the X.25 case, the line is expected to say "DCD NO" and the remark "REM DCD YES".
       // The clock and irequired both differ here from the frame-relay case, whose line shows "DCD
       // YES".
       p.dcd = 1;
       p.irequired = 0;
       return std::vector<tport>{p};
     },
     {"CFG POR 5 TYP HSDLC CTS NO DCD NO DSR YES DTR YES RTS NO RCL Default "
      "PSS I CAR Switched CLO x.21 SPE 9.6 NRZ Yes",
      "REM CTS NO", "REM DCD YES", "REM DSR YES", "REM DTR YES", "REM RTS NO",
      "REM RCL Default", "REM IREQUIRED NO", "REM DevPhysType SERIAL"}},
    {"FrameRelayOfTeskRelease4WithBridging", kTeskR4, "None", 1,
     [] { return std::vector<tport>{FrameRelayPort("XFR", 1)}; },
     Join({"CFG POR 1 TYP XFR PSS I VMA 400000000010 VRN 15 VBN 1 CLO "
           "External SPE 64 LMP AnnexD LPT 05 FSP 6 T1 3 T2 0 TTI 30 RWS 7 "
           "TWS 7 N2 15",
           "CFG POR 1 TYP XFR IPA 10.9.0.1 NMK 255.255.0.0 CBS 128 EBS 32 SBP "
           "GANTU SLW 5 DLW 10 IFR YES SST 3 PNR NO FST NO FRT YES IRD 36 "
           "ISF 0,0 IRF 30,90",
           "CFG POR 1 TYP XFR",
           "REM PXA ENABLED",
           "REM BPT BOTH",
           "REM EnaSAPFreqCtl: 0",
           "REM SAPFwdInterval: 5",
           "REM SAPFilterInterval: 6",
           "REM EnaRIPFreqCtl: 1",
           "REM RIPFwdInterval: 30",
           "REM RIPFilterInterval: 90",
           "REM RUT 60",
           "REM RAT 180",
           "REM SUT 60",
           "REM SAT 180",
           "REM IP2 10.9.1.1",
           "REM NM2 255.255.255.0",
           "REM LFF All",
           "REM MFS YES",
           "REM RTU NO",
           "REM RSM NO",
           "REM ARP Auto"},
          SignalRemarks("SERIAL"))},
    {"FrameRelayOfTeskRelease4AtStepLevel5GetsPxa", kTeskR4, "4.0.05", 1,
     [] {
       // The same port as in the case before; only the code version differs. It adds "PXA ENABLED
       // BPT BOTH" between PNR and FST, while the third CFG line remains a bare head in both
       // cases. The remarks carry PXA and BPT either way.
       tport p = FrameRelayPort("XFR", 1);
       return std::vector<tport>{p};
     },
     Join({"CFG POR 1 TYP XFR PSS I VMA 400000000010 VRN 15 VBN 1 CLO "
           "External SPE 64 LMP AnnexD LPT 05 FSP 6 T1 3 T2 0 TTI 30 RWS 7 "
           "TWS 7 N2 15",
           "CFG POR 1 TYP XFR IPA 10.9.0.1 NMK 255.255.0.0 CBS 128 EBS 32 SBP "
           "GANTU SLW 5 DLW 10 IFR YES SST 3 PNR NO PXA ENABLED BPT BOTH FST "
           "NO FRT YES IRD 36 ISF 0,0 IRF 30,90",
           "CFG POR 1 TYP XFR",
           "REM PXA ENABLED",
           "REM BPT BOTH",
           "REM EnaSAPFreqCtl: 0",
           "REM SAPFwdInterval: 5",
           "REM SAPFilterInterval: 6",
           "REM EnaRIPFreqCtl: 1",
           "REM RIPFwdInterval: 30",
           "REM RIPFilterInterval: 90",
           "REM RUT 60",
           "REM RAT 180",
           "REM SUT 60",
           "REM SAT 180",
           "REM IP2 10.9.1.1",
           "REM NM2 255.255.255.0",
           "REM LFF All",
           "REM MFS YES",
           "REM RTU NO",
           "REM RSM NO",
           "REM ARP Auto"},
          SignalRemarks("SERIAL"))},
    {"FrameRelayOfBaseUnitEndsAfterItsSecondLine", kBaseR4, "None", 0,
     [] { return std::vector<tport>{FrameRelayPort("XFR", 1)}; },
     Join({"CFG POR 1 TYP XFR PSS I VMA 400000000010 VRN 15 VBN 1 CLO "
           "External SPE 64 LMP AnnexD LPT 05 FSP 6 T1 3 T2 0 TTI 30 RWS 7 "
           "TWS 7 N2 15",
           "CFG POR 1 TYP XFR IPA 10.9.0.1 NMK 255.255.0.0"},
          SignalRemarks("SERIAL"))},
    {"DialBackupOfTesk4Release6", kTesk4R6, "None", 0,
     [] {
       tport p = FrameRelayPort("DBU", 4);
       // Without these texts VMA, IPA and NMK drop out, and the second line starts with SBP. The
       // members ip2 and nm2 keep their values from the base port, but this block expects them
       // neither on a line nor as remarks.
       p.vma[0] = p.ipa[0] = p.nmk[0] = '\0';
       p.pxa = 0;
       Set(p.dct, "Hayes");
       // The index is the circuit number: pv[1] is written as PV1, and "5" with DLCI 100 becomes
       // "PV1 5,100". Circuits 2 and 4 to 8 have no port, so the line skips them, while the
       // remarks list each of the eight with 0 for the port.
       Set(p.pv[1].pvport, "5");
       p.pv[1].pvdlci = 100;
       Set(p.pv[3].pvport, "WAN1");
       p.pv[3].pvdlci = 200;
       // "None" gives no DPT key on the line and an empty "REM DPT " remark. The release-5 case
       // below uses "0" instead, which is also kept off the line but does appear in the remark.
       Set(p.dpt, "None");
       Set(p.dlp, "3");
       p.dit = 60;
       p.dst = 30;
       Set(p.mis, "ATZ");
       Set(p.mhs, "ATH");
       p.dti = 60;
       p.tcu = 1;
       // The connection type has no key on the CFG line; it is expected only as the last of the
       // dial remarks.
       Set(p.dcontype, "Originate");
       return std::vector<tport>{p};
     },
     Join({"CFG POR 4 TYP DBU CTS NO DCD NO DSR YES DTR YES RTS NO RCL "
           "Default PSS I VRN 15 VBN 1 CLO External SPE 64 LMP AnnexD LPT 05 "
           "FSP 6 T1 3 T2 0 TTI 30 RWS 7 TWS 7 N2 15",
           "CFG POR 4 TYP DBU SBP GANTU SLW 5 DLW 10 IFR YES SST 3 PNR NO "
           "PXA DISABLED BPT BOTH FST NO FRT YES IRD 36 ISF 0,0 IRF 30,90",
           "CFG POR 4 TYP DBU RUT 60 RAT 180 SUT 60 SAT 180 LFF All MFS YES "
           "RTU NO RSM NO ARP Auto",
           "REM PXA DISABLED",
           "REM BPT BOTH",
           "REM EnaSAPFreqCtl: 0",
           "REM SAPFwdInterval: 5",
           "REM SAPFilterInterval: 6",
           "REM EnaRIPFreqCtl: 1",
           "REM RIPFwdInterval: 30",
           "REM RIPFilterInterval: 90",
           "REM RUT 60",
           "REM RAT 180",
           "REM SUT 60",
           "REM SAT 180",
           "REM LFF All",
           "REM MFS YES",
           "REM RTU NO",
           "REM RSM NO",
           "REM ARP Auto",
           "CFG POR 4 TYP DBU DCT Hayes PV1 5,100 PV3 WAN1,200 DLP 3 DIT 60 "
           "DST 30 MIS ATZ MHS ATH DTI 60 TCU YES",
           "REM DCT Hayes",
           "REM PV1PORT 5",
           "REM PV1DLCI 100",
           "REM PV2PORT 0",
           "REM PV2DLCI 0",
           "REM PV3PORT WAN1",
           "REM PV3DLCI 200",
           "REM PV4PORT 0",
           "REM PV4DLCI 0",
           "REM PV5PORT 0",
           "REM PV5DLCI 0",
           "REM PV6PORT 0",
           "REM PV6DLCI 0",
           "REM PV7PORT 0",
           "REM PV7DLCI 0",
           "REM PV8PORT 0",
           "REM PV8DLCI 0",
           "REM DPT ",
           "REM DLP 3",
           "REM DIT 60",
           "REM DST 30",
           "REM MIS ATZ",
           "REM MHS ATH",
           "REM DTI 60",
           "REM TCU YES",
           "REM DCONTYPE Originate"},
          SignalRemarks("SERIAL"))},
    {"DialBackupOfTesk4Release5KeepsTwoCircuitsOnItsLine",
     kTesk4R5,
     "None",
     0,
     [] {
       // A nearly empty port: numbers are written even when zero (VRN 0, T1 0, RUT 0), while SPE,
       // LMP and N2, which the case does not set, have no key at all.
       tport p = Port(4, "DBU");
       // An ISDN device suppresses the signal remarks, so DevPhysType is the only remark that
       // follows the dial remarks.
       Set(p.dev, "ISDN-S0");
       Set(p.pv[2].pvport, "6");
       p.pv[2].pvdlci = 17;
       // Circuit 3 is staged just beyond the two that this release puts on its line: the line
       // expects only "PV2 6,17", while the remarks keep circuit 3 with port 7 and DLCI 18.
       Set(p.pv[3].pvport, "7");
       p.pv[3].pvdlci = 18;
       Set(p.dpt, "0");
       Set(p.dlp, "WAN2");
       return std::vector<tport>{p};
     },
     {"CFG POR 4 TYP DBU PSS I VRN 0 VBN 0 CLO External LPT 00 "
      "FSP 0 T1 0 T2 0 TTI 0 RWS 0 TWS 0",
      "CFG POR 4 TYP DBU SLW 0 DLW 0 IFR NO SST 0 PNR NO PXA DISABLED FST NO "
      "FRT NO IRD 0 ISF 0,0 IRF 0,0",
      "CFG POR 4 TYP DBU RUT 0 RAT 0 SUT 0 SAT 0 MFS NO RSM NO",
      "REM PXA DISABLED",
      "REM BPT ",
      "REM EnaSAPFreqCtl: 0",
      "REM SAPFwdInterval: 0",
      "REM SAPFilterInterval: 0",
      "REM EnaRIPFreqCtl: 0",
      "REM RIPFwdInterval: 0",
      "REM RIPFilterInterval: 0",
      "REM RUT 0",
      "REM RAT 0",
      "REM SUT 0",
      "REM SAT 0",
      "REM LFF ",
      "REM MFS NO",
      "REM RTU ",
      "REM RSM NO",
      "REM ARP ",
      "CFG POR 4 TYP DBU PV2 6,17 DLP WAN2 DIT 0 DST 0 DTI 0 TCU NO",
      "REM PV1PORT 0",
      "REM PV1DLCI 0",
      "REM PV2PORT 6",
      "REM PV2DLCI 17",
      "REM PV3PORT 7",
      "REM PV3DLCI 18",
      "REM PV4PORT 0",
      "REM PV4DLCI 0",
      "REM PV5PORT 0",
      "REM PV5DLCI 0",
      "REM PV6PORT 0",
      "REM PV6DLCI 0",
      "REM PV7PORT 0",
      "REM PV7DLCI 0",
      "REM PV8PORT 0",
      "REM PV8DLCI 0",
      "REM DPT 0",
      "REM DLP WAN2",
      "REM DIT 0",
      "REM DST 0",
      "REM DTI 0",
      "REM TCU NO",
      "REM DevPhysType ISDN-S0"}},
    {"DialBackupOfBaseUnitHasRemarksOnly", kBaseR4, "None", 0,
     [] {
       // On the base unit a dial-backup port has no CFG line, not even a bare head, so the dial
       // settings survive in the saved file only as remarks.
       tport p = Port(4, "DBU");
       Set(p.dct, "V25");
       Set(p.dcontype, "Answer");
       return std::vector<tport>{p};
     },
     Join({"REM DCT V25",   "REM PV1PORT 0", "REM PV1DLCI 0",
           "REM PV2PORT 0", "REM PV2DLCI 0", "REM PV3PORT 0",
           "REM PV3DLCI 0", "REM PV4PORT 0", "REM PV4DLCI 0",
           "REM PV5PORT 0", "REM PV5DLCI 0", "REM PV6PORT 0",
           "REM PV6DLCI 0", "REM PV7PORT 0", "REM PV7DLCI 0",
           "REM PV8PORT 0", "REM PV8DLCI 0", "REM DPT ",
           "REM DLP ",      "REM DIT 0",     "REM DST 0",
           "REM DTI 0",     "REM TCU NO",    "REM DCONTYPE Answer"},
          SignalRemarks("SERIAL"))},
    {"TerminalSdlcMultipliesItsTimersBy20", kBaseR4, "None", 0,
     [] { return std::vector<tport>{SdlcPort("TSDLC")}; },
     Join({"CFG POR 5 TYP TSDLC PSS I CAR Switched CLO Internal SPE 9.6 PAU "
           "0.20 NRZ Yes ST1 60 SLO 200 RET 3 MFS Yes"},
          SignalRemarks("SERIAL"))},
    {"TerminalSdlcOfReleaseOneTerminalUnit", kTermR1, "None", 0,
     [] { return std::vector<tport>{SdlcPort("TSDLC")}; },
     Join({"CFG POR 5 TYP TSDLC PSS I CAR Switched CLO Internal SPE 9.6 NRZ "
           "Yes PAU 0.20 ST1 60 SLO 200 RET 3 MFS Yes"},
          SignalRemarks("SERIAL"))},
    {"TerminalSdlcOfReleaseOneHostUnit", kHostR1, "None", 0,
     [] {
       tport p = SdlcPort("TSDLC");
       // The expected line still says "PSS I", so the disabled state does not show on this
       // release-1 line; the HostSdlc case below, on release 4, gives "PSS O" for the same
       // setting. PAU, ST1, SLO, RET and MFS are missing as well, although SdlcPort() sets them.
       Set(p.pss, "Disabled");
       return std::vector<tport>{p};
     },
     Join({"CFG POR 5 TYP TSDLC PSS I CAR Switched CLO Internal SPE 9.6 NRZ "
           "Yes"},
          SignalRemarks("SERIAL"))},
    {"HostSdlc", kBaseR4, "None", 0,
     [] {
       tport p = SdlcPort("HSDLC");
       // The state does show here, as "PSS O". The line ends after NRZ, without the timers and
       // retries that a TSDLC port has.
       Set(p.pss, "Disabled");
       return std::vector<tport>{p};
     },
     Join({"CFG POR 5 TYP HSDLC PSS O CAR Switched CLO Internal SPE 9.6 NRZ "
           "Yes"},
          SignalRemarks("SERIAL"))},
    {"HostSdlcOfRelease1", kHostR1, "None", 0,
     [] { return std::vector<tport>{SdlcPort("HSDLC")}; },
     Join({"CFG POR 5 TYP HSDLC PSS I CAR Switched CLO Internal SPE 9.6 NRZ "
           "Yes"},
          SignalRemarks("SERIAL"))},
    {"TerminalBisyncOfTesk4Release6",
     kTesk4R6,
     "None",
     0,
     [] {
       tport p = BisyncPort("TBSC");
       p.dsr = p.dtr = 0;
       // An empty rcl removes the RCL key from the CFG line but leaves the remark, "REM RCL " with
       // nothing after the blank.
       p.rcl[0] = '\0';
       return std::vector<tport>{p};
     },
     {"CFG POR 7 TYP TBSC CTS NO DCD NO DSR NO DTR NO RTS NO PSS I CAR "
      "Constant CLO Internal SPE 19.2 PAU 0.25 RTO 3 RET 8 SLO 30 IBS YES",
      "REM THT: 12", "REM PAUSE: 0.25", "REM IBS YES", "REM CTS NO",
      "REM DCD NO", "REM DSR NO", "REM DTR NO", "REM RTS NO", "REM RCL ",
      "REM IREQUIRED YES", "REM DevPhysType SERIAL"}},
    {"TerminalBisyncOfRelease1", kTermR1, "None", 0,
     [] {
       tport p = BisyncPort("TBSC");
       // An empty tht leaves out the whole THT remark; PAUSE and IBS are still expected.
       p.tht[0] = '\0';
       return std::vector<tport>{p};
     },
     Join({"CFG POR 7 TYP TBSC PSS I CAR Constant CLO Internal SPE 19.2 PRA "
           "5",
           "REM PAUSE: 0.25", "REM IBS YES"},
          SignalRemarks("SERIAL"))},
    {"HostBisyncOfBaseRelease4", kBaseR4, "None", 0,
     [] { return std::vector<tport>{BisyncPort("HBSC")}; },
     Join({"CFG POR 7 TYP HBSC PSS I CAR Constant CLO Internal SPE 19.2",
           "REM IBS YES"},
          SignalRemarks("SERIAL"))},
    {"RjeOfTesk4Release6",
     kTesk4R6,
     "None",
     0,
     [] {
       tport p = BisyncPort("PRJE");
       // Changes one signal from its usual NO, to show that an RJE port's line and remarks both
       // take it from the port.
       p.cts = 1;
       return std::vector<tport>{p};
     },
     {"CFG POR 7 TYP PRJE CTS YES DCD NO DSR YES DTR YES RTS NO RCL Default "
      "PSS I CAR Constant CLO Internal SPE 19.2 RTO 3 RET 8",
      "REM CTS YES", "REM DCD NO", "REM DSR YES", "REM DTR YES", "REM RTS NO",
      "REM RCL Default", "REM IREQUIRED YES", "REM DevPhysType SERIAL"}},
    {"RjeOfTesk4Release5AtStepLevel0RepeatsItsHead",
     kTesk4R5,
     "None",
     0,
     [] {
       tport p = BisyncPort("SRJE");
       // Keeps the signal remarks away, so the block shrinks to two lines: the head without a
       // single key, and the device remark.
       Set(p.dev, "ISDN");
       return std::vector<tport>{p};
     },
     {"CFG POR 7 TYP SRJE", "REM DevPhysType ISDN"}},
    {"AsyncOfTesk4Release6", kTesk4R6, "None", 0,
     [] { return std::vector<tport>{AsyncPort("TASC")}; },
     Join({"CFG POR 1 TYP TASC CTS NO DCD NO DSR YES DTR YES RTS NO RCL "
           "Default PSS I CAR Constant SPE 9600 PHY 232 PAR Even DAT 8 STO 1 "
           "IDL 10 TFG 20 RFC 30 ESF YES AOF 1 RTC D ORT YES PRT 2265",
           "REM RTC D", "REM ORT YES", "REM PRT 2265"},
          SignalRemarks("SERIAL"))},
    {"AsyncOfBaseRelease4", kBaseR4, "None", 0,
     [] {
       tport p = AsyncPort("HASC");
       p.esf = 0;
       // The same signed 16-bit form as HTC: 40000 is expected as "IDL -25536".
       p.idl = 40000;
       return std::vector<tport>{p};
     },
     Join({"CFG POR 1 TYP HASC PSS I CAR Constant SPE 9600 PHY 232 PAR Even "
           "DAT 8 STO 1 IDL -25536 TFG 20 RFC 30 ESF NO AOF 1",
           "REM RTC D", "REM ORT YES", "REM PRT 2265"},
          SignalRemarks("SERIAL"))},
    {"IsdnLineOfPort11",
     kBaseR4,
     "None",
     0,
     [] {
       tport p = SdlcPort("HSDLC");
       // Port 11 is written by name, as WAN2, and port 10 in the next case as WAN1; lower numbers
       // such as 5 are written as digits.
       p.portid = 11;
       // Lower case on purpose: the device must be recognised as ISDN whatever its case, while the
       // remark repeats the text exactly as staged.
       Set(p.dev, "isdn");
       Set(p.ist, "US5ESS");
       p.ict = 12;
       p.ira = 1;
       p.icd = 5;
       p.ift = 200;
       Set(p.ils, "5551234");
       Set(p.lid, "01");
       return std::vector<tport>{p};
     },
     {"CFG POR WAN2 TYP HSDLC PSS I CAR Switched CLO Internal SPE 9.6 NRZ "
      "Yes",
      "CFG POR WAN2 TYP HSDLC IST US5ESS ICT 12 IRA 1 ICD 5 IFT 200 IFP 0 "
      "ILS 5551234 LID 01",
      "REM IST US5ESS", "REM ICT 12", "REM IRA 1", "REM ICD 5", "REM IFT 200",
      "REM IFP 0", "REM ILS 5551234", "REM LID 01", "REM DevPhysType isdn"}},
    {"IsdnDeviceOfPort10HasNoIsdnLine",
     kBaseR4,
     "None",
     0,
     [] {
       tport p = SdlcPort("HSDLC");
       p.portid = 10;
       Set(p.dev, "ISDN");
       // An ISDN setting is staged, yet neither a CFG line nor a remark with it is expected on
       // port 10; only the device remark remains. On port 11 the same member gives "ILS 5551234"
       // in both places.
       Set(p.ils, "5551234");
       return std::vector<tport>{p};
     },
     {"CFG POR WAN1 TYP HSDLC PSS I CAR Switched CLO Internal SPE 9.6 NRZ "
      "Yes",
      "REM DevPhysType ISDN"}},
    {"ProtocolOfNoTableGetsRemarksOnly", kTesk4R6, "None", 0,
     [] {
       // ISDN is a device here used as a protocol name. No CFG line results, not even a head, but
       // the port's closing remarks are still written.
       tport p = Port(2, "ISDN");
       Set(p.linenau, "N2");
       // An empty device does not count as ISDN, so the signal remarks stay and the device remark
       // ends after its blank.
       Set(p.dev, "");
       return std::vector<tport>{p};
     },
     Join({"REM CTS NO", "REM DCD NO", "REM DSR YES", "REM DTR YES",
           "REM RTS NO", "REM RCL Default", "REM IREQUIRED YES"},
          {"REM DevPhysType "})},
    {"PortNumbersFrom34OnGetNoLines", kBaseR4, "None", 0,
     [] {
       // Ports 34 and 200 give nothing at all, remarks included. Port 8 is staged last to show
       // that the writer skips such ports and goes on to the next one instead of stopping.
       return std::vector<tport>{Port(34, "TSDLC"), Port(200, "HASC"),
                                 Port(8, "PRJE")};
     },
     Join({"CFG POR 8 TYP PRJE"}, SignalRemarks("SERIAL"))},
};

// Joins the fixture that stages and writes ports with the parameter interface, so each row of
// kCases runs as a test of its own with a fresh fixture.
class PortLines : public PortWriteTest,
                  public ::testing::WithParamInterface<Case> {};

// Sets up the unit of the row, writes its ports and compares the whole block. Because the full
// list is compared, an extra, missing or reordered line counts as much as a wrong value.
TEST_P(PortLines, BlockLineByLine) {
  const Case &c = GetParam();
  // Both ebg_ and the step level must be in place before Blocks() runs, since the lines are
  // composed there.
  ebg_ = c.ebg;
  // The level passed is fixed at 5, which matches the one version in the table, "4.0.05". A row
  // with another version would still get level 5 unless the level became a member of Case.
  if (strcmp(c.codeversion, "None") != 0)
    SetStepLevel(c.producttype, c.codeversion, 5);
  ExpectLines(Blocks(c.producttype, c.ports(), c.codeversion), c.lines);
}

// Must come after kCases. The lambda names each test after its row, so a failure shows the case by
// name and not by its index.
INSTANTIATE_TEST_SUITE_P(Protocols, PortLines, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                           return info.param.name;
                         });

/* ---- The LAN protocol for the later lines ---------------------------- */

using PortState = PortWriteTest;

TEST_F(PortState, LanProtocolStaysNoneWithoutLanPort) {
  // Neither port is a LAN port, so the global lantype and the writer's own unitdslan must both
  // still read "none" after the ports are written.
  Blocks(kBaseR4, {Port(1, "XFR"), Port(2, "TSDLC")});
  EXPECT_STREQ(lantype, "none");
  EXPECT_STREQ(Writer().unitdslan, "none");
}

TEST_F(PortState, LanPortSetsItsProtocolAndStartcmdKeepsTheLastHead) {
  // The LAN port stands in the middle on purpose: its protocol must survive the serial port
  // written after it, while startcmd is replaced by every port and ends with the head of port 2.
  Blocks(kBaseR4, {Port(1, "XFR"), LanPort("ENC"), Port(2, "TSDLC")});
  EXPECT_STREQ(lantype, "ENC");
  EXPECT_STREQ(Writer().unitdslan, "ENC");
  EXPECT_STREQ(Writer().startcmd, "CFG POR 2 TYP TSDLC");
}

TEST_F(PortState, PortsAreWrittenInStagingOrder) {
  // The higher port number is staged first, so a writer that sorted by number would return the two
  // heads the other way round.
  std::vector<std::string> lines =
      Blocks(kBaseR4, {Port(2, "PRJE"), Port(1, "SRJE")});
  std::vector<std::string> heads;
  // Drops the remarks. On this unit an RJE port's only CFG line is its bare head, so one entry per
  // port is left.
  for (const std::string &l : lines)
    if (l.rfind("CFG", 0) == 0) heads.push_back(l);
  ExpectLines(heads, {"CFG POR 2 TYP PRJE", "CFG POR 1 TYP SRJE"});
}

/* The longest values the staged members hold stay within the line. */
TEST_F(PortState, WidestValuesFitTheLineBuffer) {
  // Starts from the full frame-relay port, so the long dial texts come on top of lines that are
  // already well filled.
  tport p = FrameRelayPort("DBU", 4);
  // Fills 40 characters and adds no terminating zero; the MHS check below expects exactly 40
  // letters before the next key.
  for (char *t : {p.mis, p.mds, p.mhs}) memset(t, 'M', 40);
  // The comma makes both assignments the loop body. 65535 is the widest value of the unsigned
  // member, but it is written as a signed 16-bit number and so appears as -1.
  for (Pv &v : p.pv) Set(v.pvport, "WAN2"), v.pvdlci = 65535;
  Set(p.dct, "Direct");
  Set(p.dpt, "WAN1");
  Set(p.dlp, "WAN2");
  std::vector<std::string> lines = Blocks(kTesk4R6, {p});
  // Records that the dial line was met. Without it the checks inside the if would pass unnoticed
  // when no line has that prefix.
  bool found = false;
  for (const std::string &l : lines) {
    // Strictly less, so that the buffer also has room for the terminating zero.
    EXPECT_LT(l.size(), kOutBufSize);
    if (l.rfind("CFG POR 4 TYP DBU DCT", 0) == 0) {
      found = true;
      // Checks the end of the circuit list together with the two keys after it, which shows that
      // the eighth circuit is complete and nothing is lost behind it.
      EXPECT_NE(l.find(" PV8 WAN2,-1 DPT WAN1 DLP WAN2"), std::string::npos)
          << l;
      // MHS is the last of the long texts; finding all 40 letters followed by DTI proves that the
      // line was not cut there.
      EXPECT_NE(l.find(std::string(" MHS ") + std::string(40, 'M') + " DTI"),
                std::string::npos)
          << l;
    }
  }
  EXPECT_TRUE(found);
}

}  // namespace
