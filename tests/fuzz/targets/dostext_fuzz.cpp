/*
 * Fuzz target: DOS text files. The input's bytes are a file read in text
 * mode through the platform's stream, by fgets at sizes that change from
 * line to line, by fread and by getc, and translated in memory by
 * DosTextFromBytes: each must give exactly the text-mode translation (a CR
 * before an LF dropped, any other CR kept) and stay inside its buffer.
 */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "../guarded.h"
#include "target.h"
#include "win/dosfile.h"

namespace {

using fuzz::Check;

std::string Translation(const uint8_t *data, size_t size) {
  std::string out;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') continue;
    out += static_cast<char>(data[i]);
  }
  return out;
}

const int kSizes[] = {2, 3, 5, 64, 255, 256, 512, 513};

/* fgets at sizes drawn from the input; lines without a NUL only. */
std::string ReadByFgets(const char *dos, unsigned pick) {
  FILE *f = DosOpen(dos, "r");
  Check(f != nullptr, "text file does not open");
  std::string got;
  for (;;) {
    int size = kSizes[pick++ % (sizeof kSizes / sizeof kSizes[0])];
    fuzz::Guarded<char> buf(static_cast<size_t>(size));
    if (!fgets(buf.get(), size, f)) break;
    Check(buf.GuardsIntact(), "fgets outside its buffer");
    size_t len = strnlen(buf.get(), static_cast<size_t>(size));
    Check(len < static_cast<size_t>(size), "fgets gave no terminator");
    got.append(buf.get(), len);
  }
  fclose(f);
  return got;
}

std::string ReadByFreadAndGetc(const char *dos, unsigned pick) {
  FILE *f = DosOpen(dos, "r");
  Check(f != nullptr, "text file does not open");
  std::string got;
  for (bool more = true; more; ++pick) {
    if (pick % 3 == 0) {
      int c = getc(f);
      if (c == EOF) break;
      got += static_cast<char>(c);
      continue;
    }
    size_t want = 1 + pick % 700;
    fuzz::Guarded<char> buf(want);
    size_t n = fread(buf.get(), 1, want, f);
    Check(buf.GuardsIntact(), "fread outside its buffer");
    got.append(buf.get(), n);
    more = n == want;
  }
  fclose(f);
  return got;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Root::Get().Write("drive_c/FUZZ.TXT", data, size);
  const char dos[] = "C:\\FUZZ.TXT";
  std::string want = Translation(data, size);
  unsigned pick = size ? data[0] : 0;

  if (!memchr(data, 0, size))
    Check(ReadByFgets(dos, pick) == want, "fgets differs from the translation");
  Check(ReadByFreadAndGetc(dos, pick) == want,
        "fread and getc differ from the translation");

  std::string bytes(reinterpret_cast<const char *>(data), size);
  size_t n = DosTextFromBytes(bytes.data(), bytes.size());
  Check(n <= size && bytes.compare(0, n, want) == 0 && n == want.size(),
        "DosTextFromBytes differs from the translation");
  return 0;
}
