/*
 * This file contains the rules of the field catalogue (see rules.h): the
 * number store, the value rules, the missing-value actions and the written
 * form of a value.
 */
#include "fields/rules.h"

#include <stdio.h>

#include "text/fieldtext.h"

namespace fields {

// Writes the low byte first whatever the machine's byte order, and touches at most four bytes:
// width 0 writes nothing. loadNumber reads the same layout back for FormatValue.
void StoreNumber(char *field, size_t width, int32_t value) {
  // The cast drops the sign and the upper half before the bytes are spread: -1 in a 4-byte field
  // becomes FF FF 00 00, and 70000 becomes 4464, stored as 70 11.
  uint32_t v = static_cast<uint16_t>(value);
  if (width == 1) v &= 0xFF;
  for (size_t i = 0; i < width && i < 4; ++i)
    field[i] = static_cast<char>(v >> (8 * i));
}

void ApplyValue(const ValueRule &r, char *field, size_t width,
                std::string_view v) {
  switch (r.rule) {
    case Rule::Copy:
      CopyText(field, width, v);
      break;
    case Rule::CopyZero:
      CopyText(field, width, IsZeroValue(v) ? std::string_view() : v);
      break;
    case Rule::Yes:
      StoreNumber(field, width, YesFlag(v));
      break;
    case Rule::One:
      StoreNumber(field, width, OneFlag(v));
      break;
    case Rule::Dec:
      StoreNumber(field, width, Atoi16(v));
      break;
    case Rule::Hex:
      StoreNumber(field, width, Htoi16(v));
      break;
    case Rule::Hex8:
      // "1FF" leaves FF 00 in a 2-byte field, where Rule::Hex would leave FF 01.
      StoreNumber(field, width, static_cast<uint8_t>(Htoi16(v)));
      break;
    case Rule::Table:
      getTranslatedString(v, r.table, field, width);
      break;
    case Rule::TableZero:
      getTranslatedString(v, r.table, field, width);
      // The value read counts, not only the field: "0.0.0.0" no longer
      // reads as itself once cut to a short field.
      if (width && (IsZeroValue(v) || IsZeroValue(field))) field[0] = '\0';
      break;
    case Rule::TableZeroOfText: {
      char text[64];
      // The canonical form goes to a buffer first, so that the zero test sees it before the
      // field's width can cut it. Unlike TableZero, the value read is not tested.
      getTranslatedString(v, r.table, text);
      if (IsZeroValue(text)) text[0] = '\0';
      CopyText(field, width, text);
      break;
    }
    case Rule::Lookup: {
      char text[64];
      getLookupString(v, r.pairs, text);
      CopyText(field, width, text);
      break;
    }
    case Rule::NoLeadingZeros:
      CopyText(field, width, NoLeadingZeros(v));
      break;
    // These leave the field untouched; ApplyUnitRead deals with AddrName and Special before it
    // gets here.
    case Rule::None:
    case Rule::AddrName:
    case Rule::Special:
      break;
  }
}

void ApplyMissing(Missing m, char *field, size_t width, const char *text,
                  int32_t number) {
  switch (m) {
    // Keeps what the field already holds, such as a default set by InitUnit.
    case Missing::Unchanged:
      break;
    case Missing::Empty:
      CopyText(field, width, "");
      break;
    case Missing::Text:
      CopyText(field, width, text ? text : "");
      break;
    case Missing::Number:
      StoreNumber(field, width, number);
      break;
  }
}

namespace {

/* The little-endian number of a field of 1, 2 or 4 bytes. */
uint32_t loadNumber(const char *field, size_t width) {
  uint32_t v = 0;
  // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended over the
  // higher bytes. The bytes 2C 01 give 300.
  for (size_t i = 0; i < width && i < 4; ++i)
    v |= uint32_t(static_cast<unsigned char>(field[i])) << (8 * i);
  return v;
}

}  // namespace

bool FormatValue(const Written &w, const char *field, size_t width, char *out,
                 size_t size) {
  if (!out || size == 0) return false;
  // Done before the switch, so that Value::None also leaves an empty string behind.
  out[0] = '\0';
  uint32_t n = loadNumber(field, width);
  switch (w.value) {
    case Value::None:
      return false;
    case Value::Text: {
      // A text may fill its field without a terminator, so the scan also stops at width.
      size_t len = 0;
      while (len < width && field[len]) ++len;
      CopyText(out, size, std::string_view(field, len));
      return true;
    }
    case Value::Dec:
      // A 1-byte field prints unsigned, FF as 255, while FF FF in a 2-byte field prints as -1.
      snprintf(out, size, "%d",
               width == 1 ? int(n) : int(int16_t(uint16_t(n))));
      return true;
    case Value::Unsigned:
      snprintf(out, size, "%u", unsigned(width == 1 ? n : uint16_t(n)));
      return true;
    case Value::Long:
      snprintf(out, size, "%lu", static_cast<unsigned long>(n));
      return true;
    case Value::Hex:
      snprintf(out, size, "%X", unsigned(width == 1 ? n : uint16_t(n)));
      return true;
    case Value::Flag:
      CopyText(out, size, n ? "YES" : "NO");
      return true;
    case Value::Dec2:
      snprintf(out, size, "%2.2d",
               width == 1 ? int(n) : int(int16_t(uint16_t(n))));
      return true;
    case Value::Times20: {
      size_t len = 0;
      while (len < width && field[len]) ++len;
      // A stored "30" is written as 600.
      int16_t t =
          static_cast<int16_t>(Atoi16(std::string_view(field, len)) * 20);
      snprintf(out, size, "%d", int(t));
      return true;
    }
    case Value::Hex2: {
      // As "%2.2X"; the writers format many of these.
      static const char kDigits[] = "0123456789ABCDEF";
      char text[3] = {kDigits[(n >> 4) & 0xF], kDigits[n & 0xF], '\0'};
      CopyText(out, size, text);
      return true;
    }
  }
  return false;
}

}  // namespace fields
