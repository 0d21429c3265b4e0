/*
 * This file times VALIDATEUNIT on the largest unit that validates with 1
 * (largestvalid.h) beside a plain line-by-line read of that unit's saved
 * file, and prints the ratio. A validation ends the staging, so each
 * round stages the unit again with the timer paused; the staging alone is
 * timed too, for reference.
 */
#include <benchmark/benchmark.h>
#include <stdio.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PELLAML.h"
#include "benchutil.h"
#include "largestvalid.h"

namespace {

std::string gHostPath;
std::vector<char> gPath;
std::unique_ptr<largestvalid::Unit> gUnit;

void BM_PlainRead(benchmark::State &state) {
  PlainRead(state, gHostPath);
}

void BM_Stage(benchmark::State &state) {
  for (auto _ : state) {
    largestvalid::Stage(gPath.data(), *gUnit);
    state.PauseTiming();
    DELBUFS();
    state.ResumeTiming();
  }
}

void BM_Validate(benchmark::State &state) {
  char diag[256];
  for (auto _ : state) {
    state.PauseTiming();
    largestvalid::Stage(gPath.data(), *gUnit);
    state.ResumeTiming();
    int ok = VALIDATEUNIT(gPath.data(), diag);
    if (ok != 1) {
      state.SkipWithError(diag);
      break;
    }
  }
}

}  // namespace

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Validate)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
  BenchHome home("bench_validate");
  if (!home.ok() || !largestvalid::Prepare(home.File(""))) return 1;
  gHostPath = home.File("LARGEST.CFG");
  gPath = PathText(gHostPath);
  gUnit = largestvalid::Build();

  /* The unit must validate, or the rounds would time an early stop. */
  char diag[256] = "";
  largestvalid::Stage(gPath.data(), *gUnit);
  if (VALIDATEUNIT(gPath.data(), diag) != 1) {
    fprintf(stderr, "the unit does not validate: %s\n", diag);
    return 1;
  }
  largestvalid::Stage(gPath.data(), *gUnit);
  if (!SAVEUNIT(gPath.data()) || !std::filesystem::exists(gHostPath)) {
    fprintf(stderr, "the unit could not be saved\n");
    return 1;
  }
  printf("unit file: %ju bytes\n",
         static_cast<uintmax_t>(std::filesystem::file_size(gHostPath)));

  benchmark::Initialize(&argc, argv);
  TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double plain = reporter.Time("BM_PlainRead");
  if (plain > 0)
    printf("VALIDATEUNIT / plain read: %.2f (aim: within 1)\n",
           reporter.Time("BM_Validate") / plain);
  benchmark::Shutdown();
  return 0;
}
