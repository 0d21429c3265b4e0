/*
 * This header defines the host file-system helpers of the platform layer:
 * case-insensitive lookup of path components, folder creation, whole-file
 * reads and copies, and the exclusive lock on a lock file. Host paths only;
 * no Windows types here.
 */
#ifndef KOLV_UNIX_HOSTFS_H
#define KOLV_UNIX_HOSTFS_H

#include <string>
#include <vector>

namespace kolv {

/* Appends the components to base, each matched case-insensitively against
 * the folder it lies in (an exact match wins; among several case-folded
 * matches the smallest name; a missing component keeps its spelling and
 * ends the matching). ".." goes up one component, never above base. */
std::string ResolveComponents(const std::string &base,
                              const std::vector<std::string> &components);

/* True when path names an existing folder. */
bool IsHostDir(const std::string &path);

/* Creates path and every missing parent folder. True when path is a folder at the end. */
bool MakeHostDirs(const std::string &path);

/* Reads the whole file. False (errno set) when it cannot be read; a missing
 * file sets *missing when given. */
bool ReadHostFile(const std::string &path, std::string &out,
                  bool *missing = nullptr);

/* An exclusive flock on a lock file, held for the object's lifetime. */
class HostFileLock {
 public:
  explicit HostFileLock(const std::string &lockPath);
  ~HostFileLock();
  HostFileLock(const HostFileLock &) = delete;
  HostFileLock &operator=(const HostFileLock &) = delete;
  bool locked() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace kolv

#endif /* KOLV_UNIX_HOSTFS_H */
