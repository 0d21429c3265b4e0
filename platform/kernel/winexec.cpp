/*
 * This file contains WinExec and the table of started instances: each
 * started program keeps its instance number, its host child and its DOS
 * path until it is found to have ended. While any of them runs, the
 * terminal is lent to it through the dialog layer's hooks.
 *
 * Life of an instance: WinExec -> running (GetModuleFileName names it; its
 * pidfd wakes the layer's loop when it ends) -> ended (reaped and forgotten
 * by the next GetModuleFileName or loop round) .
 */
#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../unix/spawn.h"
#include "drives.h"
#include "instances.h"
#include "win/module.h"

namespace {

/* Instance numbers, 32 or above as WinExec's successes are. */
constexpr UINT kFirstInstance = 0x100;

struct Instance {
  UINT id;
  kolv::Child child;
  std::string name; /* DOS form of the program's path */
};

struct Table {
  std::vector<Instance> running;
  UINT next = kFirstInstance;
  unsigned long ended = 0;
  KolvExecHooks hooks{nullptr, nullptr};
};

Table &T() {
  static Table t;
  return t;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

void TakeBackIfIdle() {
  if (T().running.empty() && T().hooks.takeBack) T().hooks.takeBack();
}

/* Forgets the instances that have ended; true when one had. */
bool ReapEnded() {
  auto &v = T().running;
  bool any = false;
  for (size_t i = 0; i < v.size();) {
    if (kolv::ChildEnded(v[i].child)) {
      v.erase(v.begin() + static_cast<long>(i));
      ++T().ended;
      any = true;
    } else {
      ++i;
    }
  }
  if (any) TakeBackIfIdle();
  return any;
}

UINT StartError(int err, const std::string &host) {
  switch (err) {
    case ENOENT: {
      size_t slash = host.rfind('/');
      struct stat st;
      if (slash != std::string::npos && slash > 0 &&
          stat(host.substr(0, slash).c_str(), &st) != 0)
        return ERROR_PATH_NOT_FOUND;
      return ERROR_FILE_NOT_FOUND;
    }
    case ENOTDIR:
    case ENAMETOOLONG:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
      return ERROR_ACCESS_DENIED;
    case ENOEXEC:
    case EISDIR:
      return ERROR_BAD_FORMAT;
    default:
      return WINEXEC_NO_RESOURCES;
  }
}

UINT Exec(const char *cmdLine) {
  const char *p = cmdLine ? cmdLine : "";
  while (IsBlank(*p)) ++p;
  const char *end = p;
  while (*end && !IsBlank(*end)) ++end;
  std::string program(p, static_cast<size_t>(end - p));
  while (IsBlank(*end)) ++end;
  std::vector<std::string> args;
  if (*end) args.emplace_back(end);
  if (program.empty()) return ERROR_FILE_NOT_FOUND;

  std::string host;
  if (!kolv::ResolveDosPath(program.c_str(), host)) return ERROR_PATH_NOT_FOUND;
  ReapEnded();
  bool first = T().running.empty();
  if (first && T().hooks.lend) T().hooks.lend();
  Instance inst{T().next, {}, kolv::HostToDosPath(host)};
  if (inst.name.empty()) inst.name = host;
  int err = kolv::SpawnChild(host, args, inst.child);
  if (err != 0) {
    if (first) TakeBackIfIdle();
    return StartError(err, host);
  }
  T().next = T().next + 1 < kFirstInstance ? kFirstInstance : T().next + 1;
  T().running.push_back(inst);
  return inst.id;
}

}  // namespace

extern "C" UINT WinExec(LPCSTR cmdLine, UINT cmdShow) {
  (void)cmdShow;
  try {
    return Exec(cmdLine);
  } catch (...) {
    return WINEXEC_NO_RESOURCES;
  }
}

extern "C" void KolvSetExecHooks(const KolvExecHooks *hooks) {
  T().hooks = hooks ? *hooks : KolvExecHooks{nullptr, nullptr};
}

extern "C" size_t KolvRunningInstanceFds(int *fds, size_t max) {
  try {
    ReapEnded();
    size_t n = 0;
    for (const Instance &i : T().running) {
      if (i.child.pidfd < 0) continue;
      if (fds && n < max) fds[n] = i.child.pidfd;
      ++n;
    }
    return n;
  } catch (...) {
    return 0;
  }
}

extern "C" unsigned long KolvInstanceEndCount(void) {
  return T().ended;
}

int KolvInstanceFileName(HINSTANCE module, char *buf, int size) {
  if (!buf || size <= 0) return 0;
  buf[0] = '\0';
  UINT id = static_cast<UINT>(reinterpret_cast<uintptr_t>(module));
  ReapEnded();
  for (const Instance &i : T().running) {
    if (i.id != id) continue;
    size_t n = std::min(i.name.size(), static_cast<size_t>(size - 1));
    memcpy(buf, i.name.data(), n);
    buf[n] = '\0';
    return static_cast<int>(n);
  }
  return 0;
}
