/*
 * This file times the save of the largest unit the records allow, staged
 * as a caller stages it, beside one plain read of the files the save
 * writes: a TESK4 unit of release 6 with its 11 nameable ports (the LAN
 * port, bisync ports 1 to 8, frame relay on WAN1, X.25 on WAN2), 122 PUs
 * of 32 devices each on the bisync ports, 60 map entries (with the 122 PU
 * rows the 242 rows of the map table), 120 X.25 pass-through entries of 9
 * hunt members and 100 entries in each of the twenty override tables.
 *
 * Timed: the staging (PUTUNIT, PUTPORT, PUTPU per port, PUTMAPENTRY,
 * PUTX25PASS, the twenty override puts, then DELBUFS), SAVEUNIT alone
 * (the staging of each iteration untimed), the read of the saved unit
 * through every exported reader, and the plain line-by-line read of the
 * saved configuration file and override file. The figures printed at the
 * end (medians when repetitions ran) give each beside the plain read, and
 * the share of the save's file syncs and renames; the aim is a save within
 * 3 times the read.
 */
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MORVELL.h"
#include "OVRREC.h"
#include "PELLAML.h"
#include "benchutil.h"
#include "unix/syscalls.h"
#include "win/dosfile.h"

namespace {

constexpr int16_t kProductType = 46; /* TESK4, release 6 */
constexpr int kPortCount = 11;
constexpr int kPus = 122;
constexpr int kMapEntries = 60; /* 2 rows each, beside the 122 PU rows */
constexpr int kX25Entries = 120;
constexpr int kOvrEntries = 100;

const char *const kPortLines[kPortCount] = {
    "CFG POR LAN TYP TKR",  "CFG POR 1 TYP TBSC",   "CFG POR 2 TYP TBSC",
    "CFG POR 3 TYP TBSC",   "CFG POR 4 TYP TBSC",   "CFG POR 5 TYP TBSC",
    "CFG POR 6 TYP TBSC",   "CFG POR 7 TYP TBSC",   "CFG POR 8 TYP TBSC",
    "CFG POR WAN1 TYP XFR", "CFG POR WAN2 TYP XDTE"};

template <size_t N>
void Set(char (&field)[N], const char *text) {
  memset(field, 0, N);
  memcpy(field, text, strnlen(text, N - 1));
}

/* One override table as the exports reach it. */
struct OvrTable {
  const char *section;
  const char *entry; /* an entry as the override file holds it */
  size_t size;
  uint16_t (*count)(char *);
  void (*get)(char *, void *);
  void (*put)(uint16_t, void *);
};

#define OVR(NAME, T, SECTION, ENTRY)                                   \
  OvrTable {                                                           \
    SECTION, ENTRY, sizeof(T), GET##NAME##COUNT,                       \
        [](char *p, void *e) { GET##NAME(p, static_cast<T *>(e)); },   \
        [](uint16_t n, void *e) { PUT##NAME(n, static_cast<T *>(e)); } \
  }

const OvrTable kOvrTables[] = {
    OVR(EXCESSBURSTCONTROL, TExcessBurstControl, "ExcessBurstControl",
        "001 0016 0100 0200"),
    OVR(IPRIPCONTROL, TIpRipControl, "IpRipControl", "001 0016 B"),
    OVR(IPSTATICROUTE, TIpStaticRoute, "IpStaticRoutes",
        "010.001.000.000 255.255.000.000 010.001.001.001 002 0016 Y"),
    OVR(IPBRIDGINGCONTROL, TIpBridgingControl, "IpBridgingControl",
        "001 0016 N"),
    OVR(IPXBRIDGINGCONTROL, TIpxBridgingControl, "IpxBridgingControl",
        "001 0016 N"),
    OVR(FILTERIPXSAP, TFilterIpxSap, "FilterIpxSap", "001 0016 Y"),
    OVR(FILTERIPXRIP, TFilterIpxRip, "FilterIpxRip", "001 0016 Y"),
    OVR(BRIDGEDLLC2PRIORITY, TBridgedLlc2Priority, "BridgedLlc2Priority",
        "400000000001 4 400000000002 F0 H"),
    OVR(FILTERMACADDRESS, TFilterMacAddress, "FilterMacAddress",
        "400000000001 "),
    OVR(LLC2BRIDGING, TLlc2Bridging, "Llc2BridgingControl", "001 0016 N"),
    OVR(LLC2TARNMANBRIDGING, TLlc2TarnManBridging, "Llc2TarnManBridgingControl",
        "001 0016 N"),
    OVR(BPDUCONTROL, TBpduControl, "BpduControl", "001 0016 Y"),
    OVR(IPXSTATICROUTES, TIpxStaticRoutes, "IpxStaticRoutes",
        "001 0016 00001234 000000AB 00000000C0DE"),
    OVR(IPXSTATICSAPS, TIpxStaticSaps, "IpxStaticSaps",
        "001 0016 00001234 FILE SERVER 0004 000000AB 00000000C0DE 0451 0002"),
    OVR(IPXSAPSCONTROL, TIpxSapsControl, "IpxSapsControl",
        "001 0016 Y 00001234 00000000C0DE 0004 PRINT SERVER"),
    OVR(IPXNETWORKNUMBER, TIpxNetworkNumber, "IpxNetworkNumber",
        "001 0016 00001234"),
    OVR(IPSUBNETMASK, TIpSubnetMask, "IpSubnetMask",
        "010.000.000.001 010.000.000.009 255.000.000.000 "),
    OVR(FORWARDMACADDRESS, TForwardMacAddress, "ForwardMacAddress",
        "400000000003 "),
    OVR(IPX25ARP, TIpX25ARP, "IpX25ARP", "003 31100001 010.002.003.004 "),
    OVR(FRPVCINITSTATE, TFrPvcInitState, "FrPvcInitState", "007 0016 "),
};

#undef OVR

/* The records of the unit, as a caller holds them. */
struct Records {
  tunit unit;
  portarray ports;
  uint8_t portcount = 0;
  std::vector<std::unique_ptr<puarray>> pus; /* by port slot */
  std::vector<uint8_t> pucount;
  maparray maps;
  std::vector<TX25PassEntry> x25;
  std::vector<std::string> ovr; /* by table: the records' bytes */
};

Records gRecords;
std::string gSeed, gSaved;
std::vector<char> gSavedArg;

const char *const kDvAddr[32] = {
    "40", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "4A",
    "4B", "4C", "4D", "4E", "4F", "50", "D1", "D2", "D3", "D4", "D5",
    "D6", "D7", "D8", "D9", "5A", "5B", "5C", "5D", "5E", "5F"};

/* The seed unit: its port lines and the override file, read back by the
 * exported readers for the records' defaults. */
void WriteSeed(const std::string &cfg) {
  std::vector<std::string> lines = {
      "REM ConfigVer: 1.002", "REM ProductType: 46", "REM CodeVersion: None"};
  for (const char *l : kPortLines) lines.push_back(l);
  WriteLines(cfg, lines);
  std::vector<std::string> sys;
  for (const OvrTable &t : kOvrTables) {
    sys.push_back(std::string("[") + t.section + "]");
    for (int i = 0; i < kOvrEntries; ++i) {
      char key[8];
      snprintf(key, sizeof key, "%04d=", i);
      sys.push_back(key + std::string(t.entry));
    }
    sys.push_back("");
  }
  WriteLines(cfg.substr(0, cfg.size() - 4) + ".sys", sys);
}

/* The PUs of bisync port p (1 to 8): 16 on ports 1 and 2, 15 elsewhere. */
int PusOfPort(int p) {
  return p <= 2 ? 16 : 15;
}

void FillPus(Records &r) {
  for (int slot = 0; slot < r.portcount; ++slot) {
    auto pus = std::make_unique<puarray>();
    memset(pus.get(), 0, sizeof *pus);
    uint8_t id = r.ports.parray[slot].portid;
    int n = id >= 1 && id <= 8 ? PusOfPort(id) : 0;
    for (int c = 0; c < n; ++c) {
      tpu &u = pus->puarry[c];
      char text[16];
      u.puid = static_cast<uint8_t>(0xC1 + c);
      Set(u.css, "Enabled");
      snprintf(text, sizeof text, "P%dN%02d", id, c);
      Set(u.cun, text);
      snprintf(text, sizeof text, "05D%02X%03X", id, c);
      Set(u.xid, text);
      Set(u.destname, "HOST1");
      Set(u.altdestname, "None");
      Set(u.contype, "Originate");
      Set(u.ssapstr, "04");
      Set(u.prd, "2");
      Set(u.tpr, "Default");
      Set(u.dat, "Half");
      Set(u.dbuport, "None");
      Set(u.dbudestname, "None");
      Set(u.altdbudestname, "None");
      Set(u.ica, "None");
      u.max = 7;
      u.ada = 0x40;
      for (int d = 0; d < 32; ++d) Set(u.devices[d], d % 2 ? "Printer" : "CRT");
    }
    r.pucount.push_back(static_cast<uint8_t>(n));
    r.pus.push_back(std::move(pus));
  }
}

void FillMaps(Records &r) {
  memset(&r.maps, 0, sizeof r.maps);
  for (int i = 0; i < kMapEntries; ++i) {
    MapEntry &e = r.maps.mapary[i];
    char text[16];
    snprintf(text, sizeof text, "MAP%03d", i);
    Set(e.nau, text);
    snprintf(text, sizeof text, "05E00%03X", i);
    Set(e.srcxid, text);
    Set(e.destxid, text);
    Set(e.srcport, "WAN1");
    snprintf(text, sizeof text, "%d", 16 + i);
    Set(e.srcdlci, text);
    Set(e.destport, "LAN");
    Set(e.destname, "HOST1");
    Set(e.altdestname, "None");
    Set(e.tpr, "High");
    Set(e.slx, "No");
    Set(e.calldir, "<--");
    Set(e.dbuport, "None");
    Set(e.dbudestname, "None");
    Set(e.altdbudestname, "None");
    Set(e.DteName, "None");
    Set(e.ica, "None");
    e.srcssap = e.srcdsap = e.destssap = 0x04;
  }
}

void FillX25(Records &r) {
  r.x25.assign(kX25Entries, TX25PassEntry());
  memset(r.x25.data(), 0, r.x25.size() * sizeof(TX25PassEntry));
  for (int i = 0; i < kX25Entries; ++i) {
    TX25PassEntry &e = r.x25[i];
    Set(e.FrLanPort, "LAN");
    Set(e.destname, "HOST1");
    e.ssap = 0x04;
    e.dsap = 0x08;
    e.dlci = static_cast<uint16_t>(100 + i);
    Set(e.farDTEName, "None");
    for (THuntGroupMember &m : e.huntGroup) {
      Set(m.X25Port, "WAN2");
      Set(m.DTEName, "None");
    }
  }
}

void ReadSeed(Records &r) {
  std::vector<char> seed = PathText(gSeed);
  if (GETUNIT(seed.data(), &r.unit) != 1) abort();
  r.portcount = GETPORTCOUNT(seed.data());
  memset(&r.ports, 0, sizeof r.ports);
  if (r.portcount != kPortCount || GETPORT(seed.data(), &r.ports) != 1) abort();
  for (const OvrTable &t : kOvrTables) {
    uint16_t n = t.count(seed.data());
    if (n != kOvrEntries) abort();
    std::string bytes(n * t.size, '\0');
    t.get(seed.data(), bytes.data());
    r.ovr.push_back(bytes);
  }
  Set(r.unit.cid, "1A2B3C4D");
  Set(r.unit.description, "Largest unit\r\nof the benchmark");
  FillPus(r);
  FillMaps(r);
  FillX25(r);
}

/* Stages the records under the saved path, from copies (the staging cuts
 * first words in the records it is given). */
void Stage(const Records &r) {
  char *path = gSavedArg.data();
  tunit u = r.unit;
  PUTUNIT(path, &u);
  auto ports = std::make_unique<portarray>(r.ports);
  PUTPORT(path, r.portcount, ports.get());
  for (size_t i = 0; i < r.pus.size(); ++i) {
    if (!r.pucount[i]) continue;
    auto pus = std::make_unique<puarray>(*r.pus[i]);
    PUTPU(path, r.ports.parray[i].portid, r.pucount[i], pus.get());
  }
  auto maps = std::make_unique<maparray>(r.maps);
  PUTMAPENTRY(path, kMapEntries, maps.get());
  std::vector<TX25PassEntry> x25 = r.x25;
  PUTX25PASS(static_cast<uint8_t>(x25.size()), x25.data());
  for (size_t t = 0; t < r.ovr.size(); ++t) {
    std::string bytes = r.ovr[t];
    kOvrTables[t].put(kOvrEntries, bytes.data());
  }
}

void BM_Stage(benchmark::State &state) {
  for (auto _ : state) {
    Stage(gRecords);
    DELBUFS();
  }
}

/* Time spent in the file syncs and renames of the saves, through the
 * platform's system-call seam (the sync of the directory after each rename
 * does not go through it). */
double gSyncMs = 0;

template <typename F>
auto Timed(F call) {
  auto start = std::chrono::steady_clock::now();
  auto rc = call();
  gSyncMs += std::chrono::duration<double, std::milli>(
                 std::chrono::steady_clock::now() - start)
                 .count();
  return rc;
}

int (*gRealFsync)(int);
int (*gRealRename)(const char *, const char *);

int TimedFsync(int fd) {
  return Timed([fd] { return gRealFsync(fd); });
}

int TimedRename(const char *from, const char *to) {
  return Timed([from, to] { return gRealRename(from, to); });
}

void BM_SaveUnit(benchmark::State &state) {
  KolvSyscalls &sys = *KolvSyscallTable();
  gRealFsync = sys.fsync;
  gRealRename = sys.rename;
  sys.fsync = TimedFsync;
  sys.rename = TimedRename;
  gSyncMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Stage(gRecords);
    state.ResumeTiming();
    if (SAVEUNIT(gSavedArg.data()) != 1) {
      state.SkipWithError("SAVEUNIT failed");
      break;
    }
  }
  KolvSyscallsReset();
  /* ms of file syncs and renames per save */
  state.counters["sync_ms"] =
      benchmark::Counter(gSyncMs, benchmark::Counter::kAvgIterations);
}

/* Every exported reader of the saved unit; the number of records read. */
size_t ReadBack() {
  char *path = gSavedArg.data();
  static tunit unit;
  auto ports = std::make_unique<portarray>();
  auto pus = std::make_unique<puarray>();
  auto maps = std::make_unique<maparray>();
  std::vector<TX25PassEntry> x25(kX25Entries + 8);
  size_t n = GETUNIT(path, &unit);
  uint8_t count = GETPORTCOUNT(path);
  GETPORT(path, ports.get());
  n += count;
  for (int i = 0; i < count && i < PELLAM_MAX_PORTS; ++i) {
    uint8_t id = ports->parray[i].portid;
    n += GETPUCOUNT(path, id);
    GETPU(path, id == 0 ? 9 : id, pus.get());
  }
  n += GETMAPCOUNT(path);
  GETMAPENTRY(path, maps.get());
  uint8_t xc = GETX25PASSCOUNT(path);
  if (xc <= x25.size()) GETX25PASS(path, x25.data());
  n += xc;
  std::string bytes;
  for (const OvrTable &t : kOvrTables) {
    uint16_t c = t.count(path);
    bytes.assign(c * t.size, '\0');
    if (c) t.get(path, bytes.data());
    n += c;
  }
  return n;
}

void BM_ReadBack(benchmark::State &state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadBack());
}

/* The plain read of both saved files, line by line. */
void BM_PlainRead(benchmark::State &state) {
  std::string sys = gSaved.substr(0, gSaved.size() - 4) + ".sys";
  for (auto _ : state) {
    size_t n = 0;
    for (const std::string *p : {&gSaved, &sys}) {
      FILE *f = DosOpen(p->c_str(), "r");
      if (!f) {
        state.SkipWithError("open failed");
        return;
      }
      char line[512];
      while (fgets(line, sizeof line, f)) n += strlen(line);
      fclose(f);
    }
    benchmark::DoNotOptimize(n);
  }
}

/* Keeps each benchmark's times: the median of its repetitions when they
 * ran, else its one run. */
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  struct Times {
    double real = 0, cpu = 0, sync = 0;
  };
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &r : runs) {
      bool median =
          r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (!median && (r.run_type != Run::RT_Iteration || r.iterations == 0))
        continue;
      std::string name = r.run_name.function_name;
      if (!median && medians_.count(name)) continue;
      if (median) medians_[name] = true;
      Times &t = times_[name];
      t.real = r.GetAdjustedRealTime();
      t.cpu = r.GetAdjustedCPUTime();
      auto sync = r.counters.find("sync_ms");
      t.sync = sync != r.counters.end() ? double(sync->second) : 0;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  Times Of(const std::string &name) const {
    auto it = times_.find(name);
    return it != times_.end() ? it->second : Times();
  }

 private:
  std::map<std::string, Times> times_;
  std::map<std::string, bool> medians_;
};

}  // namespace

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveUnit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBack)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
  BenchHome home("bench_save");
  if (!home.ok()) return 1;
  gSeed = home.File("SEED.CFG");
  gSaved = home.File("LARGEST.CFG");
  gSavedArg = PathText(gSaved);

  /* The host the PUs, map and X.25 entries name. */
  THostDestRec d;
  memset(&d, 0, sizeof d);
  Set(d.DestinationName, "HOST1");
  Set(d.MACAddress, "400000000AAA");
  d.SAP = 0x08;
  if (!DESTADDENTRY(d) || !DESTSAVEENTRIES()) return 1;

  WriteSeed(gSeed);
  ReadSeed(gRecords);

  /* One save, read back: the whole unit must come back. */
  Stage(gRecords);
  if (SAVEUNIT(gSavedArg.data()) != 1) {
    fprintf(stderr, "the largest unit was not saved\n");
    return 1;
  }
  size_t expect = 1 + kPortCount + kPus + kMapEntries + kX25Entries +
                  sizeof kOvrTables / sizeof kOvrTables[0] * kOvrEntries;
  size_t got = ReadBack();
  std::string sys = gSaved.substr(0, gSaved.size() - 4) + ".sys";
  printf("saved: %ju + %ju bytes; records read back: %zu of %zu\n",
         static_cast<uintmax_t>(std::filesystem::file_size(gSaved)),
         static_cast<uintmax_t>(std::filesystem::file_size(sys)), got, expect);
  if (got != expect) return 1;

  benchmark::Initialize(&argc, argv);
  MedianReporter rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  double plain = rep.Of("BM_PlainRead").real;
  if (plain > 0) {
    MedianReporter::Times stage = rep.Of("BM_Stage"),
                          save = rep.Of("BM_SaveUnit"),
                          read = rep.Of("BM_ReadBack");
    printf("\n%-16s %9s %6s %9s %6s\n", "(medians)", "wall ms", "/read",
           "CPU ms", "/read");
    auto row = [plain](const char *what, const MedianReporter::Times &t) {
      if (t.real <= 0) return; /* not run */
      printf("%-16s %9.3f %6.2f %9.3f %6.2f\n", what, t.real, t.real / plain,
             t.cpu, t.cpu / plain);
    };
    row("plain read", rep.Of("BM_PlainRead"));
    row("staging", stage);
    row("SAVEUNIT", save);
    row("every reader", read);
    printf(
        "SAVEUNIT: %.3f ms of file syncs and renames (%.0f %% of its wall "
        "time); aim: within 3 times the plain read\n",
        save.sync, save.real > 0 ? 100 * save.sync / save.real : 0);
  }
  benchmark::Shutdown();
  return 0;
}
