/*
 * This file contains the clean-up of the destination's top level.
 */
#include "CLEANUP.h"

#include "DESTCHECK.h"
#include "INSTFILE.h"

namespace ostrel {

void CleanTopLevel(Setup &s) {
  if (!s.ExistingDir) return;
  s.Log.LogLine("Cleaning top level directory");
  // The destination dialog refuses these; never wipe one however we got here.
  if (IsRefusedDestination(s.DestDir, s.SourceDir)) {
    s.Log.LogLine("Clean-up skipped: " + s.DestDir);
    return;
  }
  const std::string &d = s.DestDir;
  MoveFileExpanded(d + "FENNORL.DAT", d + "WORK\\FENNORL.DAT");
  DeleteFilesIn(
      d, [&s](const std::string &path) { s.Log.LogLine("Deleted " + path); });
}

}  // namespace ostrel
