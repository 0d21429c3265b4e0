/*
 * This file times reading a unit with its ports (GETUNIT, GETPORTCOUNT and
 * GETPORT) on the largest unit files the records allow, of both kinds,
 * beside a plain line-by-line read of the same file, and prints the
 * ratios. The current-kind file has 12 ports with every port keyword and
 * remark line, each with 122 PUs of 32 devices; the older-kind file has 11
 * bisync ports (its LAN port is raw port 9) (each makes the closing pass read the file again, the worst
 * case) with every older-kind port keyword, 122 CU lines each and NetView
 * PUs whose addresses are looked up by name.
 */
#include <benchmark/benchmark.h>
#include <stdio.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PELLAML.h"
#include "benchutil.h"

namespace {

// Both paths stay empty until main fills them. The benchmarks are registered before main but read
// the paths only when they run, so the files must be written before the run starts.
std::string gCurrent, gOlder;

// composeCurrent uses all 12 names and composeOlder only the first 11, so "9" has to stay last.
// composeOlder also singles out the port at index 3, so reordering the names moves its special CU
// ids to another port.
const char *kPorts[12] = {"LAN", "1", "2", "3",    "4",    "5",
                          "6",   "7", "8", "WAN1", "WAN2", "9"};

// Each port adds 1 port line, 24 remarks and 122 groups of 34 lines (CU, PUMAP and 32 DV), which
// is 4173 lines. With 5 head lines and 2 closing lines, the 12 ports make 50083 lines.
std::vector<std::string> composeCurrent() {
  std::vector<std::string> l = {
      "REM ConfigVer: 1.002", "REM ProductType: 20", "cfg ent clr",
      "CFG PID UNIT1 BCT A SLT YES IBN 2",
      "CFG IPA 10.1.1.1 NMK 255.0.0.0 DFG 10.1.1.254"};
  // These texts carry no name for the port they go with, so they are written right after its CFG
  // POR line and before its first CU line.
  const char *remarks[] = {"BurnedInMAC: 400000000001",
                           "THT: 12",
                           "PAUSE: 0.20",
                           "EnaSAPFreqCtl: 1",
                           "SAPFwdInterval: 30",
                           "RIPFilterInterval: 60",
                           "PXA: ENABLED",
                           "BPT: BOTH",
                           "IXF: LLC",
                           "IP2: 10.2.2.2",
                           "DCT: Hayes",
                           "PV3PORT: 5",
                           "PV3DLCI: 100",
                           "DPT: LAN",
                           "MIS: ATZ",
                           "DCONTYPE: Answer",
                           "LFF: All",
                           "RTC: 0D",
                           "ARP: Auto",
                           "DevPhysType: SERIAL",
                           "IST: US5ESS",
                           "ILS: 5551234",
                           "LID: line",
                           "PRT: Pass"};
  for (int p = 0; p < 12; ++p) {
    l.push_back(std::string("CFG POR ") + kPorts[p] +
                " TYP XFR PSS I SPE 64K CLO External LMP AnnexD LPT 10 FSP 6 "
                "T1 3 T2 1 TTI 30 RWS 7 TWS 7 "
                "N2 3 VMA 400000000002 VRN 21 VBN 1 IPA 10.3.3.3 NMK "
                "255.255.0.0 MAC 400000000003 BCT All "
                "SLT YES LSP 4 CBS 64 EBS 0 SBP None SLW 5 DLW 10 IRD 36");
    for (const char *r : remarks) l.push_back(std::string("REM ") + r);
    // The CU address is c + 1 in two hex digits, from 01 to 7A. The addresses repeat from port to
    // port, so the DV lines give the port as well as the address.
    for (int c = 0; c < 122; ++c) {
      char cu[8];
      snprintf(cu, sizeof cu, "%02X", c + 1);
      l.push_back(std::string("CFG POR ") + kPorts[p] + " CU " + cu +
                  " CSS Enabled NAU NAU" + cu + " XID 05D000" + cu +
                  " SSA 4 RSA 4 RMA 400000000001");
      l.push_back(std::string("REM PUMAP: ") + kPorts[p]);
      for (int d = 0; d < 32; ++d)
        l.push_back(std::string("CFG DV ") + kPorts[p] + " " + cu + " MOD CRT");
    }
  }
  l.push_back("cfg act");
  l.push_back("cfg end");
  return l;
}

// Each port adds 1 port line and 122 groups of 5 lines (one CU and four DEV), so 11 ports and the
// 4 head lines make 6725 lines.
std::vector<std::string> composeOlder() {
  std::vector<std::string> l = {
      "ProductType 45", "CFG PID UNIT1 NC1 A1 NC2 A2 NS1 Originate IBN 2",
      "CFG CNA public CIP 10.9.9.9 CTP on", "CFG IXT 2,100 IPT all"};
  /* the older kind numbers its LAN port 9, so it has no port 9 besides */
  for (int p = 0; p < 11; ++p) {
    std::string port = kPorts[p];
    l.push_back("CFG POR " + port +
                " TYP TBSC PSS I SPE 19200 CLO Internal N2 3 ISF 30,60 IRF "
                "10,20 PXA ENA "
                "BPT Both RUT 60 RAT 180 IXF LLC IP2 10.2.2.2 NM2 255.0.0.0 "
                "DCT HAYES PV1 3,100 PV2 4,200 "
                "DPT LAN DLP 3 DIT 60 DST 60 MIS ATZ MDS ATDT MHS ATH DTI 60 "
                "TCU YES LFF All RTU No IBS YES "
                "CTS YES DCD YES DSR YES DTR YES RTS YES RCL Default RTC 0D "
                "ARP Auto ORT YES IST US5ESS "
                "ICT 12 ILS 5551234 LID line XFU EOM PRT Pass IPA 10.3.3." +
                std::to_string(p + 1));
    for (int c = 0; c < 122; ++c) {
      char cu[8], cid[8];
      snprintf(cu, sizeof cu, "%02X", c + 1);
      // The id joins port index and CU number, both counted from 1: p = 2 and c = 0 give 0301.
      // This keeps the ids distinct across the whole file, not just within a port.
      snprintf(cid, sizeof cid, "%02X%02X", p + 1, c + 1);
      // The first two CUs of port 3 take the ids A1 and A2, the values that NC1 and NC2 carry in
      // the CFG PID line, in place of 0401 and 0402. They cannot clash with the four-digit ids.
      std::string id = (p == 3 && c == 0)   ? "A1"
                       : (p == 3 && c == 1) ? "A2"
                                            : cid;
      l.push_back("CFG POR " + port + " CU " + cu + " CID " + id +
                  " CSS Enabled NAU NAU" + cu + " XID 05D000" + cu +
                  " SSA 4 RSA 4 RMA 400000000001 SDL 0016 PRD 005");
      // d takes the values 0, 8, 16 and 24, giving four identical DEV lines per CU.
      for (int d = 0; d < 32; d += 8)
        l.push_back("CFG DEV " + port + " " + cu + " MOD CRT");
    }
  }
  return l;
}

// GETUNIT has to come first, because it builds the raw port list of an older-kind unit. The port
// count is compared with the number composed, so a reader that drops ports is reported as an error
// instead of passing as a fast one.
void unitAndPorts(benchmark::State &state, const std::string &p, uint8_t want) {
  std::vector<char> path = PathText(p);
  tunit unit;
  portarray ports;
  for (auto _ : state) {
    int ok = GETUNIT(path.data(), &unit);
    uint8_t count = GETPORTCOUNT(path.data());
    // GETPORT is skipped when GETUNIT fails, and either failure leaves ok at 0.
    ok = ok && GETPORT(path.data(), &ports);
    benchmark::DoNotOptimize(ok);
    if (!ok || count != want) state.SkipWithError("reading the ports failed");
  }
}

void BM_PlainReadCurrent(benchmark::State &s) {
  PlainRead(s, gCurrent);
}
void BM_PortsCurrent(benchmark::State &s) {
  unitAndPorts(s, gCurrent, 12);
}
void BM_PlainReadOlder(benchmark::State &s) {
  PlainRead(s, gOlder);
}
void BM_PortsOlder(benchmark::State &s) {
  unitAndPorts(s, gOlder, 11);
}

}  // namespace

// main looks the times up by these function names, so renaming a benchmark means changing its
// string there too. All four share one unit, which lets their times be divided directly.
BENCHMARK(BM_PlainReadCurrent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PortsCurrent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadOlder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PortsOlder)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
  BenchHome home("bench_ports");
  if (!home.ok()) return 1;
  gCurrent = home.File("CURRENT.CFG");
  gOlder = home.File("OLDER.CFG");
  // Both files are written once, before any timing, and the benchmarks only read them.
  WriteLines(gCurrent, composeCurrent());
  WriteLines(gOlder, composeOlder());
  printf("current-kind file: %ju bytes; older-kind file: %ju bytes\n",
         static_cast<uintmax_t>(std::filesystem::file_size(gCurrent)),
         static_cast<uintmax_t>(std::filesystem::file_size(gOlder)));

  benchmark::Initialize(&argc, argv);
  TimesReporter rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  double plainCurrent = rep.Time("BM_PlainReadCurrent"),
         plainOlder = rep.Time("BM_PlainReadOlder");
  // A plain time of zero, which cannot be a divisor, prints no ratio. With a plain read of 10 ms
  // and port reading of 30 ms, the line shows 3.00.
  if (plainCurrent > 0)
    printf("current kind: GETUNIT+GETPORTCOUNT+GETPORT / plain read: %.2f\n",
           rep.Time("BM_PortsCurrent") / plainCurrent);
  if (plainOlder > 0)
    printf("older kind: GETUNIT+GETPORTCOUNT+GETPORT / plain read: %.2f\n",
           rep.Time("BM_PortsOlder") / plainOlder);
  benchmark::Shutdown();
  return 0;
}
