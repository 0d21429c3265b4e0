/*
 * This header defines the copy rows of the staging: one row names a
 * member of a staged entry, the field of the caller's record it comes
 * from, how it is taken (whole, first word, first word then unpadded as an
 * IP address) and its default. Tables of such rows describe what each
 * port type and each PU stages (stage/portrules.cpp).
 *
 * The first word of a text field is its first blank-delimited word,
 * leading blanks skipped. Taking it writes a terminator into the caller's
 * field right after the word (when the field has room there), so the
 * caller's record is left cut: callers see that. Every text is read within
 * its field's width and written terminated within the member's width.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_STAGE_FIELDCOPY_H
#define PELLAML_STAGE_FIELDCOPY_H

#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "text/fieldtext.h"

/* How a member is taken from its field. */
enum class Take : uint8_t {
  Number, /* an integer of the same width, copied */
  Text,   /* the whole text, cut to the member */
  Word,   /* the first word (cuts the caller's field) */
  WordIp, /* the first word, then UnpadIpAddr */
};

struct FieldCopy {
  uint16_t dst, dstSize; /* member: offset and size in the staged entry */
  uint16_t src, srcSize; /* field: offset and size in the caller's record */
  Take take;
  const char *dflt; /* taken when the text holds nothing; null: none */
};

/* A row for member D of Dst from field S of Src; for Number both must
 * have the same width. */
template <size_t DstSize, size_t SrcSize>
constexpr FieldCopy MakeCopy(size_t dst, size_t src, Take take,
                             const char *dflt) {
  static_assert(DstSize <= 0xFFFF && SrcSize <= 0xFFFF, "field sizes");
  return FieldCopy{static_cast<uint16_t>(dst),
                   static_cast<uint16_t>(DstSize),
                   static_cast<uint16_t>(src),
                   static_cast<uint16_t>(SrcSize),
                   take,
                   dflt};
}
template <size_t DstSize, size_t SrcSize>
constexpr FieldCopy MakeNumber(size_t dst, size_t src) {
  static_assert(DstSize == SrcSize, "a number keeps its width");
  return MakeCopy<DstSize, SrcSize>(dst, src, Take::Number, nullptr);
}

/* The first word of the text field (width bytes, maybe unterminated);
 * writes a terminator after it when the field has room. */
std::string_view FirstWord(char *field, size_t width);

/* The text of a field of width bytes, up to its terminator. */
std::string_view FieldText(const char *field, size_t width);

/* Applies one row: dstBase is the staged entry, srcBase the record. */
void ApplyCopy(const FieldCopy &row, void *dstBase, void *srcBase);

template <size_t N>
inline void ApplyCopies(const FieldCopy (&rows)[N], void *dstBase,
                        void *srcBase) {
  for (const FieldCopy &row : rows) ApplyCopy(row, dstBase, srcBase);
}

#endif /* PELLAML_STAGE_FIELDCOPY_H */
