/*
 * This header defines the validation's message table ErrMsgs (codes 0 to
 * 68, the texts that validparm's codes stand for) and the two ways every
 * validator writes a message into the caller's buffer: prc_validerr (one
 * table text) and DiagFormat (a formatted message).
 *
 * The caller's buffer (DiagStr) carries no size through the interface:
 * callers pass at least kDiagStrSize bytes, and no validator writes more
 * than kDiagStrSize - 1 characters and the terminator. A message is
 * always a whole new text, never appended to what the buffer held.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_VALIDATE_ERRMSGS_H
#define PELLAML_VALIDATE_ERRMSGS_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

/* Bytes of the caller's message buffer that a validator may write. */
constexpr size_t kDiagStrSize = 256;

/* Number of ErrMsgs entries; codes run 0 to kErrMsgCount - 1. */
constexpr size_t kErrMsgCount = 69;

/* The message texts, indexed by code. */
extern const char *const ErrMsgs[kErrMsgCount];

/* Codes of ErrMsgs that the validators quote by number. */
enum ErrMsgCode : uint8_t {
  kMsgSapRange = 3,
  kMsgDuplicateNau = 35,
  kMsgProtocolNotSupported = 36,
  kMsgDestNotExist = 37,
  kMsgIpForm = 51,
  kMsgNoAddressForDest = 59,
};

/* DiagStr := ErrMsgs[parmret]; a code outside the table gives "". */
void prc_validerr(uint8_t parmret, char *DiagStr);

/* The text of a code ("" outside the table). */
const char *ErrMsgText(uint8_t code);

/* DiagStr := the formatted message, cut to kDiagStrSize - 1 characters.
 * The arguments may point into DiagStr itself. */
void DiagFormat(char *DiagStr, const char *fmt, ...)
    __attribute__((format(printf, 2, 3)));

/* A text field of a record as a terminated text of at most N - 1
 * characters, for quoting it in a message: the field may be unterminated
 * within its width. */
template <size_t N>
class FieldQuote {
 public:
  explicit FieldQuote(const char (&field)[N]) {
    size_t n = strnlen(field, N - 1);
    memcpy(text_, field, n);
    text_[n] = '\0';
  }
  const char *c_str() const { return text_; }

 private:
  char text_[N];
};

/* Shorthand: Quote(rec.Port).c_str(). */
template <size_t N>
inline FieldQuote<N> Quote(const char (&field)[N]) {
  return FieldQuote<N>(field);
}

#endif /* PELLAML_VALIDATE_ERRMSGS_H */
