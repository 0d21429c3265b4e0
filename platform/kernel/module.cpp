/*
 * This file contains the module queries: the running program's file name,
 * in DOS form when it lies under a mapped drive; a started instance's name
 * comes from the instance table (winexec.cpp).
 */
#include "win/module.h"

#include <string.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "drives.h"
#include "instances.h"

extern "C" int GetModuleFileName(HINSTANCE module, LPSTR buf, int size) {
  if (module) return KolvInstanceFileName(module, buf, size);
  if (!buf || size <= 0) return 0;
  buf[0] = '\0';
  try {
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return 0;
    std::string host(exe, static_cast<size_t>(n));
    std::string dos = kolv::HostToDosPath(host);
    const std::string &name = dos.empty() ? host : dos;
    size_t len = name.size() < static_cast<size_t>(size - 1)
                     ? name.size()
                     : static_cast<size_t>(size - 1);
    memcpy(buf, name.data(), len);
    buf[len] = '\0';
    return static_cast<int>(len);
  } catch (...) {
    return 0;
  }
}
