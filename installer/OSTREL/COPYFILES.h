/*
 * This header defines the copy of the product's files: the file list of
 * INSTALL.INI is read and checked, the free space compared with the sizes
 * it declares, then the files are installed disk by disk through the
 * version library while the status dialog shows the progress.
 */
#ifndef OSTREL_COPYFILES_H
#define OSTREL_COPYFILES_H

#include <cstdint>
#include <string>

#include "SETUP.h"
#include "win/dialog.h"

namespace ostrel {

/* Copies every file of the section; true when each was copied or skipped
 * by the user, false after the message of a list error, too little space,
 * a refused disk, an aborted file or Cancel. */
bool InstallFiles(Setup &s, ui::Dialog *parent, const std::string &section,
                  const std::string &sourceDir, const std::string &binDir);

/* Free bytes on the drive ('A'..'Z', 'a'..'z'; any other character the
 * current drive), at most the largest signed 32-bit number; -1 when it
 * cannot be read. */
int32_t DriveFreeSpace(char drive);

/* Error box "There is not enough disk space on drive X: ..." */
void ShowNoSpace(char drive, int64_t freeBytes, int64_t required);

}  // namespace ostrel

#endif /* OSTREL_COPYFILES_H */
