/*
 * This file contains the mapping of the product's DOS paths onto the host
 * file system: the product root, drive C: and the drive table, the
 * component-by-component case-insensitive resolution, the Windows and system
 * directories and the path split.
 *
 * The drive table is the file "drives" in the product root: one "X=/folder"
 * line per drive letter; blank lines and lines starting with ';' or '#' are
 * skipped, as are lines whose folder is not absolute. Drive C: is always the
 * root's drive_c and is not remapped there.
 */
#include "win/dospath.h"

#include <ctype.h>
#include <pwd.h>
#include <string.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "../unix/hostfs.h"
#include "drives.h"

namespace kolv {

namespace {

// Translates between DOS paths and host paths. A path's prefix selects a base folder through
// DriveFolder, SplitComponents cuts up the rest, and ResolveComponents joins the two into a host
// path; HostToDosPath goes the other way by matching the folders of MappedDrives. The drive table
// and the environment are read again on each use instead of being cached, so a change to either
// shows in the next call. The C functions at the end wrap this for callers with fixed buffers.
constexpr char kWindowsDir[] = "C:\\WINDOWS";
constexpr char kSystemDir[] = "C:\\WINDOWS\\SYSTEM";

bool IsSep(char c) {
  return c == '\\' || c == '/';
}

// Stops at one character, so the host root "/" survives.
std::string StripTrailingSlashes(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string Trim(const std::string &s) {
  // Stripping the CR as well lets a drive table with CR LF line ends parse like one with LF.
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return std::string();
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

/* The drive table's entries, excluding C. */
std::vector<std::pair<char, std::string>> ReadDriveTable(
    const std::string &root) {
  std::vector<std::pair<char, std::string>> out;
  std::string text;
  if (!ReadHostFile(root + "/drives", text)) return out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    std::string line = Trim(text.substr(
        pos, nl == std::string::npos ? std::string::npos : nl - pos));
    pos = nl == std::string::npos ? text.size() : nl + 1;
    if (line.size() < 3 || line[0] == ';' || line[0] == '#') continue;
    size_t eq = line.find('=');
    std::string letter = Trim(line.substr(0, eq == std::string::npos ? 0 : eq));
    // The letter may stand alone or with a colon: "d: = /mnt/x/" maps drive D to "/mnt/x", while
    // "DD=/mnt/x" is skipped.
    if (eq == std::string::npos || letter.size() > 2 || letter.empty() ||
        !isalpha((unsigned char)letter[0]) ||
        (letter.size() == 2 && letter[1] != ':'))
      continue;
    char drive = static_cast<char>(toupper((unsigned char)letter[0]));
    std::string folder = StripTrailingSlashes(Trim(line.substr(eq + 1)));
    if (drive == 'C' || folder.empty() || folder[0] != '/') continue;
    bool seen = false;
    for (auto &d : out) seen = seen || d.first == drive;
    if (!seen)  // the first line for a letter counts
      out.emplace_back(drive, folder);
  }
  return out;
}

// Drive C needs no table entry and its folder is created on demand. Other letters come from the
// table, and their folders are not created here.
bool DriveFolder(char drive, std::string &folder) {
  drive = static_cast<char>(toupper((unsigned char)drive));
  std::string root = ProductRoot();
  if (drive == 'C') {
    folder = root + "/drive_c";
    MakeHostDirs(folder);
    return true;
  }
  for (auto &d : ReadDriveTable(root)) {
    if (d.first == drive) {
      folder = d.second;
      return true;
    }
  }
  return false;
}

// Empty components are dropped, so "\A\\B\" gives just A and B. "." and ".." are passed on as
// ordinary components.
std::vector<std::string> SplitComponents(const char *p) {
  std::vector<std::string> out;
  std::string cur;
  for (; *p; ++p) {
    if (IsSep(*p)) {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += *p;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

/* Copies src into dst[size], cut and terminated; no-op for a NULL dst. */
void CopyCut(char *dst, size_t size, const char *src, size_t len) {
  if (!dst || size == 0) return;
  if (len > size - 1) len = size - 1;
  memcpy(dst, src, len);
  dst[len] = '\0';
}

// Creates the directory as a side effect, even when the buffer turns out too small. The result
// excludes the terminator: "C:\WINDOWS" has 10 characters, so size must be at least 11, and a
// smaller one returns 0 with buf untouched.
UINT CopyDirName(const char *dos, LPSTR buf, UINT size) {
  std::string host;
  if (ResolveDosPath(dos, host)) MakeHostDirs(host);
  size_t len = strlen(dos);
  if (!buf || size <= len) return 0;
  memcpy(buf, dos, len + 1);
  return static_cast<UINT>(len);
}

}  // namespace

std::string ProductRoot() {
  const char *env = getenv("KOLVMAN_HOME");
  // The variable names the root itself, so no "/.kolvman" is appended to it as it is to a home
  // folder.
  if (env && *env) return StripTrailingSlashes(env);
  const char *home = getenv("HOME");
  std::string h = home && *home ? home : std::string();
  // Without a usable HOME the user's password entry supplies the folder, and /tmp stands in when
  // there is none.
  if (h.empty()) {
    struct passwd *pw = getpwuid(getuid());
    h = pw && pw->pw_dir ? pw->pw_dir : "/tmp";
  }
  return StripTrailingSlashes(h) + "/.kolvman";
}

std::vector<std::pair<char, std::string>> MappedDrives() {
  std::string root = ProductRoot();
  std::vector<std::pair<char, std::string>> out;
  out.emplace_back('C', root + "/drive_c");
  for (auto &d : ReadDriveTable(root)) out.push_back(d);
  return out;
}

// True means that a path was formed, not that the file exists. No current folder is kept per
// drive, so "D:X" and "D:\X" both start at the drive's folder. A leading '\' means drive C, and
// anything else is relative to the process's current folder.
bool ResolveDosPath(const char *dospath, std::string &host) {
  if (!dospath || !*dospath) return false;
  // A leading '/' marks a path that is already a host path; it is passed through without
  // case-insensitive lookup.
  if (dospath[0] == '/') {
    host = dospath;
    return true;
  }
  std::string base;
  const char *rest = dospath;
  if (isalpha((unsigned char)dospath[0]) && dospath[1] == ':') {
    if (!DriveFolder(dospath[0], base)) return false;
    rest = dospath + 2;
  } else if (dospath[0] == '\\') {
    DriveFolder('C', base);
  } else {
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return false;
    // From the host root with the current folder's components first, so
    // that ".." climbs above the current folder as on DOS.
    std::vector<std::string> parts;
    for (const char *c = cwd; *c;) {
      const char *slash = strchr(c, '/');
      size_t len = slash ? static_cast<size_t>(slash - c) : strlen(c);
      if (len) parts.emplace_back(c, len);
      c += slash ? len + 1 : len;
    }
    for (std::string &c : SplitComponents(rest)) parts.push_back(std::move(c));
    host = ResolveComponents("/", parts);
    return true;
  }
  host = ResolveComponents(base, SplitComponents(rest));
  return true;
}

// The longest matching folder wins. With C on /r/drive_c and D on /r/drive_c/GAMES, the host path
// /r/drive_c/GAMES/A.TXT becomes "D:\A.TXT" and not "C:\GAMES\A.TXT".
std::string HostToDosPath(const std::string &host) {
  size_t bestLen = 0;
  std::string best;
  for (auto &d : MappedDrives()) {
    std::vector<std::string> forms{d.second};
    // The folder is also tried with its symbolic links resolved, since the host path may come in
    // that form.
    char real[PATH_MAX];
    if (realpath(d.second.c_str(), real) && d.second != real)
      forms.push_back(real);
    for (const std::string &f : forms) {
      // The match must end at a component border, so "/mnt/d" does not cover "/mnt/data". The root
      // "/" already ends in its separator and needs no further one.
      bool under = host == f || (host.size() > f.size() &&
                                 host.compare(0, f.size(), f) == 0 &&
                                 (host[f.size()] == '/' || f == "/"));
      // Only shorter matches are skipped: of two drives on the same folder, the later in the list
      // is reported.
      if (!under || f.size() < bestLen) continue;
      bestLen = f.size();
      std::string dos{d.first, ':', '\\'};
      std::string tail = host.substr(f.size());
      size_t start = tail.find_first_not_of('/');
      tail = start == std::string::npos ? std::string() : tail.substr(start);
      for (char &c : tail)
        if (c == '/') c = '\\';
      best = dos + tail;
    }
  }
  return best;
}

bool ResolveProfilePath(const char *file, std::string &host) {
  if (!file || !*file) return false;
  // "app.ini" goes to the Windows directory, but ".\app.ini" contains a separator and is looked up
  // from the current folder.
  if (!strpbrk(file, "\\/:")) {
    std::string dir;
    if (!ResolveDosPath(kWindowsDir, dir) || !MakeHostDirs(dir)) return false;
    host = ResolveComponents(dir, {file});
    return true;
  }
  return ResolveDosPath(file, host);
}

}  // namespace kolv

using namespace kolv;

extern "C" {

// Returns the length without the terminator. A result that does not fit gives 0 and leaves host
// untouched; it is never cut.
size_t DosToHostPath(const char *dospath, char *host, size_t size) {
  try {
    std::string out;
    if (!host || size == 0 || !ResolveDosPath(dospath, out) ||
        out.size() + 1 > size)
      return 0;
    memcpy(host, out.c_str(), out.size() + 1);
    return out.size();
  } catch (...) {
    return 0;
  }
}

// The pointer refers to a static string that each call assigns again, so it should not be kept
// across calls.
const char *KolvmanHome(void) {
  static std::string root;
  try {
    root = ProductRoot();
    MakeHostDirs(root);
  } catch (...) {
  }
  return root.c_str();
}

UINT GetWindowsDirectory(LPSTR buf, UINT size) {
  try {
    return CopyDirName(kWindowsDir, buf, size);
  } catch (...) {
    return 0;
  }
}

UINT GetSystemDirectory(LPSTR buf, UINT size) {
  try {
    return CopyDirName(kSystemDir, buf, size);
  } catch (...) {
    return 0;
  }
}

BYTE GetTempDrive(char driveLetter) {
  (void)driveLetter;
  return 'C';
}

// "C:\DIR\A.B.TXT" splits into "C:", "\DIR\", "A.B" and ".TXT", so the four parts joined give the
// path back unless one was cut to its buffer size. A NULL output is skipped.
void DosSplitPath(const char *path, char *drive, char *dir, char *name,
                  char *ext) {
  if (!path) path = "";
  const char *p = path;
  size_t driveLen = 0;
  if (p[0] && p[1] == ':') driveLen = 2;
  CopyCut(drive, DOS_MAXDRIVE, p, driveLen);
  p += driveLen;
  const char *lastSep = nullptr;
  for (const char *q = p; *q; ++q)
    if (IsSep(*q)) lastSep = q;
  size_t dirLen = lastSep ? static_cast<size_t>(lastSep - p) + 1 : 0;
  CopyCut(dir, DOS_MAXDIR, p, dirLen);
  p += dirLen;
  // The search starts after the last separator, so a dot in a folder name is not taken for an
  // extension. "." and ".." count as names without one.
  const char *dot = strrchr(p, '.');
  if (!dot || strcmp(p, ".") == 0 || strcmp(p, "..") == 0) dot = p + strlen(p);
  CopyCut(name, DOS_MAXFILE, p, static_cast<size_t>(dot - p));
  CopyCut(ext, DOS_MAXEXT, dot, strlen(dot));
}

int DosMakeDirs(const char *dosdir) {
  try {
    std::string host;
    return ResolveDosPath(dosdir, host) && MakeHostDirs(host) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

}  // extern "C"
