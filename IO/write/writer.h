/*
 * This header defines the writer of a staged unit: the state a save keeps
 * while it writes the configuration file, the line buffers and their
 * helpers (write_line, write_line2, the Emit and REmit families), the
 * release flags and step level that switch keyword groups, and the hook
 * points where the port, PU, map and X.25 pass-through writers add their
 * lines. The frame (write/savetodisk.cpp) calls the hooks in file order:
 *
 *   remark header, "cfg ent clr"              write/header.cpp
 *   unit-wide groups U1..U9                   write/unitwide.cpp
 *   NetView PU lines and remarks              write/netview.cpp
 *   TESK internal MACs, TESK4 lines           write/tesk.cpp
 *   management lines                          write/mgmt.cpp
 *   WritePortBlocks()  port, PU, device lines (hook)
 *   write_map()        map-entry lines, not on release-1 units (hook)
 *   WriteX25Pass()     X.25 pass-through lines (hook)
 *   "cfg act", "cfg end", the checksum line   write/savetodisk.cpp
 *
 * A line is built in outbuf (or outbuf2, lib/state.h) and written with
 * write_line (write_line2): the line goes to the configuration file's text
 * with CR LF and is added to sumsval. Every append is bounded by the
 * buffer; a line is at most kOutBufSize - 1 characters.
 *
 * The writer state lives for the library; a save resets sumsval, lantype
 * (names/names.h) and unitdslan at its start and sets the release flags
 * and SDLorPSD for the unit entry it writes. Gates are the staged unit's
 * own product predicates (Writer().gates), never the library's ptype.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_WRITE_WRITER_H
#define PELLAML_WRITE_WRITER_H

#include <stddef.h>
#include <stdint.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "lib/state.h"
#include "stage/staging.h"

/* Room for a NetView PU address: a MAC or DTE address (15) plus "R". */
constexpr size_t kNetViewAddrSize = 17;

/* The writer's state, one per library. */
struct WriterState {
  /* Text of the configuration file being written (CR LF line ends); null
   * while no file is open, and then write_line writes nothing. */
  std::string *cfgfh = nullptr;
  /* The unit entry being written and its unit id (the path's name part in
   * upper case, which every "CFG PID" line names). */
  const TKolvField *unit = nullptr;
  std::string unitid;
  /* The staged unit's product predicates. */
  ProductGates gates = {};
  /* The code version's major and minor number, and its step level. */
  int16_t majorver = 0;
  int16_t minorver = 0;
  int16_t steplevel = 0;
  /* Release flags of the unit being written. */
  int16_t R5_or_later = 0;
  int16_t R5plus_or_later = 0;
  int16_t R6_or_later = 0;
  /* "PSD" from release 6 on, else "SDL": keyword of the map and X.25
   * pass-through lines. */
  char SDLorPSD[4] = "SDL";
  /* The LAN port's protocol for the PU lines ("none" until the LAN port's
   * line is written); lantype itself is in names/names.h. */
  char unitdslan[9] = "none";
  /* Head of the current port's command line, for its further lines. */
  char startcmd[64] = "";
  /* NetView PU 1 and 2: address and SAP as the NetView lines write them
   * (the staged nvd/rsa, nd2/rs2, with room for an address plus "R"). */
  char nvaddr[2][kNetViewAddrSize] = {};
  uint8_t nvsap[2] = {};
};

/* The library's writer state. */
WriterState &Writer();

/* ---- Lines ---------------------------------------------------------- */

/* Appends "\n" to outbuf, writes it to cfgfh, adds it to sumsval and
 * empties outbuf. */
void write_line();
/* The same for outbuf2. */
void write_line2();

/* buf (outbuf or outbuf2) := the formatted text, cut to the buffer. */
void SetLine(char *buf, const char *fmt, ...)
    __attribute__((format(printf, 2, 3)));
/* Appends the formatted text to buf, cut to the buffer. */
void AppendLine(char *buf, const char *fmt, ...)
    __attribute__((format(printf, 2, 3)));
/* Appends the parts to buf as one text, as AppendLine appends its
 * formatted text: cut to the buffer, and ended at a line break. Where a
 * line is only texts and numbers this spares the format parse. */
void AppendParts(char *buf, std::initializer_list<std::string_view> parts);
/* buf := the parts, as AppendParts. */
void SetParts(char *buf, std::initializer_list<std::string_view> parts);

/* A number's text for AppendParts: "%d" / "%u" (Decimal) or "%X" (Hex)
 * of the value. */
class NumberText {
 public:
  static NumberText Decimal(long long value);
  static NumberText Hex(unsigned long long value);
  /* "%2.2X": Hex with at least two digits (the CU and SAP bytes). */
  static NumberText Hex2(unsigned long long value) {
    NumberText t = Hex(value);
    if (t.size_ == 1) {
      t.text_[1] = t.text_[0];
      t.text_[0] = '0';
      t.size_ = 2;
    }
    return t;
  }
  operator std::string_view() const { return {text_, size_}; }

 private:
  char text_[24];
  size_t size_ = 0;
};

/* outbuf := "CFG PID <unit id>": the head of a unit-wide command line. */
void StartPidLine();

/* The Emit family appends " <keyword> <value>" to outbuf. */
void EmitString(const char *keyword, const char *value); /* none if "" */
void EmitLong(const char *keyword, uint32_t value);      /* %lu */
void EmitDecimal(const char *keyword, int16_t value);    /* %d */
void EmitHex(const char *keyword, uint16_t value);       /* %X */
void EmitUnsigned(const char *keyword, uint16_t value);  /* %u */
void EmitBoolean(const char *keyword, int16_t value);    /* YES / NO */

/* The REmit family writes one line "REM <keyword> <value>"; REmitString
 * writes the pair also when the value is empty (the line ends in a
 * blank). */
void REmitString(const char *keyword, const char *value);
void REmitLong(const char *keyword, uint32_t value);
void REmitDecimal(const char *keyword, int16_t value);
void REmitHex(const char *keyword, uint16_t value);
void REmitUnsigned(const char *keyword, uint16_t value);
void REmitBoolean(const char *keyword, int16_t value);

/* ---- Release flags -------------------------------------------------- */

/* 0 for a code version beginning "None" (any case) or one that holds a
 * path separator or ".."; else [Release] StepLevel (default 0) of the
 * image.ini in the code version's folder of the product's release
 * directory. */
int16_t StepLevel(uint8_t producttype, const char *codeversion);

/* Sets majorver, minorver, steplevel, the release flags and SDLorPSD for
 * the unit entry about to be written. */
void SetReleaseFlags(const TKolvField &unit, const ProductGates &gates);

/* 1 when majorver is 10, the product is a VELT2 of release 1 and minorver
 * is 37 or more; meaningful only during a save. */
int IsVersion10VELT2(const ProductGates &gates);

/* ---- The save ------------------------------------------------------- */

/*
 * Writes the staged unit entry as the configuration file unitpath and,
 * for units above release level 3, its override file (unitpath with
 * ".sys"). The entry is written when unitpath is its staging key (case
 * ignored) or any path with the extension ".chk". Each file is written
 * whole to a temporary file and renamed over the stored one; the
 * override file is replaced first and put back when the configuration
 * file cannot be. Returns 1 when both were written; 0, with both stored
 * files as they were, when nothing is staged, unitpath names neither the
 * staged unit nor a ".chk" file, the unit id (the path's name part) is
 * empty or holds a blank, a colon or a control character, the staged map
 * table overflowed, or a file cannot be written. Does not end the
 * staging (SAVEUNIT and ISDIRTY do). ovrpath, when not null, names the
 * override file to write instead (its extension replaced by ".sys"): the
 * dirty check writes the staged override file as "chk_.sys", so the
 * stored one is never touched.
 */
int savetodisk(const char *unitpath, const char *ovrpath = nullptr);

/* ---- Hooks of the writers that follow the unit-wide lines ------------ */

/* Each staged port's lines, each followed by its PU and device lines;
 * sets lantype and unitdslan when it writes the LAN port. */
void WritePortBlocks(const TKolvField &unit);
/* The map-entry lines (from globalmap). */
void write_map();
/* The X.25 pass-through lines (from X25PassArray). */
void WriteX25Pass();

#endif /* PELLAML_WRITE_WRITER_H */
