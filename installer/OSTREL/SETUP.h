/*
 * This header defines the installer's program-wide state: what was read
 * from the distribution's setup files, the choices made in the wizard, the
 * install log, and the error a step raises to end the installation.
 *
 * One Setup lives for the whole run (owned by main, or by a test):
 *   created -> ReadSetupFiles (texts, flags) -> OpenLog -> the sequence of
 *   RunInstallation fills the choices -> Aborted set by AbortInstallation
 *   or the run completes.
 */
#ifndef OSTREL_SETUP_H
#define OSTREL_SETUP_H

#include <stdexcept>
#include <string>
#include <vector>

#include "INSTLOG.h"

namespace ostrel {

/* Longest text of INSTALL.STR, FILE1.LIS lines and the directories. */
constexpr size_t kMaxText = 255;
constexpr size_t kMaxCentralDir = 254;

/* Lines of INSTALL.STR. */
enum StrLine {
  STR_TITLE = 0,
  STR_STATUSITEM = 1,
  STR_DESTDIR = 2,
  STR_PASSWORD = 3
};

struct Setup {
  std::string SourceDir;
  std::string DestDir;
  std::string CentralDir;
  std::vector<std::string> StationList;
  std::string StationName;  // the workstation name accepted by the dialog
  std::string Str[4];       // INSTALL.STR lines 1 to 4
  std::string FileList;     // FILE1.LIS as shown on the main form
  bool Standalone = true;
  bool UseIp = true;
  bool UseLlc = false;
  bool ExistingDir = false;
  bool Aborted = false;
  InstallLog Log;

  /* Line 1 of INSTALL.STR + " Installation": captions and the log's head. */
  std::string TitleCaption() const { return Str[STR_TITLE] + " Installation"; }
};

/* A step that cannot go on raises this; RunInstallation shows its text,
 * logs it and ends the installation. */
class InstallError : public std::runtime_error {
 public:
  explicit InstallError(const std::string &text) : std::runtime_error(text) {}
};

}  // namespace ostrel

#endif /* OSTREL_SETUP_H */
