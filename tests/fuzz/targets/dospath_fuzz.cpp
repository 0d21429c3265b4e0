/*
 * Fuzz target: DOS paths. The input is a path, or, when it holds a NUL, the
 * product root's drive table ("drives") before the NUL and the path after
 * it. The host path of a DOS path must fit the caller's buffer at every
 * size (a result that does not fit gives 0, one that fits is the same at
 * every larger size); a path split into drive, directory, name and
 * extension stays inside each part's buffer and, when nothing was cut,
 * gives the path back.
 */
#include <stdint.h>
#include <string.h>

#include <string>

#include "../guarded.h"
#include "target.h"
#include "win/dosfile.h"
#include "win/dospath.h"

namespace {

using fuzz::Check;
using fuzz::Guarded;

void CheckHostPath(const std::string &dos) {
  std::string big(8192, '\0');
  size_t n = DosToHostPath(dos.c_str(), big.data(), big.size());
  Check(n < big.size(), "host path longer than its buffer");
  if (n) Check(strlen(big.c_str()) == n, "host path length not its text's");
  for (size_t size : {size_t{0}, size_t{1}, n, n + 1, n + 2}) {
    Guarded<char> buf(size);
    size_t m = DosToHostPath(dos.c_str(), buf.get(), size);
    std::string at = "size " + std::to_string(size);
    Check(buf.GuardsIntact(), "host path outside its buffer,", at);
    if (!n || size <= n) {
      Check(m == 0, "host path that does not fit reported,", at);
    } else {
      Check(m == n && memcmp(buf.get(), big.data(), n + 1) == 0,
            "host path differs by buffer size,", at);
    }
  }
}

void CheckSplit(const std::string &dos) {
  Guarded<char> drive(DOS_MAXDRIVE), dir(DOS_MAXDIR), name(DOS_MAXFILE),
      ext(DOS_MAXEXT);
  DosSplitPath(dos.c_str(), drive.get(), dir.get(), name.get(), ext.get());
  Check(drive.GuardsIntact() && dir.GuardsIntact() && name.GuardsIntact() &&
            ext.GuardsIntact(),
        "split outside a part's buffer");
  Check(memchr(drive.get(), 0, DOS_MAXDRIVE) &&
            memchr(dir.get(), 0, DOS_MAXDIR) &&
            memchr(name.get(), 0, DOS_MAXFILE) &&
            memchr(ext.get(), 0, DOS_MAXEXT),
        "split part unterminated");
  if (dos.size() < DOS_MAXFILE && dos.size() < DOS_MAXEXT)
    Check(std::string(drive.get()) + dir.get() + name.get() + ext.get() == dos,
          "split parts do not give the path back");
  DosSplitPath(dos.c_str(), nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const fuzz::Root &root = fuzz::Root::Get();
  const char *text = reinterpret_cast<const char *>(data);
  const void *nul = memchr(data, 0, size);
  std::string dos;
  if (nul) {
    size_t at = static_cast<size_t>(static_cast<const uint8_t *>(nul) - data);
    root.Write("drives", data, at);
    dos.assign(text + at + 1, strnlen(text + at + 1, size - at - 1));
  } else {
    unlink((root.Path() + "/drives").c_str());
    dos.assign(text, size);
  }
  CheckHostPath(dos);
  CheckSplit(dos);
  (void)DosFileExists(dos.c_str());
  return 0;
}
