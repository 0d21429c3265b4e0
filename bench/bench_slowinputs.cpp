/*
 * This file times the inputs whose reading once grew with the square of
 * their size, each on a file and on its double in one run, and prints the
 * ratio of the two times: near 2 when the work is linear in the file, near
 * 4 when it is quadratic.
 *
 * - x25pass_ids: an older-kind unit of "CFG POR 3 XCU 0E CID <n> SRA 311"
 *   lines, each with an id of its own; GETX25PASSCOUNT and GETX25PASS.
 * - cid_list: an older-kind unit of "CFG POR 2 FCU 05 CID <n> SDL 016"
 *   lines, each with an id of its own; GETMAPCOUNT and GETMAPENTRY.
 * - ini_erase: an INI file in which one section's name occurs on every
 *   other section head; WritePrivateProfileString erasing that section.
 */
#include <benchmark/benchmark.h>
#include <stdint.h>
#include <stdio.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PELLAML.h"
#include "benchutil.h"
#include "win/profile.h"

namespace {

/* The older-kind head every unit file here starts with. */
const std::vector<std::string> kOlderHead = {
    "ProductType 44", "CFG PID X1 NC1 0", "CFG POR 2 TYP XFR",
    "CFG POR 3 TYP XDTE", "CFG POR LAN TYP TKR"};

std::vector<std::string> OlderLines(const char *fmt, unsigned n) {
  std::vector<std::string> lines = kOlderHead;
  for (unsigned i = 0; i < n; ++i) {
    char line[64];
    snprintf(line, sizeof line, fmt, i);
    lines.push_back(line);
  }
  return lines;
}

void WriteX25Ids(const std::string &path, unsigned n) {
  WriteLines(path, OlderLines("CFG POR 3 XCU 0E CID %04u SRA 311", n));
}

void WriteCids(const std::string &path, unsigned n) {
  WriteLines(path, OlderLines("CFG POR 2 FCU 05 CID %04X SDL 016", n));
}

void WriteIniSections(const std::string &path, unsigned n) {
  std::vector<std::string> lines;
  for (unsigned i = 0; i < n; ++i) {
    lines.push_back(i % 2 ? "[Other]" : "[Big]");
    lines.push_back("K" + std::to_string(i) + "=value");
  }
  WriteLines(path, lines);
}

/* GETUNIT first: it builds the older kind's raw port list. */
void ReadUnit(std::vector<char> &path) {
  tunit unit;
  GETUNIT(path.data(), &unit);
}

void X25Pass(benchmark::State &state, std::string path) {
  std::vector<char> p = PathText(path);
  ReadUnit(p);
  std::vector<TX25PassEntry> rec(PELLAM_MAX_X25PASS);
  for (auto _ : state) {
    benchmark::DoNotOptimize(GETX25PASSCOUNT(p.data()));
    benchmark::DoNotOptimize(GETX25PASS(p.data(), rec.data()));
  }
}

void CidList(benchmark::State &state, std::string path) {
  std::vector<char> p = PathText(path);
  ReadUnit(p);
  std::vector<maparray> rec(1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(GETMAPCOUNT(p.data()));
    benchmark::DoNotOptimize(GETMAPENTRY(p.data(), rec.data()));
  }
}

void IniErase(benchmark::State &state, std::string path, unsigned n) {
  for (auto _ : state) {
    state.PauseTiming();
    WriteIniSections(path, n);
    state.ResumeTiming();
    benchmark::DoNotOptimize(
        WritePrivateProfileString("Big", nullptr, nullptr, path.c_str()));
  }
}

struct Case {
  const char *name;
  unsigned lines;  // of the smaller file
  void (*write)(const std::string &path, unsigned n);
};

const Case kCases[] = {
    {"x25pass_ids", 1500, WriteX25Ids},
    {"cid_list", 6000, WriteCids},
    {"ini_erase", 4000, WriteIniSections},
};

std::string BenchName(const Case &c, int twice) {
  return std::string(c.name) + (twice ? "/double" : "/file");
}

}  // namespace

int main(int argc, char **argv) {
  BenchHome home("bench_slowinputs");
  if (!home.ok()) return 1;
  uintmax_t bytes[3][2];
  for (size_t i = 0; i < 3; ++i) {
    const Case &c = kCases[i];
    for (int twice = 0; twice < 2; ++twice) {
      unsigned n = c.lines << twice;
      std::string path = home.File(
          (std::string(c.name) + (twice ? "_2.txt" : "_1.txt")).c_str());
      c.write(path, n);
      bytes[i][twice] = std::filesystem::file_size(path);
      std::string name = BenchName(c, twice);
      benchmark::internal::Benchmark *b =
          i == 0 ? benchmark::RegisterBenchmark(name.c_str(), X25Pass, path)
          : i == 1
              ? benchmark::RegisterBenchmark(name.c_str(), CidList, path)
              : benchmark::RegisterBenchmark(name.c_str(), IniErase, path, n);
      b->Unit(benchmark::kMillisecond);
    }
  }

  benchmark::Initialize(&argc, argv);
  TimesReporter rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  printf("\n%-12s %10s %10s %10s %10s %6s\n", "input", "bytes", "time ms",
         "double", "time ms", "ratio");
  for (size_t i = 0; i < 3; ++i) {
    double t1 = rep.Time(BenchName(kCases[i], 0));
    double t2 = rep.Time(BenchName(kCases[i], 1));
    if (t1 <= 0 || t2 <= 0) continue;
    printf("%-12s %10ju %10.2f %10ju %10.2f %6.2f\n", kCases[i].name,
           bytes[i][0], t1, bytes[i][1], t2, t2 / t1);
  }
  benchmark::Shutdown();
  return 0;
}
