/*
 * This file contains the product directories of the outside libraries: the
 * settings that name them, their defaults, and the cache that is refreshed
 * when the product root or KOLVMAN.INI changes (keyed on KOLVMAN_HOME and
 * the INI file's inode, size and modification time; the profile writer
 * renames a new file over the old one, so every write gives a new inode).
 */
#include "proddirs.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "win/dospath.h"
#include "win/profile.h"

namespace outside {
namespace {

constexpr const char *kIni = "KOLVMAN.INI";
constexpr const char *kDefaultProductDir = "C:\\TARNMAN\\";

/* What the cached directories were computed from. */
struct Fingerprint {
  std::string home;
  bool exists = false;
  ino_t ino = 0;
  off_t size = 0;
  long long mtimeNs = 0;
  bool operator==(const Fingerprint &) const = default;
};

struct Cache {
  std::mutex lock;
  bool valid = false;
  Fingerprint fp;
  std::string iniHostFor;  // home the host paths were resolved under
  std::string winHost;     // host path of the Windows folder
  std::string iniHost;
  ProductDirs dirs;
};

Cache &cache() {
  static Cache c;
  return c;
}

std::string ReadSetting(const char *section, const char *key) {
  char buf[DOS_MAX_PATH] = "";
  GetPrivateProfileString(section, key, "", buf, sizeof buf, kIni);
  return buf;
}

/* Host path of the Windows folder (created by the platform when missing). */
std::string WindowsFolderHost() {
  char win[DOS_MAX_PATH] = "";
  if (GetWindowsDirectory(win, sizeof win) == 0) return {};
  char host[4096] = "";
  if (DosToHostPath(win, host, sizeof host) == 0) return {};
  return host;
}

/* The settings file in the Windows folder, its name matched ignoring case
 * as DOS would; the spelling given when there is none yet. */
std::string FindIni(const std::string &folder) {
  if (DIR *d = opendir(folder.c_str())) {
    std::string found;
    while (struct dirent *e = readdir(d)) {
      if (strcasecmp(e->d_name, kIni) == 0 &&
          (found.empty() || std::strcmp(e->d_name, kIni) == 0))
        found = e->d_name;
    }
    closedir(d);
    if (!found.empty()) return folder + "/" + found;
  }
  return folder + "/" + kIni;
}

long long MtimeNs(const struct stat &st) {
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL +
         st.st_mtim.tv_nsec;
}

Fingerprint Probe(Cache &c) {
  Fingerprint fp;
  const char *home = std::getenv("KOLVMAN_HOME");
  fp.home = home ? home : "";
  if (!c.valid || c.iniHostFor != fp.home || c.winHost.empty()) {
    c.winHost = WindowsFolderHost();
    c.iniHost = FindIni(c.winHost);
    c.iniHostFor = fp.home;
  }
  struct stat st;
  bool found = stat(c.iniHost.c_str(), &st) == 0;
  if (!found && !c.winHost.empty()) {
    // It may have appeared since under another spelling.
    c.iniHost = FindIni(c.winHost);
    found = stat(c.iniHost.c_str(), &st) == 0;
  }
  if (found) {
    fp.exists = true;
    fp.ino = st.st_ino;
    fp.size = st.st_size;
    fp.mtimeNs = MtimeNs(st);
  }
  return fp;
}

ProductDirs Compute() {
  ProductDirs d;
  std::string product = ReadSetting("QVUtilL", "TarnManDir");
  d.product = product.empty() ? kDefaultProductDir : WithBackslash(product);
  std::string central = ReadSetting("UlvarL", "CentralDBDirectory");
  d.centralDb = central.empty() ? d.product + "WORK\\" : WithBackslash(central);
  d.log = d.product + "LOGS\\";
  d.release = d.product + "RELEASE\\";
  return d;
}

}  // namespace

std::string WithBackslash(std::string dir) {
  if (!dir.empty() && dir.back() == '/')
    dir.back() = '\\';  // callers may look for the backslash
  else if (!dir.empty() && dir.back() != '\\')
    dir += '\\';
  return dir;
}

ProductDirs CurrentDirs() {
  Cache &c = cache();
  std::lock_guard<std::mutex> g(c.lock);
  Fingerprint fp = Probe(c);
  if (!c.valid || !(fp == c.fp)) {
    c.dirs = Compute();
    c.dirs.home = fp.home;
    c.fp = fp;
    c.valid = true;
  }
  return c.dirs;
}

bool EnsureDosDir(const std::string &dosDir) {
  return !dosDir.empty() && DosMakeDirs(dosDir.c_str()) == 1;
}

int HandOutDir(const std::string &dir, char *buf, std::size_t size) {
  if (!buf || size == 0) return 0;
  buf[0] = '\0';
  if (dir.size() + 1 > size || !EnsureDosDir(dir)) return 0;
  std::memcpy(buf, dir.c_str(), dir.size() + 1);
  return static_cast<int>(dir.size());
}

}  // namespace outside
