/*
 * This file contains the in-use test over /proc: for every process, the
 * inode of its program (/proc/PID/exe), of each descriptor (/proc/PID/fd)
 * and of each mapping (/proc/PID/maps, whose device is "major:minor" in
 * hexadecimal) is compared with the file's.
 */
#include "procuse.h"

#include <ctype.h>
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>

namespace kolv {

namespace {

bool SameFile(const std::string &path, dev_t dev, ino_t ino) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && st.st_dev == dev && st.st_ino == ino;
}

bool HoldsOpen(const std::string &procDir, dev_t dev, ino_t ino) {
  std::string fdDir = procDir + "/fd";
  DIR *d = opendir(fdDir.c_str());
  if (!d) return false;
  bool found = false;
  while (dirent *e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    if (SameFile(fdDir + "/" + e->d_name, dev, ino)) {
      found = true;
      break;
    }
  }
  closedir(d);
  return found;
}

/* A maps line: "start-end perms offset MAJ:MIN inode path". */
bool Maps(const std::string &procDir, dev_t dev, ino_t ino) {
  FILE *f = fopen((procDir + "/maps").c_str(), "re");
  if (!f) return false;
  char line[4096];
  bool found = false;
  while (!found && fgets(line, sizeof line, f)) {
    unsigned maj = 0, min = 0;
    unsigned long long inode = 0;
    if (sscanf(line, "%*s %*s %*s %x:%x %llu", &maj, &min, &inode) != 3)
      continue;
    found = inode == static_cast<unsigned long long>(ino) &&
            makedev(maj, min) == dev;
  }
  fclose(f);
  return found;
}

}  // namespace

bool HostFileInUse(dev_t dev, ino_t ino) {
  DIR *proc = opendir("/proc");
  if (!proc) return false;
  std::string self = std::to_string(getpid());
  bool found = false;
  while (!found) {
    dirent *e = readdir(proc);
    if (!e) break;
    if (!isdigit(static_cast<unsigned char>(e->d_name[0]))) continue;
    std::string dir = std::string("/proc/") + e->d_name;
    if (SameFile(dir + "/exe", dev, ino)) {
      found = true;
      break;
    }
    if (self == e->d_name) continue;
    found = HoldsOpen(dir, dev, ino) || Maps(dir, dev, ino);
  }
  closedir(proc);
  return found;
}

}  // namespace kolv
