/*
 * This header defines the product's directories as the outside libraries
 * hand them out. KOLVMAN.INI in the Windows directory names the product
 * directory ([QVUtilL] TarnManDir, default "C:\TARNMAN\"); the central
 * database directory is [UlvarL] CentralDBDirectory or the product
 * directory's WORK\; the log and release directories are its LOGS\ and
 * RELEASE\. Every text ends in a backslash.
 *
 * The values are recomputed whenever KOLVMAN_HOME or KOLVMAN.INI changes,
 * so a process (or a test) that switches product roots needs no reset.
 * Internal to the outside libraries.
 */
#ifndef OUTSIDE_CORE_PRODDIRS_H
#define OUTSIDE_CORE_PRODDIRS_H

#include <cstddef>
#include <string>

namespace outside {

/* Longest directory text handed to a caller's buffer, terminator included. */
constexpr std::size_t kDirBufSize = 80;

struct ProductDirs {
  std::string home;       // the KOLVMAN_HOME they were computed under
  std::string product;    // "C:\TARNMAN\"
  std::string centralDb;  // also the entries directory
  std::string log;
  std::string release;
};

/* The current directories (a copy, so later changes do not move it). */
ProductDirs CurrentDirs();

/* Creates the DOS directory when missing; true when it exists afterwards. */
bool EnsureDosDir(const std::string &dosDir);

/* Copies dir into buf[size] and creates the folder. Returns the length, or
 * 0 with buf "" when the text does not fit or the folder cannot be made. */
int HandOutDir(const std::string &dir, char *buf, std::size_t size);

/* The DOS text ending in a backslash: added when missing, in place of a trailing "/". */
std::string WithBackslash(std::string dir);

}  // namespace outside

#endif /* OUTSIDE_CORE_PRODDIRS_H */
