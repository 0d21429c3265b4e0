/*
 * This file times GETUNIT on the largest current-kind unit file the
 * records allow (12 ports of 122 PUs with 32 devices each, 242 map entries,
 * 120 X.25 pass-through entries with 9 hunt members) beside a plain
 * line-by-line read of the same file, and prints the ratio. GETUNIT reads
 * the file once and walks the text twice: for the checksum, for the fields.
 */
#include <benchmark/benchmark.h>
#include <stdio.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PELLAML.h"
#include "benchutil.h"

namespace {

// Composes a unit file in memory as a list of lines, closes it with a checksum line, and times
// GETUNIT on the written file against a plain read. composeUnit adds up lineSum over the finished
// list, so a line added to the unit must go in before that sum is taken. main stores the path in
// gPath and writes the file before the benchmarks start, as both of them read from that path.
std::string gPath;

/* The checksum rule of the unit files, for the composed file's last line. */
uint32_t lineSum(const std::string &line) {
  uint32_t sum = 0;
  // Bytes count as signed, whatever the platform's plain char is: 0xE4 adds -28, which the
  // unsigned sum takes modulo 2^32. Characters after the first 501 are left out.
  for (size_t i = 0; i < line.size() && i < 501; ++i)
    sum += static_cast<uint32_t>(
        static_cast<int>(static_cast<signed char>(line[i])));
  if (line.size() <= 501) sum += 13;
  return sum;
}

std::vector<std::string> composeUnit() {
  std::vector<std::string> l = {
      "REM ConfigVer: 1.002",
      "REM ProductType: 46",
      "REM CodeVersion: 6.2.01",
      "REM Cfg_Descrip: Largest unit\x02" + std::string(200, 'd'),
      "REM ENANV1: 1",
      "REM NVMACName1: HOSTA",
      "REM IMAISTRFMT: 1",
      "REM SLO: " + std::string(40, 's'),
      "cfg ent clr",
      "CFG PID UNIT1 BCT A SLT YES ENB YES IXT all IPT 3,100 SRP low HBW 40 "
      "NVD 400000000001 "
      "NS1 Answer NVX 05D00001 RSA 8 BRP 32768 MAG 30 HLT 4 CRT 60 SPL 5 IBN 2",
      "CFG PID UNIT1 IMA 400000000099 IM2 400000000022 IRN 1F IR2 2A BDL 3 CID "
      "ABCD1234 TPE YES "
      "TSP 0 TPA odd TDB 08 TST 1 TID 250 TIP 10.2.2.2 MPD 2 ERB Yes RTP 0 TBP "
      "NO BAG 40000"};
  // The twelfth slot has no name of its own and repeats "1", which brings the file to 12 port
  // sections.
  const char *ports[12] = {"LAN", "1", "2", "3",    "4",    "5",
                           "6",   "7", "8", "WAN1", "WAN2", "1"};
  for (int p = 0; p < 12; ++p) {
    l.push_back(std::string("CFG POR ") + ports[p] +
                " TYP XFR PSS Enabled SPE 64K CLO External LMP AnnexD LPT 10 "
                "FSP 6 T1 3 N2 3");
    // The number in the keyword runs from 1 to 9 and starts again, so the 20 lines end with
    // PV2PORT.
    for (int r = 0; r < 20; ++r)
      l.push_back("REM PV" + std::to_string(r % 9 + 1) + "PORT: 3");
    // Each CU takes 48 lines: its own, 15 PUMAP remarks and 32 devices. With the port line and the
    // 20 remarks above, a port has 21 + 122 * 48 = 5877 lines.
    for (int c = 0; c < 122; ++c) {
      char cu[16];
      snprintf(cu, sizeof cu, "%02X", c + 1);
      l.push_back(std::string("CFG CU ") + ports[p] + " " + cu +
                  " CSS Enabled CUN NAU" + cu + " XID 05D000" + cu +
                  " SSA 4 RSA 4 RMA 400000000001");
      for (int r = 0; r < 15; ++r)
        l.push_back(std::string("REM PUMAP: ") + ports[p] + " 16");
      for (int d = 0; d < 32; ++d)
        l.push_back(std::string("CFG DV ") + ports[p] + " " + cu + " " +
                    std::to_string(d) + " MOD CRT");
    }
  }
  for (int m = 0; m < 242; ++m) {
    l.push_back("REM SOURCEMAP: NAU" + std::to_string(m) +
                " 05D00001 1 16 400000000001 4 4 No <-- None 0");
    l.push_back("REM DESTMAP: NAU" + std::to_string(m) +
                " 05D00002 2 17 HOSTB 4 0 None None 0");
    l.push_back("REM ADESTMAP: NAU" + std::to_string(m) +
                " 0 0 None 0 Default None");
  }
  for (int x = 0; x < 120; ++x) {
    l.push_back("REM X25PMAP: 1 DEST" + std::to_string(x) + " 4 4 16 None");
    for (int h = 0; h < 9; ++h)
      l.push_back("REM X25PHUNT: " + std::to_string(x) + " 3 None");
  }
  l.push_back("cfg act");
  l.push_back("cfg end");
  // The sum covers every line up to "cfg end" but not the checksum line itself, which is appended
  // afterwards.
  uint32_t sum = 0;
  for (const std::string &line : l) sum += lineSum(line);
  char chk[32];
  snprintf(chk, sizeof chk, "REM CheckSum: %lx",
           static_cast<unsigned long>(sum));
  l.push_back(chk);
  return l;
}

void BM_GetUnit(benchmark::State &state) {
  std::vector<char> path = PathText(gPath);
  tunit unit;
  for (auto _ : state) {
    int ok = GETUNIT(path.data(), &unit);
    benchmark::DoNotOptimize(ok);
    // 46 is the ProductType that composeUnit writes; testing it shows that the fields were really
    // filled and that the call did not merely return success.
    if (!ok || unit.producttype != 46) state.SkipWithError("GETUNIT failed");
  }
}

void BM_PlainRead(benchmark::State &state) {
  PlainRead(state, gPath);
}

}  // namespace

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetUnit)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
  BenchHome home("bench_pellaml");
  if (!home.ok()) return 1;
  gPath = home.File("LARGEST.CFG");
  WriteLines(gPath, composeUnit());
  printf("unit file: %ju bytes\n",
         static_cast<uintmax_t>(std::filesystem::file_size(gPath)));

  benchmark::Initialize(&argc, argv);
  TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double plain = reporter.Time("BM_PlainRead");
  // The plain time is the divisor, so the ratio is printed only when that benchmark gave a
  // positive time.
  if (plain > 0)
    printf("GETUNIT / plain read: %.2f (aim: within 4)\n",
           reporter.Time("BM_GetUnit") / plain);
  benchmark::Shutdown();
  return 0;
}
