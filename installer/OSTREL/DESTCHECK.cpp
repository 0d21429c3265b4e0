/*
 * This file contains the refused-destination check: each refused directory
 * and the typed one are turned into canonical host folders and compared.
 */
#include "DESTCHECK.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "win/dospath.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

/* The canonical host folder of a DOS path; empty when it has none. */
std::string HostFolder(const std::string &dos) {
  if (dos.empty()) return std::string();
  char host[4096];
  if (DosToHostPath(dos.c_str(), host, sizeof host) == 0) return std::string();
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::path(host), ec);
  if (ec) return std::string();
  std::string s = p.string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

/* Whether the text names a drive's root ("A:", "A:\", "A:/"). */
bool IsDriveRoot(const std::string &dest) {
  if (dest.size() < 2 || dest[1] != ':') return false;
  for (size_t i = 2; i < dest.size(); ++i)
    if (dest[i] != '\\' && dest[i] != '/') return false;
  return true;
}

}  // namespace

bool IsHostPath(const std::string &dest) {
  return !dest.empty() && dest[0] == '/';
}

bool IsRefusedDestination(const std::string &dest,
                          const std::string &sourceDir) {
  if (IsDriveRoot(dest)) return true;
  std::string target = HostFolder(dest);
  if (target.empty()) return false;  // no host folder: creating it fails
  if (target == "/") return true;

  std::vector<std::string> refused;
  char dir[DOS_MAX_PATH];
  if (GetWindowsDirectory(dir, sizeof dir)) refused.push_back(HostFolder(dir));
  if (GetSystemDirectory(dir, sizeof dir)) refused.push_back(HostFolder(dir));
  refused.push_back(HostFolder(sourceDir));
  // The root of the typed path's drive, however it was spelled.
  if (dest.size() >= 2 && dest[1] == ':')
    refused.push_back(HostFolder(dest.substr(0, 2) + "\\"));
  if (const char *home = getenv("HOME"); home && home[0])
    refused.push_back(HostFolder(home));
  for (const std::string &r : refused)
    if (!r.empty() && r == target) return true;
  return false;
}

}  // namespace ostrel
