/*
 * This file contains the unit file of the record-family readers: one read
 * of the file into memory, walked in fgets-sized lines (see unitlines.h).
 */
#include "unitlines.h"

#include <string.h>

#include "filekind.h"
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
    text_->clear();
  }
}

UnitFile::~UnitFile() {
  if (fh_)
    fclose(fh_);
  if (shared_) {
    gText.clear();
    gTextInUse = false;
  }
}

bool UnitFile::Open(const char *path) {
  if (!path || !(fh_ = DosOpen(path, "r")))
    return false;
  kind_ = typeOfConfigFile(fh_);
  std::string &text = *text_;
  if (!ReadStreamText(fh_, text))
    return false;
  hasNul_ = memchr(text.data(), '\0', text.size()) != nullptr;
  rewind(fh_);
  return true;
}

bool ReadStreamText(FILE *fh, std::string &text) {
  size_t used = 0;
  for (;;) {
    if (text.size() < used + kReadChunk)
      text.resize(used + kReadChunk > 2 * text.size() ? used + kReadChunk : 2 * text.size());
    size_t got = fread(&text[used], 1, text.size() - used, fh);
    used += got;
    if (got == 0)
      break;
  }
  text.resize(used);
  return !ferror(fh);
}

UnitText::UnitText(FILE *fh) {
  // A read error ends the text where it happened, as it ends a line-by-line read.
  if (fh)
    ReadStreamText(fh, own_);
  text_ = own_;
  nul_ = memchr(own_.data(), '\0', own_.size()) != nullptr;
}

FILE *UnitFile::Stream() {
  if (fh_)
    rewind(fh_);
  return fh_;
}

bool UnitFile::Lines::Next(std::string_view &line) {
  if (rest_.empty())
    return false;
  size_t n = rest_.size() < max_ ? rest_.size() : max_;
  const void *lf = memchr(rest_.data(), '\n', n);
  if (lf)
    n = static_cast<size_t>(static_cast<const char *>(lf) - rest_.data()) + 1;
  line = rest_.substr(0, n);
  // fgets stops at a NUL byte as far as the caller can see.
  if (nul_) {
    size_t nul = line.find('\0');
    if (nul != std::string_view::npos)
      line = line.substr(0, nul);
  }
  rest_.remove_prefix(n);
  return true;
}
