/*
 * This header defines how the main installer finds its shared libraries:
 * they travel beside the bootstrap on the distribution, while the expanded
 * main installer runs from the Windows directory.
 */
#ifndef INSTALL_LIBPATH_H
#define INSTALL_LIBPATH_H

#include <string>

namespace bootstrap {

/* Puts the host folder of the DOS directory dir first in the library
 * search path that started programs inherit (LD_LIBRARY_PATH). Nothing
 * changes when dir does not name a folder. */
void ShareLibraryDir(const std::string &dir);

}  // namespace bootstrap

#endif /* INSTALL_LIBPATH_H */
