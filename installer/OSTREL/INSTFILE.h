/*
 * This header defines the installer's file routines: a copy that expands a
 * compressed file, a move that expands, and the deletion of the files at
 * the top of a directory.
 */
#ifndef OSTREL_INSTFILE_H
#define OSTREL_INSTFILE_H

#include <functional>
#include <string>

namespace ostrel {

/* Copies source to target (DOS paths), expanding a compressed source. The
 * copy is made in a temporary file beside the target and renamed over it
 * when whole, so a failure leaves no partial target. Raises InstallError
 * ("Error using LZCopy" when the expansion fails). */
void ExpandCopyFile(const std::string &source, const std::string &target);

/* When source exists and target does not: ExpandCopyFile, then deletes the
 * source; true only then. */
bool MoveFileExpanded(const std::string &source, const std::string &target);

/* Deletes every regular file directly in the directory (a DOS path ending
 * in "\"); subdirectories, links and other kinds stay. Each deleted file's
 * DOS path goes to deleted. */
void DeleteFilesIn(const std::string &dir,
                   const std::function<void(const std::string &)> &deleted);

}  // namespace ostrel

#endif /* OSTREL_INSTFILE_H */
