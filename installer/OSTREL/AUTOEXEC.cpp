/*
 * This file contains the AUTOEXEC.BAT edit. The new file is written beside
 * the old one and renamed over it, so a failed write or a crash leaves the
 * old AUTOEXEC.BAT whole; every write, flush and close is checked.
 */
#include "AUTOEXEC.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "SETUP.h"
#include "win/dosfile.h"
#include "win/dospath.h"

namespace ostrel {
namespace {

constexpr const char *kBat = "C:\\AUTOEXEC.BAT";
constexpr const char *kTmp = "C:\\AUTOEXEC.TMP";
constexpr const char *kTrn = "C:\\AUTOEXEC.TRN";

[[noreturn]] void Fail() {
  DosRemove(kTmp);
  throw InstallError(std::string("Unable to modify ") + kBat);
}

std::string HostOf(const char *dos) {
  char host[4096];
  if (DosToHostPath(dos, host, sizeof host) == 0) return std::string();
  return host;
}

/* The whole old file in bytes; false when it exists but cannot be read. */
bool ReadOld(std::string &data, bool &exists) {
  exists = DosFileExists(kBat) != 0;
  if (!exists) return true;
  FILE *f = DosOpen(kBat, "rb");
  if (!f) return false;
  char buf[8192];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
  bool ok = !ferror(f);
  fclose(f);
  return ok;
}

/* Writes the new file as the TMP and puts it on disk. */
bool WriteTmp(const std::string &lines, const std::string &old) {
  FILE *f = DosOpen(kTmp, "wb");
  if (!f) return false;
  bool ok = fwrite(lines.data(), 1, lines.size(), f) == lines.size() &&
            fwrite(old.data(), 1, old.size(), f) == old.size() &&
            fflush(f) == 0 && !ferror(f);
  ok = fclose(f) == 0 && ok;
  if (!ok) return false;
  std::string host = HostOf(kTmp);
  int fd = host.empty() ? -1 : ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

void AutoexecLines(const std::string &title, const std::string &destDir,
                   std::string out[4]) {
  out[0] = "REM " + std::string(32, '*');
  out[1] = "REM **** " + title + " LAN TSR ******";
  out[2] = out[0];
  // The destination as typed: one ending in "\" gives two before BIN.
  out[3] = destDir + "\\BIN\\DRAVON.EXE";
}

void EditAutoexec(const std::string &title, const std::string &destDir) {
  std::string line[4];
  AutoexecLines(title, destDir, line);
  std::string lines;
  for (const std::string &l : line) lines += l + "\r\n";

  std::string old;
  bool exists = false;
  if (!ReadOld(old, exists)) Fail();
  if (!WriteTmp(lines, old)) Fail();
  if (exists) {
    DosRemove(kTrn);  // an old backup that will not go is replaced below
    if (!DosCopyFile(kBat, kTrn)) Fail();
  }
  std::string tmp = HostOf(kTmp), bat = HostOf(kBat);
  if (tmp.empty() || bat.empty() || ::rename(tmp.c_str(), bat.c_str()) != 0)
    Fail();
}

}  // namespace ostrel
