/*
 * This file contains the product's small file and text helpers (see
 * CUTILS.h).
 */
#include "CUTILS.h"

#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "win/dosfile.h"
#include "win/dospath.h"

namespace {

/* Host form of a DOS path; empty when it does not map. */
std::string hostPath(const char *path) {
  char host[4096];
  // A null or empty path is settled here, so the mapper is called only with text; callers then
  // test for an empty string or let stat fail on it.
  if (!path || !*path || DosToHostPath(path, host, sizeof host) == 0)
    return std::string();
  return host;
}

// Closes its handle on every return path and tolerates null, so callers can return early after a
// failed open. Keep one per handle, since a copy would close the same file twice.
struct FileCloser {
  FILE *f;
  ~FileCloser() {
    if (f) fclose(f);
  }
};

/* Whether line begins with tag, compared case-insensitively over the tag. */
bool beginsWithTag(const std::string &line, const char *tag) {
  size_t n = strlen(tag);
  return line.size() >= n && strncasecmp(line.c_str(), tag, n) == 0;
}

/* Reads one text-mode line without its LF; false at the end of the file. */
bool readLine(FILE *f, std::string &line) {
  line.clear();
  int c;
  bool any = false;
  while ((c = getc(f)) != EOF) {
    // Tells an empty line from the end of the file, and lets a last line without LF through:
    // "a\nb" gives "a", then "b", then false.
    any = true;
    if (c == '\n') return true;
    line.push_back(static_cast<char>(c));
  }
  return any;
}

}  // namespace

ModuleInit::ModuleInit(Func initFunc, Func termFunc) : TerminateFunc(termFunc) {
  if (initFunc) initFunc();
}

ModuleInit::~ModuleInit() {
  if (TerminateFunc) TerminateFunc();
}

int FileCmp(const char *Path1, const char *Path2) {
  FileCloser f1{Path1 ? DosOpen(Path1, "rb") : nullptr};
  FileCloser f2{Path2 ? DosOpen(Path2, "rb") : nullptr};
  if (!f1.f || !f2.f) return 0;
  struct stat s1, s2;
  std::string h1 = hostPath(Path1), h2 = hostPath(Path2);
  if (stat(h1.c_str(), &s1) != 0 || stat(h2.c_str(), &s2) != 0) return 0;
  if (s1.st_size != s2.st_size) return 0;
  char b1[8192], b2[8192];
  for (;;) {
    size_t n1 = fread(b1, 1, sizeof b1, f1.f);
    size_t n2 = fread(b2, 1, sizeof b2, f2.f);
    if (n1 != n2 || memcmp(b1, b2, n1) != 0) return 0;
    // Both reads came back empty with no earlier difference, so the files match.
    if (n1 == 0) return 1;
  }
}

int FileExists(const char *Path) {
  std::string h = hostPath(Path);
  return !h.empty() && access(h.c_str(), F_OK) == 0;
}

int CanWriteFile(const char *Path) {
  std::string h = hostPath(Path);
  if (h.empty()) return 0;
  size_t slash = h.find_last_of('/');
  // The slash is kept so that a file in the root gives "/" rather than an empty directory.
  std::string dir =
      slash == std::string::npos ? std::string(".") : h.substr(0, slash + 1);
  struct stat s;
  if (stat(dir.c_str(), &s) != 0 || !S_ISDIR(s.st_mode)) return 0;
  if (access(h.c_str(), F_OK) != 0) return 1;
  return access(h.c_str(), W_OK) == 0;
}

int Round(double X) {
  // Only NaN differs from itself; it must leave before the cast, which is undefined for it.
  if (X != X) return 0;
  // Halves move away from zero: 2.5 gives floor(3.0) = 3, and -2.5 gives ceil(-3.0) = -3.
  double r = X < 0 ? ceil(X - 0.5) : floor(X + 0.5);
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

double Radians(double A) {
  int degrees = Round(A) % 360;
  // The remainder keeps the dividend's sign, so -90 stays -90 and becomes 270 here.
  if (degrees < 0) degrees += 360;
  return degrees * M_PI / 180.0;
}

// Len counts characters without the terminator, unlike the size argument of the BSD function of
// this name, and the result is Dest, not a length.
char *strlcpy(char *Dest, const char *Src, int Len) {
  if (!Dest) return Dest;
  if (Len <= 0) {
    Dest[0] = '\0';
    return Dest;
  }
  int i = 0;
  for (; Src && i < Len && Src[i]; ++i) Dest[i] = Src[i];
  Dest[i] = '\0';
  // Written even for short text: "ab" with Len 5 sets Dest[2] and Dest[5], leaving bytes 3 and 4
  // alone.
  Dest[Len] = '\0';
  return Dest;
}

char *strlcat(char *Dest, const char *Src, int Len) {
  if (!Dest || Len < 0) return Dest;
  // The bounded scan keeps the remaining room from going negative: "abc" plus "xyz" with Len 5
  // leaves room for 2 and gives "abcxy".
  size_t have = strnlen(Dest, static_cast<size_t>(Len));
  strlcpy(Dest + have, Src ? Src : "", Len - static_cast<int>(have));
  return Dest;
}

const char *strend(const char *Str) {
  return Str + strlen(Str);
}

char *strend(char *Str) {
  return Str + strlen(Str);
}

char *strnew(const char *Str) {
  // Null therefore stands for empty text as well as for a failed allocation.
  if (!Str || !*Str) return nullptr;
  size_t n = strlen(Str) + 1;
  char *copy = new (std::nothrow) char[n];
  if (copy) memcpy(copy, Str, n);
  return copy;
}

void strdispose(char *Str) {
  delete[] Str;
}

uint16_t AsciiChecksum(const char *Path, const char *ChecksumTag) {
  FileCloser f{Path ? DosOpen(Path, "r") : nullptr};
  if (!f.f) return 0;
  const char *tag = ChecksumTag ? ChecksumTag : "";
  uint32_t sum = 0;
  std::string line;
  while (readLine(f.f, line)) {
    // Skipping tag lines keeps the stored checksum out of its own sum. The *tag test matters
    // because an empty tag would match every line.
    if (*tag && beginsWithTag(line, tag)) continue;
    // Bytes above 127 count as positive, and reducing at each step keeps the sum below 65535:
    // 65500 + 65 becomes 30.
    for (unsigned char c : line) sum = (sum + c) % 65535u;
  }
  return static_cast<uint16_t>(sum);
}

int ValidAsciiChecksum(const char *Path, const char *ChecksumTag) {
  if (!ChecksumTag || !*ChecksumTag) return 0;
  FileCloser f{Path ? DosOpen(Path, "r") : nullptr};
  if (!f.f) return 0;
  std::string line;
  bool seen = false;
  unsigned long stored = 0;
  while (readLine(f.f, line)) {
    if (beginsWithTag(line, ChecksumTag)) {
      const char *p = line.c_str() + strlen(ChecksumTag);
      while (*p == ' ' || *p == ':' || *p == '\t') ++p;
      // With several tag lines the last one wins; text without digits reads as 0.
      stored = strtoul(p, nullptr, 10);
      seen = true;
    }
  }
  // The stored number is compared unnarrowed, so one above 65534 can't match by wrapping.
  return seen && stored == AsciiChecksum(Path, ChecksumTag);
}
