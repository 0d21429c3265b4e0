/*
 * This file contains the settings table of the installation and the walk
 * that writes it: section deletion for a standalone installation, the
 * workstation keys of a distributed one, values always written, and values
 * written only when KOLVMAN.INI has none yet.
 */
#include "SETTINGS.h"

#include <fcntl.h>
#include <unistd.h>

#include "win/dospath.h"
#include "win/profile.h"

namespace ostrel {
namespace {

// The profile calls get this bare name, which they look up in the Windows directory.
// CreatePrivateIni builds its path from the same directory, so both reach one file.
constexpr const char *kKolvman = "KOLVMAN.INI";

// Rows are written from top to bottom. Text and Dest rows need a text that is not null, because
// RowValue builds a string from it; the empty text of TarnManDir yields DestDir itself. A row
// marked Absent must name kKolvman as its file, since KeyPresent looks nowhere else.
constexpr SettingRow kRows[] = {
    {kKolvman, "UlvarL", nullptr, Value::None, nullptr, When::Standalone,
     "Standalone"},
    {kKolvman, "UlvarL", "StationName", Value::StationName, nullptr,
     When::Distributed, nullptr},
    {kKolvman, "UlvarL", "CentralDBDirectory", Value::CentralDir, nullptr,
     When::Distributed, "Distributed - "},
    {kKolvman, "Marsel", "ParmFileDir", Value::Dest, "work\\", When::Always},
    {kKolvman, "Marsel", "EntriesBackupDir", Value::Dest, "work.bak\\",
     When::Always},
    {kKolvman, "Marsel", "RetainCHK", Value::Text, "0", When::Always},
    {kKolvman, "QVUtilL", "TarnManDir", Value::Dest, "", When::Always},
    {kKolvman, "OperatorAlert", "AutoStart", Value::Text, "0", When::Absent},
    {kKolvman, "LANTSR", "LogFile", Value::Text, "0", When::Absent},
    {kKolvman, "YORVEL", "LogFile", Value::Text, "0", When::Absent},
    {kKolvman, "PellamL", "LogFile", Value::Text, "0", When::Absent},
    {kKolvman, "KOLVNetL", "KESSIM", Value::Text, "0", When::Always},
    {kKolvman, "Orvast", "BroadcastTestTO", Value::Text, "8", When::Absent},
    {kKolvman, "Orvast", "MaxPendingConnections", Value::Text, "10",
     When::Absent},
    {kKolvman, "Orvast", "MaxSessions1", Value::Text, "100", When::Absent},
    {kKolvman, "Orvast", "MaxSessions2", Value::Text, "10", When::Absent},
    {kKolvman, "Orvast", "MaxSessions3", Value::Text, "10", When::Absent},
    {kKolvman, "Orvast", "OrvastLog", Value::Text, "1", When::Absent},
    {kKolvman, "Orvast", "T1Seconds", Value::Text, "1", When::Absent},
    {kKolvman, "Orvast", "NetIP", Value::IpFlag, nullptr, When::Always},
    {kKolvman, "Orvast", "NetLLC", Value::LlcFlag, nullptr, When::Always},
    {kKolvman, "Kermit", "Timeout", Value::Text, "8", When::Absent},
    {kKolvman, "Brisel", "CallTimerNotOk", Value::Text, "10", When::Absent},
    {kKolvman, "Brisel", "OCLongThreshold", Value::Text, "4", When::Absent},
    {kKolvman, "Brisel", "LoadNetStacks", Value::Text, "0", When::Absent},
    {kKolvman, "QVAlarms", "AlarmLogFileName", Value::Text, "AlarmLog",
     When::Always},
    {kKolvman, "QVAlarms", "LogAlarms", Value::Text, "1", When::Absent},
    {kKolvman, "Telnet", "LogFile", Value::Text, "0", When::Always},
    {kKolvman, "SNMP", "LogFile", Value::Text, "0", When::Absent},
    {kKolvman, "SNMP", "PollInterval", Value::Text, "60", When::Absent},
    {kKolvman, "SNMP", "QueryTimeOut", Value::Text, "6", When::Absent},
    {kKolvman, "SNMP", "QueryRetry", Value::Text, "3", When::Absent},
    {"MARSEL.INI", "Directories", "EntriesBackupDir", Value::Dest, "work.bak\\",
     When::Always},
    {"HALDORE.INI", "Directories", "EntriesBackupDir", Value::Dest,
     "work.bak\\", When::Always},
    {"HALDORE.INI", "Overrides", "ForceCodeLoad", Value::Text, "0",
     When::Always},
    {"PEVRANT.INI", "Directories", "EntriesBackupDir", Value::Dest,
     "work.bak\\", When::Always},
    {"PEVRANT.INI", "Overrides", "ForceCodeLoad", Value::Text, "0",
     When::Always},
    {"SOLWENIK.INI", "Directories", "EntriesBackupDir", Value::Dest,
     "work.bak\\", When::Always},
    {"SOLWENIK.INI", "Overrides", "ForceCodeLoad", Value::Text, "0",
     When::Always},
    {kKolvman, "NMS", "DefaultPassword", Value::Password, nullptr,
     When::Absent},
};

/* Whether KOLVMAN.INI has a value for the key (an empty one counts as
 * none); only the first three characters are read. */
bool KeyPresent(const SettingRow &row) {
  char probe[4] = {0};
  GetPrivateProfileString(row.section, row.key, "", probe, sizeof probe,
                          kKolvman);
  // The character '0' is not the terminator, so a stored "0" counts as a value and the row is
  // skipped.
  return probe[0] != '\0';
}

// UpdateIniFiles asks this just before it handles each row, so the Absent test sees the file as
// the earlier rows left it. Standalone and Distributed exclude each other: a run either deletes
// section UlvarL or fills it.
bool RowApplies(const SettingRow &row, const Setup &s) {
  switch (row.when) {
    case When::Standalone:
      return s.Standalone;
    case When::Distributed:
      return !s.Standalone;
    case When::Always:
      return true;
    case When::Absent:
      return !KeyPresent(row);
  }
  return false;
}

/* Creates an empty KOLVMAN.INI with owner-only access when it is missing;
 * later writes keep the file's permissions. */
void CreatePrivateIni() {
  char dir[DOS_MAX_PATH];
  // A failure in this routine is not reported. The walk goes on to its writes, and their results
  // are the ones checked.
  if (GetWindowsDirectory(dir, sizeof dir) == 0) return;
  std::string dos = std::string(dir) + "\\" + kKolvman;
  char host[4096];
  if (DosToHostPath(dos.c_str(), host, sizeof host) == 0) return;
  // O_EXCL makes the open fail when the file is already there, so an earlier installation's
  // settings and mode stay untouched. The mode 0600 takes effect only on creation.
  int fd = ::open(host, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
}

}  // namespace

std::span<const SettingRow> SettingRows() {
  return kRows;
}

// Dest joins the two parts without adding a separator, so DestDir must already end in a backslash:
// "C:\TARNMAN\" and "work\" give "C:\TARNMAN\work\".
std::string RowValue(const SettingRow &row, const Setup &s) {
  switch (row.value) {
    // UpdateIniFiles handles these rows before it would ask for a value; the empty string serves
    // other callers.
    case Value::None:
      return std::string();
    case Value::Text:
      return row.text;
    case Value::Dest:
      return s.DestDir + row.text;
    case Value::StationName:
      return s.StationName;
    case Value::CentralDir:
      return s.CentralDir;
    case Value::IpFlag:
      return s.UseIp ? "1" : "0";
    case Value::LlcFlag:
      return s.UseLlc ? "1" : "0";
    case Value::Password:
      return s.Str[STR_PASSWORD];
  }
  return std::string();
}

void UpdateIniFiles(Setup &s) {
  s.Log.LogLine("Updating KOLVMAN.INI");
  // This has to come before the first write, which would otherwise create the file itself, without
  // the owner-only mode set here.
  CreatePrivateIni();
  std::string failed;
  for (const SettingRow &row : kRows) {
    if (!RowApplies(row, s)) continue;
    BOOL ok;
    if (row.value == Value::None) {
      // A null key removes the whole section, so a standalone installation drops the StationName
      // and CentralDBDirectory that an earlier distributed one left behind.
      ok = WritePrivateProfileString(row.section, nullptr, nullptr, row.file);
    } else {
      std::string value = RowValue(row, s);
      ok = WritePrivateProfileString(row.section, row.key, value.c_str(),
                                     row.file);
    }
    // Only the first failing file is remembered, and the walk continues, so one file that cannot
    // be written does not keep the rows of the others from being tried.
    if (!ok && failed.empty()) failed = row.file;
    // The distributed row's line names the workstation.
    if (row.log)
      s.Log.LogLine(std::string(row.log) +
                    (row.when == When::Distributed ? s.StationName : ""));
  }
  if (!failed.empty())
    throw InstallError("The settings file " + failed +
                       " could not be written.");
}

}  // namespace ostrel
