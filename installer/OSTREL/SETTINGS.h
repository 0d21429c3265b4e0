/*
 * This header defines the writing of the product's settings files at the
 * end of an installation: KOLVMAN.INI and the configuration editors' INI
 * files in the Windows directory, one table row per setting.
 */
#ifndef OSTREL_SETTINGS_H
#define OSTREL_SETTINGS_H

#include <span>

#include "SETUP.h"

namespace ostrel {

/* When a row is written. */
enum class When {
  Standalone,   // only for a standalone installation
  Distributed,  // only when workstations were found
  Always,
  Absent,  // only when KOLVMAN.INI has no value for the key yet
};

/* What a row writes. */
enum class Value {
  None,         // deletes the whole section
  Text,         // the row's text
  Dest,         // the destination directory + the row's text
  StationName,  // the workstation name
  CentralDir,
  IpFlag,  // "1" when the IP stack was chosen, else "0"
  LlcFlag,
  Password,  // line 4 of INSTALL.STR
};

struct SettingRow {
  const char *file;
  const char *section;
  const char *key;  // nullptr with Value::None
  Value value;
  const char *text;
  When when;
  const char *log = nullptr;  // a log line after the row
};

/* The rows in the order they are written. */
std::span<const SettingRow> SettingRows();

/* The value a row writes for this setup (D is the normalised DestDir). */
std::string RowValue(const SettingRow &row, const Setup &s);

/* Writes every row; a KOLVMAN.INI that does not exist yet is created
 * readable by its owner only (it holds the default password). Every write
 * is checked: after the last row the first failure raises InstallError
 * naming its file. */
void UpdateIniFiles(Setup &s);

}  // namespace ostrel

#endif /* OSTREL_SETTINGS_H */
