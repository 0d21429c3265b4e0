/*
 * This file times the expansion of the largest distribution file through
 * LZCopy (LZOpenFile, OpenFile with OF_CREATE, LZCopy, LZClose) beside
 * Debian's msexpand on the same file (started as a user would, reading the
 * compressed file on its input). The file is the one named by
 * $KOLV_BENCH_FILE, else the largest of the programs and shared libraries
 * of this build (the files a distribution holds); it is compressed with mscompress
 * first. The figure printed at the end is the ratio LZCopy / msexpand.
 */
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "benchutil.h"
#include "win/lzexpand.h"

extern char **environ;

namespace {

std::string gPacked, gOut, gExpected;
uintmax_t gSize;

/* Runs argv with stdin and stdout redirected (either may be empty);
 * true when it ended with 0. */
bool Run(const char *const argv[], const std::string &in,
         const std::string &out) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (!in.empty())
    posix_spawn_file_actions_addopen(&fa, 0, in.c_str(), O_RDONLY, 0);
  if (!out.empty())
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid;
  int rc = posix_spawnp(&pid, argv[0], &fa, nullptr,
                        const_cast<char *const *>(argv), environ);
  posix_spawn_file_actions_destroy(&fa);
  int status = 0;
  return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

/* The largest of the build's programs (bin/NAME.EXE) and shared libraries
 * (lib/libNAME.so), the files a distribution holds. */
std::string LargestBuiltFile() {
  std::filesystem::path bin =
      std::filesystem::read_symlink("/proc/self/exe").parent_path();
  std::string best;
  uintmax_t bestSize = 0;
  for (const auto &dir : {bin, bin.parent_path() / "lib"}) {
    std::error_code ec;
    for (const auto &e : std::filesystem::directory_iterator(dir, ec)) {
      std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".EXE" && ext != ".so")) continue;
      if (e.file_size() > bestSize) {
        bestSize = e.file_size();
        best = e.path();
      }
    }
  }
  return best;
}

void BM_LZCopy(benchmark::State &state) {
  for (auto _ : state) {
    HFILE in = LZOpenFile(gPacked.c_str(), nullptr, OF_READ);
    HFILE out = OpenFile(gOut.c_str(), nullptr, OF_CREATE);
    LONG n = LZCopy(in, out);
    LZClose(in);
    LZClose(out);
    if (n != static_cast<LONG>(gSize)) state.SkipWithError("LZCopy failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * gSize));
}
BENCHMARK(BM_LZCopy)->Unit(benchmark::kMillisecond);

void BM_msexpand(benchmark::State &state) {
  const char *const argv[] = {"msexpand", nullptr};
  for (auto _ : state)
    if (!Run(argv, gPacked, gOut)) state.SkipWithError("msexpand failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * gSize));
}
BENCHMARK(BM_msexpand)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  BenchHome home("bench_lzcopy");
  const char *given = getenv("KOLV_BENCH_FILE");
  std::string source = given && *given ? given : LargestBuiltFile();
  if (!home.ok() || source.empty()) {
    fprintf(stderr, "No file to expand.\n");
    return 1;
  }
  std::string plain = home.File("DIST.BIN");
  std::filesystem::copy_file(source, plain);
  const char *const compress[] = {"mscompress", plain.c_str(), nullptr};
  if (!Run(compress, "", "")) {
    fprintf(stderr, "mscompress could not compress %s.\n", source.c_str());
    return 1;
  }
  gPacked = plain + "_";
  gOut = home.File("OUT.BIN");
  gSize = std::filesystem::file_size(plain);
  printf("File: %s (%ju bytes, %ju compressed)\n", source.c_str(), gSize,
         std::filesystem::file_size(gPacked));
  benchmark::Initialize(&argc, argv);
  TimesReporter rep;
  benchmark::RunSpecifiedBenchmarks(&rep);
  double lz = rep.Time("BM_LZCopy"), ms = rep.Time("BM_msexpand");
  if (lz > 0 && ms > 0)
    printf("LZCopy / msexpand: %.3f (aim: at most 1.20)\n", lz / ms);
  return 0;
}
