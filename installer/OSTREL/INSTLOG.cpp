/*
 * This file contains the install log: its path on the temporary drive, the
 * head written when it is opened, the per-line append and the date format
 * of its head (month names fixed in English, whatever the locale).
 */
#include "INSTLOG.h"

#include <cstdio>

#include "win/dosfile.h"
#include "win/dospath.h"

namespace ostrel {
namespace {

constexpr const char *kMonths[12] = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

/* Writes the text and CR LF to the file opened with mode; false on failure. */
bool WriteLogLine(const std::string &path, const char *mode,
                  const std::string &text) {
  if (path.empty()) return false;
  FILE *f = DosOpen(path.c_str(), mode);
  if (!f) return false;
  bool ok = fwrite(text.data(), 1, text.size(), f) == text.size() &&
            fwrite("\r\n", 1, 2, f) == 2;
  ok = fclose(f) == 0 && ok;
  return ok;
}

}  // namespace

std::string FormatLogDate(const std::tm &when) {
  int month = when.tm_mon >= 0 && when.tm_mon < 12 ? when.tm_mon : 0;
  int hour12 = when.tm_hour % 12 == 0 ? 12 : when.tm_hour % 12;
  char buf[64];
  snprintf(buf, sizeof buf, "%s %02d, %04d  %02d:%02d%s", kMonths[month],
           when.tm_mday, when.tm_year + 1900, hour12, when.tm_min,
           when.tm_hour < 12 ? "AM" : "PM");
  return buf;
}

void InstallLog::OpenLog(const std::string &title) {
  char drive = static_cast<char>(GetTempDrive('C'));
  path_ = std::string(1, drive) + ":\\QVINST.LOG";
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  WriteLogLine(path_, "wb", title + " Installation");
  LogLine("Log Opened at " + FormatLogDate(local));
}

void InstallLog::LogLine(const std::string &text) {
  WriteLogLine(path_, "ab", text);
}

}  // namespace ostrel
