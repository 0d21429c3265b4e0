/*
 * This file contains the writer's line helpers (see write/writer.h): the
 * writer state, write_line and write_line2 with the checksum, the bounded
 * appends (formatted, or of texts and numbers), and the Emit and REmit
 * families.
 */
#include <ctype.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <charconv>

#include "text/checksum.h"
#include "write/writer.h"

namespace {

/* Ends what was appended to buf from len on at its first line break: the
 * unit would run the rest as a command line of its own, and the reader's
 * sum would stop at it. */
void CutAtLineBreak(char *buf, size_t len) {
  buf[len + strcspn(buf + len, "\r\n")] = '\0';
}

/* The length of buf's text, which is terminated there if it was not. */
size_t TextLength(char *buf) {
  size_t len = strnlen(buf, kOutBufSize - 1);
  buf[len] = '\0';
  return len;
}

/* Appends the formatted text to buf, whose kOutBufSize bytes hold a
 * terminated text; the result is cut to the buffer and at a line break. */
void VAppend(char *buf, const char *fmt, va_list ap) {
  if (!buf) return;
  size_t len = TextLength(buf);
  vsnprintf(buf + len, kOutBufSize - len, fmt, ap);
  CutAtLineBreak(buf, len);
}

/* Appends line to out as a text-mode stream writes it: every LF as CR LF. */
void AppendTextMode(std::string &out, std::string_view line) {
  for (size_t at; (at = line.find('\n')) != std::string_view::npos;) {
    out.append(line.substr(0, at)).append("\r\n");
    line.remove_prefix(at + 1);
  }
  out.append(line);
}

/* Writes one line buffer with its line end, adds it to the sum and empties
 * it. */
void WriteBuffer(char *buf) {
  if (!buf) return;
  size_t len = strnlen(buf, kOutBufSize - 1);
  char line[kOutBufSize + 1];
  memcpy(line, buf, len);
  line[len] = '\n';
  line[len + 1] = '\0';
  chksum(line);
  if (std::string *out = Writer().cfgfh)
    AppendTextMode(*out, std::string_view(line, len + 1));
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

void AppendParts(char *buf, std::initializer_list<std::string_view> parts) {
  if (!buf) return;
  size_t start = TextLength(buf), len = start;
  for (std::string_view part : parts) {
    size_t n = std::min(part.size(), kOutBufSize - 1 - len);
    if (n) memcpy(buf + len, part.data(), n);
    len += n;
  }
  buf[len] = '\0';
  CutAtLineBreak(buf, start);
}

void SetParts(char *buf, std::initializer_list<std::string_view> parts) {
  if (!buf) return;
  buf[0] = '\0';
  AppendParts(buf, parts);
}

NumberText NumberText::Decimal(long long value) {
  NumberText t;
  t.size_ =
      std::to_chars(t.text_, t.text_ + sizeof t.text_, value).ptr - t.text_;
  return t;
}

NumberText NumberText::Hex(unsigned long long value) {
  NumberText t;
  t.size_ =
      std::to_chars(t.text_, t.text_ + sizeof t.text_, value, 16).ptr - t.text_;
  for (size_t i = 0; i < t.size_; ++i)
    t.text_[i] =
        static_cast<char>(toupper(static_cast<unsigned char>(t.text_[i])));
  return t;
}

void StartPidLine() {
  SetParts(outbuf, {"CFG"});
  EmitString("PID", Writer().unitid.c_str());
}

void EmitString(const char *keyword, const char *value) {
  if (value && value[0]) AppendParts(outbuf, {" ", keyword, " ", value});
}

void EmitLong(const char *keyword, uint32_t value) {
  AppendParts(outbuf, {" ", keyword, " ", NumberText::Decimal(value)});
}

void EmitDecimal(const char *keyword, int16_t value) {
  AppendParts(outbuf, {" ", keyword, " ", NumberText::Decimal(value)});
}

void EmitHex(const char *keyword, uint16_t value) {
  AppendParts(outbuf, {" ", keyword, " ", NumberText::Hex(value)});
}

void EmitUnsigned(const char *keyword, uint16_t value) {
  AppendParts(outbuf, {" ", keyword, " ", NumberText::Decimal(value)});
}

void EmitBoolean(const char *keyword, int16_t value) {
  AppendParts(outbuf, {" ", keyword, " ", value ? "YES" : "NO"});
}

void REmitString(const char *keyword, const char *value) {
  SetParts(outbuf, {"REM ", keyword, " ", value ? value : ""});
  write_line();
}

#define REMIT(name, type)                             \
  void REmit##name(const char *keyword, type value) { \
    SetParts(outbuf, {"REM"});                        \
    Emit##name(keyword, value);                       \
    write_line();                                     \
  }
REMIT(Long, uint32_t)
REMIT(Decimal, int16_t)
REMIT(Hex, uint16_t)
REMIT(Unsigned, uint16_t)
REMIT(Boolean, int16_t)
#undef REMIT
