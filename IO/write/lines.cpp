/*
 * This file contains the writer's line helpers (see write/writer.h): the
 * writer state, write_line and write_line2 with the checksum, the bounded
 * appends, and the Emit and REmit families.
 */
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "text/checksum.h"
#include "write/writer.h"

namespace {

/* Appends the formatted text to buf, whose kOutBufSize bytes hold a
 * terminated text; the result is cut to the buffer. A line break in a
 * caller's text ends what is appended there: the unit would run the rest
 * as a command line of its own, and the reader's sum would stop at it. */
void VAppend(char *buf, const char *fmt, va_list ap) {
  if (!buf) return;
  size_t len = strnlen(buf, kOutBufSize - 1);
  buf[len] = '\0';
  vsnprintf(buf + len, kOutBufSize - len, fmt, ap);
  buf[len + strcspn(buf + len, "\r\n")] = '\0';
}

/* Writes one line buffer as a text-mode stream would (every LF as CR LF),
 * adds it to the sum and empties it. */
void WriteBuffer(char *buf) {
  if (!buf) return;
  std::string line(buf, strnlen(buf, kOutBufSize - 1));
  line.push_back('\n');
  chksum(line.c_str());
  if (std::string *out = Writer().cfgfh) {
    for (char c : line) {
      if (c == '\n') out->push_back('\r');
      out->push_back(c);
    }
  }
  buf[0] = '\0';
}

}  // namespace

WriterState &Writer() {
  static WriterState state;
  return state;
}

void write_line() {
  WriteBuffer(outbuf);
}

void write_line2() {
  WriteBuffer(outbuf2);
}

void SetLine(char *buf, const char *fmt, ...) {
  if (!buf) return;
  buf[0] = '\0';
  va_list ap;
  va_start(ap, fmt);
  VAppend(buf, fmt, ap);
  va_end(ap);
}

void AppendLine(char *buf, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  VAppend(buf, fmt, ap);
  va_end(ap);
}

void StartPidLine() {
  SetLine(outbuf, "CFG");
  EmitString("PID", Writer().unitid.c_str());
}

void EmitString(const char *keyword, const char *value) {
  if (value && value[0]) AppendLine(outbuf, " %s %s", keyword, value);
}

void EmitLong(const char *keyword, uint32_t value) {
  AppendLine(outbuf, " %s %lu", keyword, static_cast<unsigned long>(value));
}

void EmitDecimal(const char *keyword, int16_t value) {
  AppendLine(outbuf, " %s %d", keyword, value);
}

void EmitHex(const char *keyword, uint16_t value) {
  AppendLine(outbuf, " %s %X", keyword, unsigned(value));
}

void EmitUnsigned(const char *keyword, uint16_t value) {
  AppendLine(outbuf, " %s %u", keyword, unsigned(value));
}

void EmitBoolean(const char *keyword, int16_t value) {
  AppendLine(outbuf, " %s %s", keyword, value ? "YES" : "NO");
}

void REmitString(const char *keyword, const char *value) {
  SetLine(outbuf, "REM %s %s", keyword, value ? value : "");
  write_line();
}

#define REMIT(name, type)                             \
  void REmit##name(const char *keyword, type value) { \
    SetLine(outbuf, "REM");                           \
    Emit##name(keyword, value);                       \
    write_line();                                     \
  }
REMIT(Long, uint32_t)
REMIT(Decimal, int16_t)
REMIT(Hex, uint16_t)
REMIT(Unsigned, uint16_t)
REMIT(Boolean, int16_t)
#undef REMIT
