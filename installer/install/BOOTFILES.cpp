/*
 * This file contains the bootstrap's path and text rules (see BOOTFILES.h).
 */
#include "BOOTFILES.h"

#include <cstdio>

#include "win/ver.h"

namespace bootstrap {

namespace {

constexpr const char *kStartFailed = "Unable To Start Install.\r\n";
constexpr const char *kCut = "...";

/* The conflicts the bootstrap installs over (its own copy in the Windows
 * directory is only ever a left-over of an earlier run). */
constexpr DWORD kForceBits = VIF_DIFFLANG | VIF_WRITEPROT | VIF_SRCOLD;

/* The bits that say the file was not installed. */
constexpr DWORD kErrorBits =
    VIF_OUTOFSPACE | VIF_ACCESSVIOLATION | VIF_SHARINGVIOLATION |
    VIF_CANNOTCREATE | VIF_CANNOTDELETE | VIF_CANNOTRENAME |
    VIF_CANNOTDELETECUR | VIF_OUTOFMEMORY | VIF_CANNOTREADSRC |
    VIF_CANNOTREADDST | VIF_BUFFTOOSMALL;

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

}  // namespace

std::string SourceDirOf(const std::string &programPath) {
  size_t last = programPath.find_last_of("\\/");
  if (last == std::string::npos || last + 1 > kMaxDir) return std::string();
  return programPath.substr(0, last + 1);
}

std::string WithBackslash(const std::string &dir) {
  if (!dir.empty() && IsSeparator(dir.back())) return dir;
  return dir + '\\';
}

std::string TargetNameOf(const std::string &expandedName) {
  size_t last = expandedName.find_last_of("\\/:");
  std::string name =
      last == std::string::npos ? expandedName : expandedName.substr(last + 1);
  return name.substr(0, kMaxName);
}

Verdict Judge(DWORD result, bool forced) {
  if (result & kErrorBits) return Verdict::kFailed;
  if (forced) return Verdict::kInstalled;
  if (result & kForceBits) return Verdict::kForce;
  if (result & VIF_FILEINUSE) return Verdict::kInUse;
  // A temporary file left for no reason given is no installed file either.
  if (result & VIF_TEMPFILE) return Verdict::kFailed;
  return Verdict::kInstalled;
}

std::string FailedStartText(const std::string &cmdLine, unsigned code) {
  char tail[32];
  std::snprintf(tail, sizeof tail, "\r\nCode = %u", code);
  std::string head = kStartFailed;
  size_t room = kMaxText - head.size() - std::string(tail).size();
  std::string cmd = cmdLine;
  if (cmd.size() > room) cmd = cmd.substr(0, room - 3) + kCut;
  return head + cmd + tail;
}

}  // namespace bootstrap
