/*
 * This file contains the address type texts, the name order of
 * destinations and the format of a list line.
 */
#include "DESTTYPES.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

// strncasecmp stops at the array's size, so a name that fills its field without a terminator is
// not read past its end.
int operator<(const THostDestRec &a, const THostDestRec &b) {
  return strncasecmp(a.DestinationName, b.DestinationName,
                     sizeof a.DestinationName) < 0;
}

namespace morvel {

const char *const DestTypes[kDestTypeCount] = {
    "TokenRing or BAN", "Ethernet", "X.25 DTE", "", "", "", "FrameRelay/BNN",
};

const char *const kListHeader =
    "Destination Name    Type                Address             SAP";

const char *DestTypeText(int lanType) {
  return (lanType >= 0 && lanType < kDestTypeCount) ? DestTypes[lanType] : "";
}

int DestTypeOf(const std::string &text) {
  // Types 3 to 5 have empty texts, so without this test an empty text would match the first of
  // them and return 3.
  if (text.empty()) return -1;
  for (int i = 0; i < kDestTypeCount; ++i)
    if (text == DestTypes[i]) return i;
  return -1;
}

std::string SapText(int sap) {
  if (sap == 0) return "N/A";
  char buf[8];
  // Only the low byte is printed, padded to two digits: 4 gives "04" and 0x104 gives "04" too.
  snprintf(buf, sizeof buf, "%-2.2X", sap & 0xFF);
  return buf;
}

std::string DestName(const THostDestRec &rec) {
  return std::string(
      rec.DestinationName,
      strnlen(rec.DestinationName, sizeof rec.DestinationName - 1));
}

std::string DestAddress(const THostDestRec &rec) {
  return std::string(rec.MACAddress,
                     strnlen(rec.MACAddress, sizeof rec.MACAddress - 1));
}

std::string DestLine(const THostDestRec &rec) {
  std::string type = DestTypeText(rec.LANType);
  if (type.empty()) type = std::to_string(rec.LANType);
  char line[128];
  // Each width is also a precision, so a long text is cut instead of pushing the next column:
  // 13+7, 16+4 and 15+5 each make 20.
  snprintf(line, sizeof line, "%-13.13s       %-16.16s    %-15.15s     %-3.3s",
           DestName(rec).c_str(), type.c_str(), DestAddress(rec).c_str(),
           SapText(rec.SAP).c_str());
  return line;
}

}  // namespace morvel
