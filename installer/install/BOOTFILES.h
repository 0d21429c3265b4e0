/*
 * This header defines the bootstrap's texts and paths that need no window:
 * the source directory taken from the program's own file name, the target
 * name taken from the expanded name, the judgement of a VerInstallFile
 * result, and the bounded message of a failed start.
 */
#ifndef INSTALL_BOOTFILES_H
#define INSTALL_BOOTFILES_H

#include <string>

#include "win/wintypes.h"

namespace bootstrap {

/* The sizes of the bootstrap's paths, terminators not counted. */
constexpr size_t kMaxDir = 67;    // source and Windows directories
constexpr size_t kMaxPath = 79;   // source and target paths
constexpr size_t kMaxName = 12;   // target name
constexpr size_t kMaxText = 159;  // the failed-start message

/* The main installer as it travels beside the bootstrap. */
constexpr const char *kSourceName = "OSTREL.EX_";

/* The directory part of a program's file name with its trailing separator
 * ("C:\DIST\INSTALL.EXE" gives "C:\DIST\"; a host path "/x/INSTALL.EXE"
 * gives "/x/"); "" when the name holds no separator or the directory is
 * longer than kMaxDir. */
std::string SourceDirOf(const std::string &programPath);

/* dir with a backslash appended unless it ends in one (or in '/'). */
std::string WithBackslash(const std::string &dir);

/* The file name and extension of an expanded name (after its last '\',
 * '/' or ':'), cut to kMaxName. */
std::string TargetNameOf(const std::string &expandedName);

/* What a VerInstallFile result asks for. */
enum class Verdict {
  kInstalled, /* done */
  kForce,     /* a conflict a forced call overrides */
  kInUse,     /* "File In Use" */
  kFailed,    /* "Unable To Load" */
};
/* The first call's result; forced: the result of the forced call, where
 * only a failure counts. */
Verdict Judge(DWORD result, bool forced);

/* "Unable To Start Install.\r\n" + the command line + "\r\nCode = n",
 * within kMaxText characters: a command line that does not fit is cut and
 * ends in "...", so the code always shows. */
std::string FailedStartText(const std::string &cmdLine, unsigned code);

}  // namespace bootstrap

#endif /* INSTALL_BOOTFILES_H */
