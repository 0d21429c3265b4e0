/*
 * This file contains the copy rows of the staging: the first-word rule
 * and the bounded copies of texts and numbers (see stage/fieldcopy.h).
 */
#include "stage/fieldcopy.h"

#include <string.h>

#include "names/names.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::string_view FieldText(const char *field, size_t width) {
  // strnlen stops at the field's width, so a field filled to its last byte without a terminator is
  // still read within bounds.
  return std::string_view(field, strnlen(field, width));
}

std::string_view FirstWord(char *field, size_t width) {
  size_t len = strnlen(field, width);
  size_t start = 0;
  while (start < len && IsBlank(field[start])) ++start;
  size_t end = start;
  while (end < len && !IsBlank(field[end])) ++end;
  // For " AB C" in a field of 8 bytes, start is 1 and end is 3: byte 3 becomes the terminator and
  // "C" is no longer reachable. A blank field gives an empty view, which lets ApplyCopy fall back
  // to the row's default.
  if (end < width) field[end] = '\0';
  return std::string_view(field + start, end - start);
}

void ApplyCopy(const FieldCopy &row, void *dstBase, void *srcBase) {
  char *dst = static_cast<char *>(dstBase) + row.dst;
  char *src = static_cast<char *>(srcBase) + row.src;
  std::string_view text;
  switch (row.take) {
    case Take::Number:
      memcpy(dst, src, row.dstSize);
      return;
    case Take::Text:
      text = FieldText(src, row.srcSize);
      break;
    case Take::Word:
    case Take::WordIp:
      text = FirstWord(src, row.srcSize);
      break;
  }
  if (text.empty() && row.dflt) text = row.dflt;
  CopyText(dst, row.dstSize, text);
  // UnpadIpAddr is given no size, so it runs only on members that can hold a full dotted address
  // of 15 characters and its terminator.
  if (row.take == Take::WordIp && row.dstSize >= 16) UnpadIpAddr(dst);
}
