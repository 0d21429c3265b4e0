/*
 * This file contains the Windows private-profile calls over INI files.
 *
 * A write takes the exclusive lock on "<file>.lck" beside the INI file,
 * reads the file, edits it in memory and, when a line changed, writes it
 * whole to a temporary file in the same folder that is renamed over the
 * old one. Readers take no lock: a rename never shows them half a file.
 * Files are read with CR LF or LF line ends and written with CR LF.
 */
#include "win/profile.h"

#include <errno.h>
#include <string.h>

#include <memory>
#include <string>

#include "../unix/hostfs.h"
#include "../unix/stream.h"
#include "drives.h"
#include "inifile.h"

namespace kolv {

namespace {

constexpr char kWinIni[] = "WIN.INI";
constexpr char kLockSuffix[] = ".lck";

bool HasLineBreak(const char *s) {
  return s && strpbrk(s, "\r\n") != nullptr;
}

/* The INI file as it is on disk; an absent file is empty. False on a read error. */
bool LoadIni(const std::string &host, IniFile &ini) {
  std::string text;
  bool missing = false;
  if (!ReadHostFile(host, text, &missing) && !missing) return false;
  ini = IniFile::Parse(text);
  return true;
}

/* Copies text into ret[size], cut; returns the characters copied. */
int CopyValue(const std::string &text, LPSTR ret, int size) {
  size_t n = text.size() < static_cast<size_t>(size - 1)
                 ? text.size()
                 : static_cast<size_t>(size - 1);
  memcpy(ret, text.data(), n);
  ret[n] = '\0';
  return static_cast<int>(n);
}

/* Copies names into ret[size] as a NUL-separated list ending in an extra
 * NUL; when they do not fit, the last one is cut and size-2 returned. */
int CopyList(const std::vector<std::string> &names, LPSTR ret, int size) {
  if (size < 2) {
    ret[0] = '\0';
    return 0;
  }
  size_t room = static_cast<size_t>(size) - 2;  // the two closing NULs
  size_t pos = 0;
  for (const std::string &n : names) {
    if (pos + n.size() + 1 > room + 1) {
      if (pos < room) memcpy(ret + pos, n.data(), room - pos);
      ret[room] = '\0';
      ret[room + 1] = '\0';
      return size - 2;
    }
    memcpy(ret + pos, n.c_str(), n.size() + 1);
    pos += n.size() + 1;
  }
  ret[pos] = '\0';
  if (pos == 0) ret[1] = '\0';
  return static_cast<int>(pos);
}

int GetString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR ret, int size,
              LPCSTR file) {
  if (!ret || size <= 0) return 0;
  std::string host;
  IniFile ini;
  bool loaded =
      ResolveProfilePath(file ? file : kWinIni, host) && LoadIni(host, ini);
  if (!section)
    return CopyList(loaded ? ini.SectionNames() : std::vector<std::string>(),
                    ret, size);
  if (!key)
    return CopyList(loaded ? ini.KeyNames(section) : std::vector<std::string>(),
                    ret, size);
  std::optional<std::string> v;
  if (loaded) v = ini.Value(section, key);
  if (!v) {
    std::string d = def ? def : "";
    size_t e = d.find_last_not_of(" \t");
    v = e == std::string::npos ? std::string() : d.substr(0, e + 1);
  }
  return CopyValue(*v, ret, size);
}

int GetSection(LPCSTR section, LPSTR ret, int size, LPCSTR file) {
  if (!ret || size <= 0) return 0;
  std::string host;
  IniFile ini;
  std::vector<std::string> entries;
  if (section && ResolveProfilePath(file ? file : kWinIni, host) &&
      LoadIni(host, ini))
    entries = ini.Entries(section);
  return CopyList(entries, ret, size);
}

/* A decimal number as Windows reads one: an optional sign, the digits up
 * to the first other character, wrapped modulo 2^32; no digit reads 0. */
UINT ParseInt(const std::string &text) {
  const char *p = text.c_str();
  bool neg = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  UINT v = 0;  // unsigned: wraps as Windows does
  for (; *p >= '0' && *p <= '9'; ++p) v = v * 10u + static_cast<UINT>(*p - '0');
  return neg ? 0u - v : v;
}

UINT GetInt(LPCSTR section, LPCSTR key, int def, LPCSTR file) {
  // The text GetPrivateProfileString gives, so with no section (or no key)
  // the first name of the list is read. Only a missing key or an empty list
  // gives the default; a value that is not a number (an empty one too)
  // reads as 0, as on Windows.
  std::string host;
  IniFile ini;
  bool loaded =
      ResolveProfilePath(file ? file : kWinIni, host) && LoadIni(host, ini);
  std::optional<std::string> text;
  if (!section || !key) {
    std::vector<std::string> names;
    if (loaded) names = !section ? ini.SectionNames() : ini.KeyNames(section);
    if (!names.empty()) text = names.front();
  } else if (loaded) {
    text = ini.Value(section, key);
  }
  if (!text) return static_cast<UINT>(def);
  return ParseInt(*text);
}

BOOL WriteString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  if (!section)
    return !key && !value ? TRUE
                          : FALSE;  // all NULL: a cache flush, nothing to do
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value))
    return FALSE;
  std::string host;
  if (!ResolveProfilePath(file ? file : kWinIni, host)) return FALSE;
  HostFileLock lock(host + kLockSuffix);
  if (!lock.locked()) return FALSE;
  IniFile ini;
  if (!LoadIni(host, ini)) return FALSE;
  bool changed = !key     ? ini.EraseSection(section)
                 : !value ? ini.DeleteKey(section, key)
                          : ini.Set(section, key, value);
  if (!changed) return TRUE;
  std::unique_ptr<HostAtomicFile> out(HostAtomicFile::Open(host, "wt"));
  if (!out) return FALSE;
  std::string text = ini.Text();
  if (fwrite(text.data(), 1, text.size(), out->stream()) != text.size()) {
    out->Abort();
    return FALSE;
  }
  return out->Commit() ? TRUE : FALSE;
}

}  // namespace

}  // namespace kolv

using namespace kolv;

extern "C" {

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR ret,
                            int size, LPCSTR file) {
  try {
    return GetString(section, key, def, ret, size, file);
  } catch (...) {
    if (ret && size > 0) ret[0] = '\0';
    return 0;
  }
}

int GetPrivateProfileSection(LPCSTR section, LPSTR ret, int size, LPCSTR file) {
  try {
    return GetSection(section, ret, size, file);
  } catch (...) {
    if (ret && size > 0) ret[0] = '\0';
    return 0;
  }
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int def, LPCSTR file) {
  try {
    return GetInt(section, key, def, file);
  } catch (...) {
    return static_cast<UINT>(def);
  }
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value,
                               LPCSTR file) {
  try {
    return WriteString(section, key, value, file);
  } catch (...) {
    return FALSE;
  }
}

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR ret,
                     int size) {
  return GetPrivateProfileString(section, key, def, ret, size, kWinIni);
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, int def) {
  return GetPrivateProfileInt(section, key, def, kWinIni);
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
  return WritePrivateProfileString(section, key, value, kWinIni);
}

}  // extern "C"
