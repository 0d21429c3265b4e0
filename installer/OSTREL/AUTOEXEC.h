/*
 * This header defines the edit of C:\AUTOEXEC.BAT that loads the LLC-2 TSR
 * at boot: four lines in front of the file as it was, which is kept byte
 * for byte, and a copy of the old file as C:\AUTOEXEC.TRN.
 */
#ifndef OSTREL_AUTOEXEC_H
#define OSTREL_AUTOEXEC_H

#include <string>

namespace ostrel {

/* The four lines the edit adds (without line ends). destDir as typed. */
void AutoexecLines(const std::string &title, const std::string &destDir,
                   std::string out[4]);

/* Writes C:\AUTOEXEC.TMP (the four lines, then the old file unchanged),
 * copies the old file to C:\AUTOEXEC.TRN and renames the TMP over
 * C:\AUTOEXEC.BAT in one step. A missing AUTOEXEC.BAT becomes the four
 * lines, and no TRN is made. On any failure the TMP is removed, the old
 * file stays as it was and InstallError is raised. */
void EditAutoexec(const std::string &title, const std::string &destDir);

}  // namespace ostrel

#endif /* OSTREL_AUTOEXEC_H */
