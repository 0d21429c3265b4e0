/*
 * This header defines what the benchmarks share: a fresh product root in
 * $KOLVMAN_HOME for the run, removed at its end; a composed file written
 * with CR LF line ends; the plain line-by-line read the calls are measured
 * against; and a reporter that keeps each benchmark's time per iteration
 * for the figures printed at the end.
 */
#ifndef BENCH_BENCHUTIL_H
#define BENCH_BENCHUTIL_H

#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "win/dosfile.h"

/* The product root of one run, "/tmp/<name>_XXXXXX". */
class BenchHome {
 public:
  explicit BenchHome(const std::string &name) {
    std::string tmpl = "/tmp/" + name + "_XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data())) {
      root_ = buf.data();
      setenv("KOLVMAN_HOME", root_.c_str(), 1);
    }
  }
  ~BenchHome() {
    std::error_code ec;
    if (!root_.empty()) std::filesystem::remove_all(root_, ec);
  }
  BenchHome(const BenchHome &) = delete;
  BenchHome &operator=(const BenchHome &) = delete;
  bool ok() const { return !root_.empty(); }
  /* The host path of a file in the root. */
  std::string File(const char *name) const { return root_ + "/" + name; }

 private:
  std::string root_;
};

/* Writes the lines, each ended by CR LF; aborts when the file cannot be made. */
inline void WriteLines(const std::string &path,
                       const std::vector<std::string> &lines) {
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) abort();
  for (const std::string &line : lines) fprintf(f, "%s\r\n", line.c_str());
  fclose(f);
}

/* A path as the writable text the library's calls take. */
inline std::vector<char> PathText(const std::string &path) {
  std::vector<char> text(path.begin(), path.end());
  text.push_back('\0');
  return text;
}

/* The plain read: the file line by line into a 512-byte buffer, as a caller without the library would. */
inline void PlainRead(benchmark::State &state, const std::string &path) {
  for (auto _ : state) {
    FILE *f = DosOpen(path.c_str(), "r");
    if (!f) {
      state.SkipWithError("open failed");
      break;
    }
    char line[512];
    size_t n = 0;
    while (fgets(line, sizeof line, f)) n += strlen(line);
    fclose(f);
    benchmark::DoNotOptimize(n);
  }
}

/* Keeps the time per iteration of each benchmark by name. */
class TimesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  /* The time of the benchmark named name (or, when that did not run, of the
   * first whose name starts with it, as arguments lengthen names); 0 when none ran. */
  double Time(const std::string &name) const {
    auto it = times_.lower_bound(name);
    return it != times_.end() && it->first.compare(0, name.size(), name) == 0
               ? it->second
               : 0;
  }

 private:
  std::map<std::string, double> times_;
};

#endif /* BENCH_BENCHUTIL_H */
