/*
 * This file times reading every record family of the largest current-kind
 * unit the records allow (its 11 nameable ports with 122 PUs of 32 devices
 * each, 242 map
 * entries, 120 X.25 pass-through entries with 9 hunt members) as a caller
 * reads it: GETUNIT, GETPORTCOUNT and GETPORT, GETPUCOUNT and GETPU per
 * port, GETMAPCOUNT and GETMAPENTRY, GETX25PASSCOUNT and GETX25PASS, beside
 * a plain line-by-line read of the same file. Each call opens and reads the
 * file itself, so the whole read is one pass per call; the figures printed
 * at the end are the whole read, each family's calls and their ratio to the
 * plain read. The twenty override tables are timed on an override file of
 * 50 entries a table.
 */
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PELLAML.h"
#include "benchutil.h"

namespace {

// Builds a synthetic unit file and an override file, then times the library's count and get calls
// on them. main sets gPath and its char copy gPathBuf and writes both files before it starts the
// benchmarks, because every benchmark finds its input through these two globals. The counts the
// writers produce return as literals in the benchmarks' checks (122, 242, 120 and 1000), so a
// change on one side needs the same change on the other. At the end main looks the times up by
// benchmark name and relates them to the plain read.
std::string gPath;
std::vector<char> gPathBuf;
/* Every port a unit can name (the twelfth slot of a portarray has no name of its own). */
constexpr int kPortCount = 11;
const char *const kPorts[kPortCount] = {"LAN", "1", "2", "3",    "4",   "5",
                                        "6",   "7", "8", "WAN1", "WAN2"};
// The id at an index belongs to the name at the same index of kPorts: "LAN" is 9, "1" to "8" are
// their own numbers, "WAN1" is 10 and "WAN2" is 11. writeUnit writes the names while the PU reads
// ask by id, so both lists must keep the same order.
const uint8_t kPortIds[kPortCount] = {9, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11};
const char *const kDvAddr[32] = {
    "40", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "4A",
    "4B", "4C", "4D", "4E", "4F", "50", "D1", "D2", "D3", "D4", "D5",
    "D6", "D7", "D8", "D9", "5A", "5B", "5C", "5D", "5E", "5F"};

/* The unit as the writer lays it out: port line, CU lines with their PU
 * remark lines and device lines, then the map and X.25 remark lines. */
void writeUnit(const std::string &path) {
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) abort();
  fprintf(f,
          "REM ConfigVer: 1.002\r\nREM ProductType: 46\r\nREM CodeVersion: "
          "6.2.01\r\ncfg ent clr\r\n");
  fprintf(f,
          "CFG PID UNIT1 BCT A SLT YES ENB YES NVD 400000000001 NS1 Answer RSA "
          "8 CID ABCD1234\r\n");
  for (int p = 0; p < kPortCount; ++p) {
    fprintf(f,
            "CFG POR %s TYP %s PSS Enabled SPE 64K CLO External LMP AnnexD LPT "
            "10 FSP 6\r\n",
            kPorts[p], p == 0 ? "TKR" : "XFR");
    // c + 1 gives the CU addresses 01 to 7A in hex. Each CU takes 37 lines (its own, four remarks,
    // 32 devices), so a port comes to 1 + 122 * 37 = 4515 lines.
    for (int c = 0; c < 122; ++c) {
      fprintf(f,
              "CFG POR %s CU %02X CSS I NAU NAU%02X XID 05D000%02X SSA 04 RSA "
              "04 RMA 400000000001 MAX 7\r\n",
              kPorts[p], c + 1, c + 1, c + 1);
      fprintf(f,
              "REM PUMACName: HOST%02X\r\nREM PUMAP: 3\r\nREM PUDLCI: "
              "16\r\nREM PUTPR: High\r\n",
              c);
      for (int d = 0; d < 32; ++d)
        fprintf(f, "CFG POR %s CU %02X DV %s MOD CRT\r\n", kPorts[p], c + 1,
                kDvAddr[d]);
    }
  }
  // The three remark lines of a round form one map entry: BM_MapEntries expects a count of 242
  // from these 726 lines.
  for (int m = 0; m < 242; ++m) {
    fprintf(f,
            "REM SOURCEMAP: 05D00001 1 400000000001 04 04 NAU%d 16 No <-- None "
            "0\r\n",
            m);
    fprintf(f, "REM DESTMAP: -1 2 HOSTB 04 NAU%d 17 0 -1 0\r\n", m);
    fprintf(f, "REM ADESTMAP: 2 HOSTC 3 High 0 -1\r\n");
  }
  for (int x = 0; x < 120; ++x) {
    fprintf(f, "REM X25PMAP: 1 DEST%d 04 16 0 04\r\n", x);
    // The port runs from 1 to 8 and starts again, so the ninth member (h = 8) is on port 1 like
    // the first.
    for (int h = 0; h < 9; ++h)
      fprintf(f, "REM X25PHUNT: %d DTE%d\r\n", h % 8 + 1, h);
  }
  fprintf(f, "cfg act\r\ncfg end\r\n");
  fclose(f);
}

/* Fifty entries in every table's section. */
void writeOverrides(const std::string &cfg) {
  // Swaps the last four characters for the new extension, so LARGEST.CFG gives LARGEST.sys in the
  // same directory. This needs a path that ends in a dot and three letters.
  std::string sys = cfg.substr(0, cfg.size() - 4) + ".sys";
  FILE *f = fopen(sys.c_str(), "wb");
  if (!f) abort();
  const char *sections[][2] = {
      {"ExcessBurstControl", "001 0016 0100 0200"},
      {"IpRipControl", "001 0016 B"},
      {"IpStaticRoutes",
       "010.001.000.000 255.255.000.000 010.001.001.001 002 0016 Y"},
      {"IpBridgingControl", "001 0016 N"},
      {"IpxBridgingControl", "001 0016 N"},
      {"FilterIpxSap", "001 0016 Y"},
      {"FilterIpxRip", "001 0016 Y"},
      {"BridgedLlc2Priority", "400000000001 4 400000000002 F0 H"},
      {"FilterMacAddress", "400000000001 "},
      {"Llc2BridgingControl", "001 0016 N"},
      {"Llc2TarnManBridgingControl", "001 0016 N"},
      {"BpduControl", "001 0016 Y"},
      {"IpxStaticRoutes", "001 0016 00001234 000000AB 00000000C0DE"},
      {"IpxStaticSaps",
       "001 0016 00001234 FILE SERVER 0004 000000AB 00000000C0DE 0451 0002"},
      {"IpxSapsControl", "001 0016 Y 00001234 00000000C0DE 0004 PRINT SERVER"},
      {"IpxNetworkNumber", "001 0016 00001234"},
      {"IpSubnetMask", "010.000.000.001 010.000.000.009 255.000.000.000 "},
      {"ForwardMacAddress", "400000000003 "},
      {"IpX25ARP", "003 31100001 010.002.003.004 "},
      {"FrPvcInitState", "007 0016 "}};
  for (auto &s : sections) {
    fprintf(f, "[%s]\r\n", s[0]);
    // The keys run from 0000 to 0049 and all carry the same value; only the number of entries
    // matters to the timing.
    for (int i = 0; i < 50; ++i) fprintf(f, "%04d=%s\r\n", i, s[1]);
    fprintf(f, "\r\n");
  }
  fclose(f);
}

// Gives the library calls the writable char pointer they are passed throughout this benchmark. It
// points into gPathBuf, so it holds only while main's assignment stays the last change to that
// vector.
char *Path() {
  return gPathBuf.data();
}

void BM_PlainRead(benchmark::State &state) {
  PlainRead(state, gPath);
}

void BM_UnitAndPorts(benchmark::State &state) {
  tunit unit;
  auto ports = std::make_unique<portarray>();
  for (auto _ : state) {
    int ok = GETUNIT(Path(), &unit);
    uint8_t n = GETPORTCOUNT(Path());
    // GETPORT runs only when GETUNIT succeeded, so a failed first call ends in the error below and
    // not in a time for a shorter round.
    ok = ok && GETPORT(Path(), ports.get());
    benchmark::DoNotOptimize(n);
    if (!ok) state.SkipWithError("unit read failed");
  }
}

void BM_PUs(benchmark::State &state) {
  auto pus = std::make_unique<puarray>();
  for (auto _ : state) {
    for (int p = 0; p < kPortCount; ++p) {
      uint8_t id = kPortIds[p];
      // The two calls number the LAN port differently: the count takes 0 for it, GETPU takes 9.
      // For p = 0 the calls are therefore GETPUCOUNT(path, 0) and GETPU(path, 9); for the other
      // ports both get the same id.
      uint8_t n = GETPUCOUNT(Path(), id == 9 ? 0 : id);
      int ok = GETPU(Path(), id, pus.get());
      if (n != 122 || !ok) state.SkipWithError("PU read failed");
    }
  }
}

void BM_MapEntries(benchmark::State &state) {
  auto maps = std::make_unique<maparray>();
  for (auto _ : state) {
    uint8_t n = GETMAPCOUNT(Path());
    // The count is tested first, so GETMAPENTRY is called only when the file shows the 242 entries
    // that writeUnit wrote.
    if (n != 242 || !GETMAPENTRY(Path(), maps.get()))
      state.SkipWithError("map read failed");
  }
}

void BM_X25Pass(benchmark::State &state) {
  // GETX25PASS is given no buffer size, so the vector is made for the 120 entries writeUnit
  // writes, and the count is compared with 120 before the call.
  std::vector<TX25PassEntry> x(120);
  for (auto _ : state) {
    uint8_t n = GETX25PASSCOUNT(Path());
    if (n != 120 || !GETX25PASS(Path(), x.data()))
      state.SkipWithError("X.25 read failed");
  }
}

// Makes 29 calls a round: three for unit and ports, 22 for the PUs of 11 ports, two each for maps
// and X.25. Results are not tested here; the single-family benchmarks do that on the same file.
// The override tables are left out.
void BM_EveryFamily(benchmark::State &state) {
  tunit unit;
  auto ports = std::make_unique<portarray>();
  auto pus = std::make_unique<puarray>();
  auto maps = std::make_unique<maparray>();
  std::vector<TX25PassEntry> x(120);
  for (auto _ : state) {
    GETUNIT(Path(), &unit);
    GETPORTCOUNT(Path());
    GETPORT(Path(), ports.get());
    for (int p = 0; p < kPortCount; ++p) {
      GETPUCOUNT(Path(), kPortIds[p] == 9 ? 0 : kPortIds[p]);
      GETPU(Path(), kPortIds[p], pus.get());
    }
    GETMAPCOUNT(Path());
    GETMAPENTRY(Path(), maps.get());
    GETX25PASSCOUNT(Path());
    GETX25PASS(Path(), x.data());
  }
}

// Reads one table: NAME is pasted into both function names, so IPRIPCONTROL gives
// GETIPRIPCONTROLCOUNT and GETIPRIPCONTROL. The count call comes first because it sizes the buffer
// that the get call fills. The vector is made anew for each table, so its allocation is part of
// the measured time. A variable named total must be in scope where the macro is used.
#define OVR_READ(T, NAME)                       \
  {                                             \
    std::vector<T> v(GET##NAME##COUNT(Path())); \
    GET##NAME(Path(), v.data());                \
    total += v.size();                          \
  }

void BM_OverrideTables(benchmark::State &state) {
  for (auto _ : state) {
    // Sums the entries of all tables in one round: 20 tables of 50 give the 1000 tested below, so
    // a table that comes up short shows as an error.
    size_t total = 0;
    OVR_READ(TExcessBurstControl, EXCESSBURSTCONTROL)
    OVR_READ(TIpRipControl, IPRIPCONTROL)
    OVR_READ(TIpStaticRoute, IPSTATICROUTE)
    OVR_READ(TIpBridgingControl, IPBRIDGINGCONTROL)
    OVR_READ(TIpxBridgingControl, IPXBRIDGINGCONTROL)
    OVR_READ(TFilterIpxSap, FILTERIPXSAP)
    OVR_READ(TFilterIpxRip, FILTERIPXRIP)
    OVR_READ(TBridgedLlc2Priority, BRIDGEDLLC2PRIORITY)
    OVR_READ(TFilterMacAddress, FILTERMACADDRESS)
    OVR_READ(TBpduControl, BPDUCONTROL)
    OVR_READ(TLlc2Bridging, LLC2BRIDGING)
    OVR_READ(TLlc2TarnManBridging, LLC2TARNMANBRIDGING)
    OVR_READ(TIpxNetworkNumber, IPXNETWORKNUMBER)
    OVR_READ(TIpxStaticRoutes, IPXSTATICROUTES)
    OVR_READ(TIpxStaticSaps, IPXSTATICSAPS)
    OVR_READ(TIpxSapsControl, IPXSAPSCONTROL)
    OVR_READ(TIpSubnetMask, IPSUBNETMASK)
    OVR_READ(TForwardMacAddress, FORWARDMACADDRESS)
    OVR_READ(TIpX25ARP, IPX25ARP)
    OVR_READ(TFrPvcInitState, FRPVCINITSTATE)
    if (total != 1000) state.SkipWithError("override read failed");
  }
}

}  // namespace

// The registered name is the function's own, and main asks the reporter for the times by the same
// text; renaming a benchmark means changing its string in main too.
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnitAndPorts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PUs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_X25Pass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryFamily)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverrideTables)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
  BenchHome home("bench_families");
  if (!home.ok()) return 1;
  // Both path globals must be set before the benchmarks run, and the writers need gPath; home is
  // declared first so that it lives until main returns.
  gPath = home.File("LARGEST.CFG");
  gPathBuf = PathText(gPath);
  writeUnit(gPath);
  writeOverrides(gPath);
  printf("unit file: %ju bytes\n",
         static_cast<uintmax_t>(std::filesystem::file_size(gPath)));

  benchmark::Initialize(&argc, argv);
  TimesReporter rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  double plain = rep.Time("BM_PlainRead");
  // The plain time is the divisor of every ratio below, so the table is printed only when it is
  // positive.
  if (plain > 0) {
    // calls is the number of library calls in one round and must follow the benchmark's body. With
    // 29 calls, a round of 58 ms against a plain read of 1 ms prints 58 x plain and 2 x plain per
    // call.
    struct {
      const char *name, *what;
      int calls;
    } rows[] = {
        {"BM_UnitAndPorts", "GETUNIT, GETPORTCOUNT, GETPORT", 3},
        {"BM_PUs", "GETPUCOUNT and GETPU for 11 ports", 2 * kPortCount},
        {"BM_MapEntries", "GETMAPCOUNT, GETMAPENTRY", 2},
        {"BM_X25Pass", "GETX25PASSCOUNT, GETX25PASS", 2},
        {"BM_EveryFamily", "every count and get call", 7 + 2 * kPortCount}};
    printf("\nplain read: %.2f ms\n", plain);
    for (auto &r : rows) {
      double t = rep.Time(r.name);
      printf("%-40s %8.2f ms  %6.2f x plain  %5.2f x plain per call\n", r.what,
             t, t / plain, t / plain / r.calls);
    }
  }
  benchmark::Shutdown();
  return 0;
}
