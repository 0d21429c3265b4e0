/*
 * This header defines the installer's path text helpers: trailing
 * backslashes, the normalised destination, the parent of a directory, and
 * the test that a name from the file list names a file in one directory.
 */
#ifndef OSTREL_INSTPATH_H
#define OSTREL_INSTPATH_H

#include <string>

namespace ostrel {

/* Appends "\" unless the path is empty or already ends in a separator
 * ("\" or "/"); a host path (starting with "/") gets "/". */
void AddBackslash(std::string &path);

/* Upper-cases the path (ASCII letters) and gives it a trailing "\" unless
 * it is empty. */
void NormaliseDir(std::string &path);

/* Removes one trailing separator, then cuts the path at its last one (DOS
 * paths take "\" and "/" alike); a path without one is left as it is. */
void StripLastDir(std::string &path);

/* Whether name is a bare file name: not empty, no "\", "/" or ":", and not
 * "." or "..". */
bool IsPlainName(const std::string &name);

}  // namespace ostrel

#endif /* OSTREL_INSTPATH_H */
