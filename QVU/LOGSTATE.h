/*
 * This header defines the inner parts of the log module that its tests
 * reach: the line writer, the rotation and the limits of a line.
 */
#ifndef QVU_LOGSTATE_H
#define QVU_LOGSTATE_H

#include <cstdarg>

namespace qvlog {

/* Longest message and longest line (newline included), in characters. */
constexpr int kMaxMessage = 299;
constexpr int kMaxLine = 299;
/* Longest log path (directory and file name). */
constexpr int kMaxLogPath = 80;

/* Writes one line; Err 0 means no error text. */
void _cmnlog(int Err, const char *Fmt, va_list Args);

/* Builds the line for a message into out (kMaxLine + 1 bytes) without the
 * time's lookup: time is "hh:mm:ss". Returns its length, newline included. */
int BuildLine(char *out, const char *time, const char *msg, int err);

/* Makes the older generation of the current log file. */
void RotateLogFiles();

/* The current log path ("" when logging is off). */
const char *CurrentLogPath();

}  // namespace qvlog

#endif /* QVU_LOGSTATE_H */
