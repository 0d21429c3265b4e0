/*
 * This header defines the install log QVINST.LOG at the root of the
 * temporary-files drive: created anew with a two-line head, then one line
 * per step, each ended with CR LF and on disk before the call returns. A
 * log that cannot be written is skipped silently: the installation goes on.
 */
#ifndef OSTREL_INSTLOG_H
#define OSTREL_INSTLOG_H

#include <ctime>
#include <string>

namespace ostrel {

class InstallLog {
 public:
  /* Creates the log anew and writes title + " Installation" and
   * "Log Opened at " + the date of now. */
  void OpenLog(const std::string &title);
  /* Appends text and CR LF and closes the file again. */
  void LogLine(const std::string &text);
  /* The DOS path of the log ("C:\QVINST.LOG"). */
  const std::string &Path() const { return path_; }

 private:
  std::string path_;
};

/* "mmmm dd, yyyy  hh:mmAM/PM" with English month names, 12-hour clock. */
std::string FormatLogDate(const std::tm &when);

}  // namespace ostrel

#endif /* OSTREL_INSTLOG_H */
