/*
 * This file contains the unit file of the record-family readers: one read
 * of the file into memory, walked in fgets-sized lines (see unitlines.h).
 */
#include "text/unitlines.h"

#include <string.h>

#include "text/filekind.h"
#include "win/dosfile.h"

namespace {

/* One text buffer kept from call to call: a unit file is read whole by every
 * record-family call, and keeping its room saves allocating and faulting in
 * a megabyte or more each time. */
std::string gText;
bool gTextInUse = false;

constexpr size_t kReadChunk = 64 * 1024;

}  // namespace

UnitFile::UnitFile() : text_(&own_) {
  if (!gTextInUse) {
    gTextInUse = true;
    shared_ = true;
    text_ = &gText;
  }
}

UnitFile::~UnitFile() {
  if (shared_)
    gTextInUse = false;  // the buffer keeps its room for the next file
}

bool UnitFile::Open(const char *path, bool endAtReadError) {
  // Read as bytes and translate the line ends here: the same text as the
  // text stream gives, without its translation a character at a time.
  FILE *raw = path ? DosOpen(path, "rb") : nullptr;
  if (!raw) return false;
  bool ok = ReadStreamText(raw, *text_, len_);
  fclose(raw);
  if (!ok && !endAtReadError) return false;
  len_ = DosTextFromBytes(&(*text_)[0], len_);
  kind_ = KindOfText(Text());
  hasNul_ = memchr(text_->data(), '\0', len_) != nullptr;
  return true;
}

bool ReadStreamText(FILE *fh, std::string &buf, size_t &len) {
  size_t used = 0;
  for (;;) {
    if (buf.size() < used + kReadChunk)
      buf.resize(used + kReadChunk > 2 * buf.size() ? used + kReadChunk
                                                    : 2 * buf.size());
    size_t got = fread(&buf[used], 1, buf.size() - used, fh);
    used += got;
    if (got == 0) break;
  }
  len = used;
  return !ferror(fh);
}

bool UnitFile::Lines::Next(std::string_view &line) {
  if (rest_.empty()) return false;
  size_t n = rest_.size() < max_ ? rest_.size() : max_;
  const void *lf = memchr(rest_.data(), '\n', n);
  if (lf)
    n = static_cast<size_t>(static_cast<const char *>(lf) - rest_.data()) + 1;
  line = rest_.substr(0, n);
  // fgets stops at a NUL byte as far as the caller can see.
  if (nul_) {
    size_t nul = line.find('\0');
    if (nul != std::string_view::npos) line = line.substr(0, nul);
  }
  rest_.remove_prefix(n);
  return true;
}
