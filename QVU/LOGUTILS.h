/*
 * This header defines the interface of LOGUTILS, the product's log module.
 *
 * A program keeps one log: LOGOPEN names a file in the product's log
 * directory, and every later call appends one time-stamped line to it. The
 * file is opened and closed around each line, so other programs may read it
 * between lines. When a write finds the file longer than its size limit, the
 * file becomes the single older generation (extension ".old") and a new file
 * is started.
 *
 *   (off) --LOGOPEN--> (on, LogPath set) --LOGCLOSE--> (off)
 *
 * Nothing is reported to the caller: a line that cannot be written is lost.
 * Valid C99 and C++.
 */
#ifndef QVU_LOGUTILS_H
#define QVU_LOGUTILS_H

#include <stdint.h>

#include "win/wintypes.h"

WIN_BEGIN_DECLS

/* LOGOPEN flag: start the file empty. */
#define LOG_DELETE_FIRST 0x0001

/*
 * Sets the log up: file AFile (a name, not NULL) in the log directory, unit
 * name AUnit (NULL for none; at most 8 characters are kept), size limit
 * AMaxSize in bytes. Creates the file when missing; an existing file keeps
 * its content unless Flags has LOG_DELETE_FIRST. A path longer than 80
 * characters turns logging off.
 */
void LOGOPEN(const char *AFile, const char *AUnit, int32_t AMaxSize,
             uint16_t Flags);

/* Logs Msg unchanged as the message. */
void LOGWRITELN(const char *Msg);

/* Logs the message formatted from Fmt (printf directives). */
void LOG(const char *Fmt, ...) __attribute__((format(printf, 1, 2)));

/* As LOG, then ": " and the system's text for the last error (errno). */
void LOGERR(const char *Fmt, ...) __attribute__((format(printf, 1, 2)));

/* As LOG, then ends the program with exit code 1. */
void LOGFATAL(const char *Fmt, ...)
    __attribute__((format(printf, 1, 2), noreturn));

/* Turns logging off until the next LOGOPEN. */
void LOGCLOSE(void);

WIN_END_DECLS

#endif /* QVU_LOGUTILS_H */
