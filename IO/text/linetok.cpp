/*
 * This file contains the text helpers of the line tools (see linetok.h).
 */
#include "text/linetok.h"

#include "text/fieldtext.h"

CommaPair SplitAtComma(std::string_view value) {
  size_t comma = value.find(',');
  if (comma == std::string_view::npos) return CommaPair{value, 0, false};
  return CommaPair{value.substr(0, comma), Atoi16(value.substr(comma + 1)),
                   true};
}
