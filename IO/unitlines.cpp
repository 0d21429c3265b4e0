/*
 * This file contains the unit file of the record-family readers: one read
 * of the file into memory, walked in fgets-sized lines (see unitlines.h).
 */
#include "unitlines.h"

#include <string.h>

#include "filekind.h"
#include "win/dosfile.h"

UnitFile::~UnitFile() {
  if (fh_)
    fclose(fh_);
}

bool UnitFile::Open(const char *path) {
  if (!path || !(fh_ = DosOpen(path, "r")))
    return false;
  kind_ = typeOfConfigFile(fh_);
  char buf[8192];
  size_t got;
  while ((got = fread(buf, 1, sizeof buf, fh_)) > 0)
    text_.append(buf, got);
  if (ferror(fh_))
    return false;
  rewind(fh_);
  return true;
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
  size_t nul = line.find('\0');
  if (nul != std::string_view::npos)
    line = line.substr(0, nul);
  rest_.remove_prefix(n);
  return true;
}
