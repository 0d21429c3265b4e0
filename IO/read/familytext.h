/*
 * This header defines the small text tools that the map-entry and X.25
 * pass-through readers share: a line split into its blank-separated tokens,
 * a token made a terminated text for the calls that take one, the port
 * number of an older-kind port line, and the older-kind connection-id list
 * held for the length of one call.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_READ_FAMILYTEXT_H
#define PELLAML_READ_FAMILYTEXT_H

#include <stddef.h>
#include <stdint.h>

#include <string_view>
#include <vector>

#include "text/fieldtext.h"
#include "text/linetok.h"
#include "names/names.h"
#include "read/unit_older.h"
#include "text/unitlines.h"

/* Lines of the record-family readers are read into 512-byte buffers. */
constexpr size_t kFamilyLineChars = 511;

// keywords and most tokens; values that end at a colon too
inline constexpr const DelimSet &kBlanks = LineTokens::kKeySet;
inline constexpr const DelimSet &kValueEnds = LineTokens::kValueSet;

/* The blank-separated tokens of a line; CR and LF end the last one. */
inline std::vector<std::string_view> LineWords(std::string_view line) {
  std::vector<std::string_view> words;
  LineTokens cur(line);
  for (std::string_view w; cur.Next(w);) words.push_back(w);
  return words;
}

/* The port number of a port token, remembered for the next line with the
 * same token (the lines of one port follow each other). */
class PortCache {
 public:
  uint8_t Get(std::string_view text, uint8_t lan) {
    if (!valid_ || text != std::string_view(last_, len_) || lan != lan_) {
      len_ = text.size() < sizeof last_ ? text.size() : sizeof last_ - 1;
      text.copy(last_, len_);
      last_[len_] = '\0';
      lan_ = lan;
      num_ = PortNumber(std::string_view(last_, len_), lan);
      valid_ = text.size() == len_;
    }
    return num_;
  }

 private:
  char last_[16] = {};
  size_t len_ = 0;
  uint8_t lan_ = 0, num_ = 0;
  bool valid_ = false;
};

/* A token as a terminated text, cut to 79 characters. */
constexpr size_t kCstrChars = 79;
struct Cstr {
  explicit Cstr(std::string_view v) { CopyText(buf, sizeof buf, v); }
  char buf[80];
};

/* The port of an older-kind port line: its decimal value, or when that is
 * 0 its name ("LAN" 9, "WAN1" 10, "WAN2" 11). */
inline uint8_t OldPortNumber(std::string_view text) {
  uint8_t n = static_cast<uint8_t>(Atoi16(text));
  return n ? n : PortNumber(text.substr(0, kCstrChars), 9);
}

/* The connection ids of an older-kind file, freed when it goes. */
class CidList {
 public:
  explicit CidList(const UnitText &text) : head_(GetCIDInfo(text)) {}
  ~CidList() { DeleteCIDInfo(&head_); }
  CidList(const CidList &) = delete;
  CidList &operator=(const CidList &) = delete;
  const Cidinfo *Head() const { return head_; }

 private:
  Cidinfo *head_;
};

/* The text of a fixed-width field, up to its terminator. */
template <size_t N>
inline std::string_view FieldView(const char (&f)[N]) {
  size_t n = 0;
  while (n < N && f[n]) ++n;
  return std::string_view(f, n);
}

#endif /* PELLAML_READ_FAMILYTEXT_H */
