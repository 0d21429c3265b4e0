/*
 * This file contains the validation's message table ErrMsgs and the
 * bounded writes of a message into the caller's buffer (see errmsgs.h).
 * The texts are the system's own, blanks, full stops and spellings
 * included.
 */
#include "validate/errmsgs.h"

#include <stdarg.h>
#include <stdio.h>

#include "text/fieldtext.h"

// Turns one-byte validation codes into message texts and writes messages into a caller's buffer
// within kDiagStrSize bytes. A code is used directly as the index into the table, so the position
// of a text is its meaning: inserting or removing an entry in the middle shifts the code of each
// later text, and the numbers in the comments do not prevent that. ErrMsgText guards the index and
// prc_validerr copies what it returns, while DiagFormat builds its text from a printf format
// without consulting the table. Both writers do nothing when the buffer pointer is null.
const char *const ErrMsgs[kErrMsgCount] = {
    /* 0 */ "dummy record",
    /* 1 */
    "Unit name may be 8 characters long.\n\nThe valid input characters "
    "are:\ndigit 0..9 and characters a..z and A..Z.",
    /* 2 */ "XID should be 8 hexadecimal characters long. ",
    /* 3 */ "SAP address should be hexadecimal 04..F8 and be a multiple of 4.",
    /* 4 */ "Valid NMS Serial port speed are 1200, 2400, 4800, 9600, 19200.",
    /* 5 */
    "Valid TokenRing MAC address are 12 hex digits long, ranging from "
    "000000000001 to 7FFFFFFFFFFF.",
    /* 6 */ "Valid call retry timer range is decimal value 2 to 999.",
    /* 7 */ "Valid ring number is hexadecimal 1 to FFF.",
    /* 8 */ "Valid bridge number is decimal 1 to 15.",
    /* 9 */ "Must have at least 1 Frame Relay port configured.",
    /* 10 */ "Missing PU on line",
    /* 11 */ "Maximum lines per unit exceeded.",
    /* 12 */ "Maximum of 60 pus per unit.",
    /* 13 */
    "NAU name may be 8 characters long.\n\nThe valid input characters "
    "are:\ndigits 0..9, characters a..z and A..Z and @, #, $.",
    /* 14 */
    "Only TSDLC, HSDLC, TBSC, HBSC, PRJE, SRJE, XFR, DBU, XDTE, and XDCE "
    "are supported.",
    /* 15 */
    "Valid clocking options is: External, Internal, XE(X.21 External), "
    "XI(X.21 Internal).",
    /* 16 */ "Invalid Speed.",
    /* 17 */ "Invalid local management protocol.",
    /* 18 */
    "Valid link polling timer T391/nT1 values are: 05, 10, 15, 20, "
    "25, 30.",
    /* 19 */ "Valid full status polling count: 1..255.",
    /* 20 */ "Valid Timer 1 range is: 1..25 seconds.",
    /* 21 */ "Valid Timer 2 range is: 0..99 1/10 seconds.",
    /* 22 */ "Valid Timer i range is: 2..50 seconds.",
    /* 23 */ "Valid receive window size is: 1..15.",
    /* 24 */ "Valid transmit window size is: 1..15.",
    /* 25 */ "Valid retry count is: 1..20.",
    /* 26 */ "Valid carrier values are: Constant or Switched.",
    /* 27 */ "Answer Yes or No on NRZI.",
    /* 28 */ "Valid T1 timer is: 1..99 seconds.",
    /* 29 */ "Valid slowpoll timer is: 1..99 seconds.",
    /* 30 */ "Valid poll rate is: 1..20.",
    /* 31 */ "Valid ATM device poll address: 01..FF.",
    /* 32 */ "Valid SDLC PU type: T1, T2.0, T2.1.",
    /* 33 */ "Valid Group poll address is: 1..FE.",
    /* 34 */ "Valid pause value is: 0..25.5 in 0.05 increment",
    /* 35 */ "Duplicate NAU found, NAU name should be unique within the box.",
    /* 36 */ "Protocol not supported: ",
    /* 37 */ "Destination name does not exist",
    /* 38 */ "Invalid Mapped Port, only allow LAN, or a Frame Relay Port.",
    /* 39 */
    "Valid BurnedIn MAC addresses are 12 hex digits long, ranging from "
    "000000000001 to 3FFFFFFFFFFF.",
    /* 40 */
    "Valid Local TokenRing MAC addresses are 12 hex digits long, ranging "
    "from 400000000000 to 7FFFFFFFFFFF.",
    /* 41 */
    "Valid Ethernet MAC addresses are 12 hex digits long, nonzero and their "
    "second digit from left must be 2,6,A, or E.",
    /* 42 */ "Valid dial backup timer range is 0..9999 seconds.",
    /* 43 */ "Valid receive window size is: 1..7.",
    /* 44 */ "Valid transmit window size is: 1..7.",
    /* 45 */ "Speeds higher than 19.2 kbps not supported on Bisync.",
    /* 46 */ "Speeds higher than 256 kbps not supported on SDLC.",
    /* 47 */ "Must have at least 1 Frame Relay or X.25 port configured.",
    /* 48 */ "Valid ISDN number type must be in range 0..7.",
    /* 49 */ "Valid ISDN number plan must be in range 0..15.",
    /* 50 */ "ISDN number is undefined.",
    /* 51 */
    "IP Address must be of the form x.x.x.x, where x is a number between 0 "
    "and 255.",
    /* 52 */ "255.255.255.255 is not a valid mask.",
    /* 53 */ "A network mask must be defined.",
    /* 54 */ "IP address may not be a broadcast address.",
    /* 55 */ "An IP address must be defined.",
    /* 56 */ "Gateway and IP Address must be on the same subnet.",
    /* 57 */ "Valid token ring bridge number is decimal 1 to 8.",
    /* 58 */
    "Must have at least 1 Frame Relay or X.25 or Dial Backup port "
    "configured.",
    /* 59 */ "There is no address for this destination name.",
    /* 60 */
    "Valid BurnedIn MAC addresses are 12 hex digits long, ranging from "
    "000000000001 to 7FFFFFFFFFFF.",
    /* 61 */
    "Valid BurnedIn Ethernet MAC addresses are 12 hex digits long, nonzero "
    "and their second digit from left must be 0,4,8 or C.",
    /* 62 */ "A parallel DLCI is defined without a primary DLCI.",
    /* 63 */ "Valid Reply Timeout range is: 1..10 seconds.",
    /* 64 */
    "Virtual ring number must not duplicate any other non-virtual ring "
    "number.",
    /* 65 */ "Valid T7 Idle Timer range is 0..10000 milliseconds.",
    /* 66 */ "Valid T7 TX Frame Gap is 0..5000 milliseconds.",
    /* 67 */ "Valid T7 RX Forwarding Count is 0..1024.",
    /* 68 */ "Valid T7 UDP Port Number is 1-65535.",
};

const char *ErrMsgText(uint8_t code) {
  // The code is unsigned, so only the upper bound needs a test. An unknown code gives an empty
  // text rather than null, because prc_validerr turns the result into a string_view, which must
  // not be built from a null pointer.
  return code < kErrMsgCount ? ErrMsgs[code] : "";
}

// Code 0 gets no special treatment: it writes "dummy record" like any other entry, so a caller
// that uses 0 for success has to test for it before calling. An unknown code empties the buffer.
void prc_validerr(uint8_t parmret, char *DiagStr) {
  if (!DiagStr) return;
  // DiagStr is a bare pointer that carries no size, so the length is passed explicitly and the
  // caller must supply at least kDiagStrSize bytes.
  CopyText(DiagStr, kDiagStrSize, ErrMsgText(parmret));
}

void DiagFormat(char *DiagStr, const char *fmt, ...) {
  // Leaving here, before va_start, needs no va_end; the buffer keeps its former text.
  if (!DiagStr || !fmt) return;
  /* Composed apart first: an argument may be the buffer's own text. */
  char text[kDiagStrSize];
  va_list args;
  va_start(args, fmt);
  // A message that is too long is cut to kDiagStrSize - 1 characters and still terminated. In that
  // case n is the length the full text would have had, not the length stored, so it must not be
  // used as a copy count.
  int n = vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  // A negative result means the formatting failed and the content of text cannot be relied on, so
  // the message becomes empty.
  if (n < 0) text[0] = '\0';
  // Copies the characters and their NUL only, for example 4 bytes for "abc"; bytes of DiagStr
  // beyond that keep their old values. The bound on strnlen holds the copy to kDiagStrSize bytes
  // at most.
  memcpy(DiagStr, text, strnlen(text, sizeof text - 1) + 1);
}
