/*
 * This header defines the X.25 pass-through family of the field catalogue.
 *
 * The current kind carries an entry (TX25PassEntry) on its positional
 * remark line "REM X25PMAP:" and each hunt-group member (THuntGroupMember)
 * on a "REM X25PHUNT:" line after it (positions.h): one row per position
 * with the field, its read, the value the line sets before its tokens, and
 * its written form. The writer writes these lines from the staged entry
 * and member themselves, so a row's written member is its own field.
 *
 * The older kind rebuilds an entry from the port lines of its connection
 * id; a line's role (its CU is the id's FCU or LCU, or it is the XCU line
 * of a hunt member) decides which rows read its keywords (X25OlderIndex,
 * keywords matched as prefixes, any case). A member's row fills the first
 * of the older kind's eight members whose field is still empty. Where the
 * writer's FCU/LCU line writes the same keyword from the entry, the row
 * names its form (FindWrittenX25Row); the line layout stays in the writer.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_FIELDS_X25_FIELDS_H
#define PELLAML_FIELDS_X25_FIELDS_H

#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "PELLAMREC.h"
#include "fields/keywords.h"
#include "fields/positions.h"
#include "fields/rules.h"

namespace fields {

/* ---- Current kind: the remark lines ------------------------------------ */

enum class X25Line : uint8_t { Pass, Hunt };

/* "REM X25PMAP:" reads a TX25PassEntry, "REM X25PHUNT:" a member. */
const PosLine &X25RemarkLine(X25Line line);

/* ---- Older kind: the port lines of a pass-through id ------------------- */

/* The roles of a port line (bits). */
enum X25Roles : uint8_t {
  kX25Fcu = 1,  // its CU is the id's FCU (or dial-backup FCU)
  kX25Lcu = 2,  // its CU is the id's LCU
  kX25Xcu = 4,  // a hunt member's XCU line
};

/* What a pair of a port line reads with. */
struct X25Value {
  TX25PassEntry *entry;
  std::string_view value;  // up to a colon, cut as the reader cuts tokens
  const char *protocol;    // the raw protocol of the line's port
  const char *portname;    // the line's port name
};

struct X25OlderRow;
typedef void (*X25Special)(const X25OlderRow &row, char *field,
                           const X25Value &in);

struct X25OlderRow {
  std::string_view keyword;
  uint8_t roles;   // X25Roles the row reads in
  bool member;     // field lies in a hunt member (the first one still empty)
  FieldRef field;  // in TX25PassEntry, or in THuntGroupMember
  Rule rule;       // Hex8, Dec, AddrName (the line's protocol), Special
  X25Special special;
  FieldRef staged;  // in TX25PassEntry (width 0: the writer derives it)
  Written written;  // kCfgPair when the FCU/LCU line writes the keyword
};

/* Hunt members an older file fills. */
constexpr unsigned kX25OlderMembers = 8;

const X25OlderRow *X25OlderRows(size_t &count);
/* The rows a line of the role reads (one of X25Roles). */
const KeywordIndex<X25OlderRow> &X25OlderIndex(uint8_t role);

/* Reads one pair into the entry. */
void ApplyX25Older(const X25OlderRow &row, const X25Value &in);

/* The row the FCU/LCU line writes the keyword from (exact spelling);
 * null when none. */
const X25OlderRow *FindWrittenX25Row(std::string_view keyword);
/* The keyword's value in its written form from the entry. */
void FormatX25Written(const X25OlderRow &row, const TX25PassEntry &e, char *out,
                      size_t size);

/* Named rules (read/x25pass.cpp). */
void x25PortNameRule(const X25OlderRow &, char *, const X25Value &);
void x25FarDteRule(const X25OlderRow &, char *, const X25Value &);

}  // namespace fields

#endif /* PELLAML_FIELDS_X25_FIELDS_H */
