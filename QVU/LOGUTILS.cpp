/*
 * This file contains the log module: the module state, LOGOPEN and
 * LOGCLOSE, the line writer _cmnlog with its size check, the rotation to
 * the single ".old" generation, and the formatting entry points.
 *
 * Every text goes into a fixed-width field with a bounded copy; a message
 * or line that would not fit is cut, never overrun.
 */
#include "LOGUTILS.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "GARRINL.h"
#include "LOGSTATE.h"
#include "QVUTILL.h"
#include "win/dosfile.h"
#include "win/dospath.h"

namespace qvlog {
namespace {

/* One set per program. */
struct LogState {
  char LogPath[kMaxLogPath + 1] = "";
  char UnitName[8 + 1] = "";
  char Display[15 + 1] = "";
  int32_t LogMaxSize = 0;
};
LogState state;

/* Bounded copy: at most size-1 characters, always terminated. */
void copyText(char *dst, size_t size, const char *src) {
  size_t n = src ? strnlen(src, size - 1) : 0;
  if (n) memcpy(dst, src, n);
  dst[n] = '\0';
}

/* Appends src to the text in dst (size bytes), cut to fit. */
void appendText(char *dst, size_t size, const char *src) {
  size_t used = strlen(dst);
  if (used + 1 < size) snprintf(dst + used, size - used, "%s", src);
}

/* The local time of day as "hh:mm:ss" into out (at least 9 bytes). */
void timeOfDay(char *out, size_t size) {
  time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  if (strftime(out, size, "%H:%M:%S", &local) == 0) out[0] = '\0';
}

/* Creates the file when missing; an existing file keeps its content. */
void touchFile(const char *path) {
  if (FILE *f = DosOpen(path, "a")) fclose(f);
}

}  // namespace

int BuildLine(char *out, const char *time, const char *msg, int err) {
  // Room for everything but the newline; the newline always fits after it.
  char body[kMaxLine];
  if (state.Display[0] == '\0')
    snprintf(body, sizeof body, "%s | %s", time, msg);
  else if (state.UnitName[0] != '\0')
    snprintf(body, sizeof body, "%s %-15s %-8s | %s", time, state.Display,
             state.UnitName, msg);
  else
    snprintf(body, sizeof body, "%s %-15s | %s", time, state.Display, msg);
  if (err != 0) {
    appendText(body, sizeof body, ": ");
    appendText(body, sizeof body, strerror(err));
  }
  return snprintf(out, kMaxLine + 1, "%s\n", body);
}

void RotateLogFiles() {
  char drive[DOS_MAXDRIVE], dir[DOS_MAXDIR], name[DOS_MAXFILE];
  DosSplitPath(state.LogPath, drive, dir, name, nullptr);
  char old[DOS_MAX_PATH];
  int n = snprintf(old, sizeof old, "%s%s%s.old", drive, dir, name);
  if (n < 0 || static_cast<size_t>(n) >= sizeof old) return;
  DELETEFILE(old);
  DosRename(state.LogPath, old);
  // Without truncation: when the rename failed, the lines stay where they were.
  touchFile(state.LogPath);
}

void _cmnlog(int Err, const char *Fmt, va_list Args) {
  char time[16];
  timeOfDay(time, sizeof time);
  char msg[kMaxMessage + 1];
  vsnprintf(msg, sizeof msg, Fmt ? Fmt : "", Args);
  char line[kMaxLine + 1];
  BuildLine(line, time, msg, Err);

  if (state.LogPath[0] == '\0') return;
  FILE *f = DosOpen(state.LogPath, "a");
  if (!f) return;
  if (fseek(f, 0, SEEK_END) == 0 && ftell(f) > state.LogMaxSize) {
    fclose(f);
    RotateLogFiles();
    f = DosOpen(state.LogPath, "a");
    if (!f) return;
  }
  fputs(line, f);
  fclose(f);
}

const char *CurrentLogPath() {
  return state.LogPath;
}

}  // namespace qvlog

using namespace qvlog;

void LOGOPEN(const char *AFile, const char *AUnit, int32_t AMaxSize,
             uint16_t Flags) {
  char dir[DOS_MAX_PATH] = "";
  GETLOGFILEDIR(dir);
  dir[sizeof dir - 1] = '\0';
  char path[DOS_MAX_PATH];
  int n = snprintf(path, sizeof path, "%s%s", dir, AFile ? AFile : "");
  // A path that does not fit, or no file name, leaves logging off.
  if (!AFile || AFile[0] == '\0' || n < 0 || n > kMaxLogPath)
    state.LogPath[0] = '\0';
  else
    copyText(state.LogPath, sizeof state.LogPath, path);

  if (state.LogPath[0] != '\0' && (Flags & LOG_DELETE_FIRST))
    DELETEFILE(state.LogPath);
  copyText(state.UnitName, sizeof state.UnitName, AUnit);
  state.LogMaxSize = AMaxSize;
  copyText(state.Display, sizeof state.Display, getenv("DISPLAY"));
  if (state.LogPath[0] != '\0') touchFile(state.LogPath);
}

void LOGWRITELN(const char *Msg) {
  LOG("%s", Msg ? Msg : "");
}

void LOG(const char *Fmt, ...) {
  va_list args;
  va_start(args, Fmt);
  _cmnlog(0, Fmt, args);
  va_end(args);
}

void LOGERR(const char *Fmt, ...) {
  int err = errno;  // before anything here can change it
  va_list args;
  va_start(args, Fmt);
  _cmnlog(err, Fmt, args);
  va_end(args);
}

void LOGFATAL(const char *Fmt, ...) {
  va_list args;
  va_start(args, Fmt);
  _cmnlog(0, Fmt, args);
  va_end(args);
  exit(1);
}

void LOGCLOSE(void) {
  state.LogPath[0] = '\0';
  state.UnitName[0] = '\0';
}
