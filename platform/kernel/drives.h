/*
 * This header defines the internal interface of the DOS path mapping that
 * the other kernel modules share: the drive table and the resolution of a
 * DOS path to a host path.
 */
#ifndef KOLV_KERNEL_DRIVES_H
#define KOLV_KERNEL_DRIVES_H

#include <string>
#include <utility>
#include <vector>

namespace kolv {

/* The product root ($KOLVMAN_HOME or $HOME/.kolvman), without a trailing '/'. */
std::string ProductRoot();

/* Every mapped drive with its host folder: C first, then the drive table's. */
std::vector<std::pair<char, std::string>> MappedDrives();

/* Host path of a DOS path; false when it is empty or its drive is unmapped. */
bool ResolveDosPath(const char *dospath, std::string &host);

/* DOS form of a host path under a mapped drive ("C:\DIR\FILE"), else "". */
std::string HostToDosPath(const std::string &host);

/* Host path of a profile file name: a bare name lies in the Windows directory. */
bool ResolveProfilePath(const char *file, std::string &host);

}  // namespace kolv

#endif /* KOLV_KERNEL_DRIVES_H */
