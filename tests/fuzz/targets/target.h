/*
 * This header defines what the coverage-guided fuzz targets share: a
 * product root of their own for the whole run (a fresh folder in $TMPDIR,
 * else /tmp, removed at exit), message boxes answered at once, the input
 * written to a file, and the check that turns a broken rule into a finding.
 *
 * Each target is a libFuzzer program (LLVMFuzzerTestOneInput); a rule the
 * code under test breaks aborts with a line naming it, so libFuzzer keeps
 * the input as a crash.
 */
#ifndef TESTS_FUZZ_TARGETS_TARGET_H
#define TESTS_FUZZ_TARGETS_TARGET_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "win/msgbox.h"

namespace fuzz {

/* A broken rule: says which, and aborts so that the input is kept. */
[[noreturn]] inline void Finding(const char *what, const std::string &detail) {
  fprintf(stderr, "fuzz finding: %s %s\n", what, detail.c_str());
  abort();
}

inline void Check(bool ok, const char *what, const std::string &detail = "") {
  if (!ok) Finding(what, detail);
}

inline int AnswerAtOnce(HWND, LPCSTR, LPCSTR, UINT, void *) {
  return IDOK;
}

/* The run's product root ($KOLVMAN_HOME). */
class Root {
 public:
  static Root &Get() {
    static Root *root = new Root;  // never destroyed: the exit hook uses it
    return *root;
  }
  const std::string &Path() const { return path_; }

  /* Writes bytes as they are to name under the root; the native path. */
  std::string Write(const std::string &name, const uint8_t *data,
                    size_t size) const {
    std::string path = path_ + "/" + name;
    FILE *f = fopen(path.c_str(), "wb");
    if (!f) Finding("cannot write", path);
    if (size && fwrite(data, 1, size, f) != size) Finding("short write", path);
    fclose(f);
    return path;
  }

  /* The bytes of name under the root; "" when it cannot be read. */
  std::string Read(const std::string &name) const {
    std::string out;
    FILE *f = fopen((path_ + "/" + name).c_str(), "rb");
    if (!f) return out;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    fclose(f);
    return out;
  }

 private:
  Root() {
    const char *tmp = getenv("TMPDIR");
    std::string tmpl =
        std::string(tmp && *tmp ? tmp : "/tmp") + "/kolv_fuzz_XXXXXX";
    if (!mkdtemp(tmpl.data())) Finding("mkdtemp", tmpl);
    path_ = tmpl;
    setenv("KOLVMAN_HOME", path_.c_str(), 1);
    std::error_code ec;
    std::filesystem::create_directories(path_ + "/drive_c/WINDOWS/SYSTEM", ec);
    SetMessageBoxHook(AnswerAtOnce, nullptr);
    atexit([] {
      std::error_code e;
      std::filesystem::remove_all(Get().path_, e);
    });
  }
  std::string path_;
};

}  // namespace fuzz

#endif /* TESTS_FUZZ_TARGETS_TARGET_H */
