/*
 * This header defines the check of a destination typed in the destination
 * dialog: the clean-up of an existing destination deletes the files at its
 * top level, so directories whose files belong to others are refused;
 * and the test that a destination is given as a DOS path.
 */
#ifndef OSTREL_DESTCHECK_H
#define OSTREL_DESTCHECK_H

#include <string>

namespace ostrel {

/* Whether dest (a DOS path as typed) is a drive root, the host's root, the
 * Windows or system directory, the source directory or the user's home
 * directory (compared as host folders, "." and ".." and links resolved). */
bool IsRefusedDestination(const std::string &dest,
                          const std::string &sourceDir);

/* Whether dest is a host path ("/srv/tarn") rather than a DOS path. */
bool IsHostPath(const std::string &dest);

}  // namespace ostrel

#endif /* OSTREL_DESTCHECK_H */
