/*
 * This file contains the building of the raw port list of an older-kind
 * unit file, kept in the unit context (lib/state.h): the ports of its
 * "CFG POR" lines in the older numbering (LAN 9), with their protocol, name
 * and IP address, and the two lookups by raw port number that the older
 * kind's readers use.
 */
#include <stdio.h>
#include <string.h>

#include "text/fieldtext.h"
#include "text/linetok.h"
#include "names/names.h"
#include "read/unit_older.h"
#include "text/unitlines.h"

namespace {

constexpr size_t kOldLineMax = 309;
constexpr uint16_t kWanChassisPlatform = 11;

bool isCuKeyword(std::string_view t) {
  return EqualsNoCase(t, "CU") || EqualsNoCase(t, "FCU") ||
         EqualsNoCase(t, "LCU") || EqualsNoCase(t, "XCU");
}

/* The row of raw port number port, or null. Port 0 is no port. */
const porttype *findRow(uint8_t port) {
  if (port == 0) return nullptr;
  for (const porttype &row : rawporttbl) {
    if (row.portid == port) return &row;
  }
  return nullptr;
}

/* The row of port, or the first free one; null when all 12 hold other ports. */
porttype *rowFor(uint8_t port) {
  for (porttype &row : rawporttbl) {
    if (row.portid == port || row.portid == 0) return &row;
  }
  return nullptr;
}

}  // namespace

void GetPortInfo(const UnitText &text, uint16_t platform) {
  memset(rawporttbl, 0, sizeof rawporttbl);
  UnitFile::Lines lines = text.Walk(kOldLineMax);
  std::string_view line;
  while (lines.Next(line)) {
    LineTokens tok(line);
    std::string_view cfg, por, porttext, t;
    if (!tok.NextKey(cfg) || !EqualsNoCase(cfg, "CFG")) continue;
    if (!tok.NextKey(por) || !EqualsNoCase(por, "POR")) continue;
    if (!tok.NextKey(porttext)) continue;
    uint8_t port = static_cast<uint8_t>(Atoi16(porttext));
    bool asText = port == 0;
    if (asText) port = PortNumber(porttext.substr(0, kPortTextChars), 9);
    LineTokens pairs = tok;
    if (!pairs.NextKey(t) || isCuKeyword(t)) continue;
    if (port == 0) continue;  // a row numbered 0 would read as free
    porttype *row = rowFor(port);
    if (!row) continue;  // a unit has 12 ports; further ones are ignored
    row->portid = port;
    LineTokens kv = tok;
    std::string_view key, value;
    while (kv.NextKey(key)) {
      if (!kv.NextValue(value)) break;
      if (KeyMatches(key, "TYP")) {
        CopyText(row->protocol, value);
      } else if (KeyMatches(key, "IPA")) {
        CopyText(row->ipaddr, value);
      }
    }
    std::string_view proto(row->protocol);
    if (EqualsNoCase(proto, "TKR") || EqualsNoCase(proto, "ENC")) {
      CopyText(row->portname, "LAN");
    } else if (platform == kWanChassisPlatform && port == 5) {
      CopyText(row->portname, "WAN1");
    } else if (platform == kWanChassisPlatform && port == 6) {
      CopyText(row->portname, "WAN2");
    } else if (asText) {
      CopyText(row->portname, porttext);
    } else {
      snprintf(row->portname, sizeof row->portname, "%u",
               static_cast<unsigned>(port));
    }
  }
}

int getRawPortProtocol(uint8_t port, char *out, size_t outSize) {
  const porttype *row = findRow(port);
  CopyText(out, outSize,
           row ? std::string_view(row->protocol) : std::string_view());
  return row ? 1 : 0;
}

int getRawPortPortname(uint8_t port, char *out, size_t outSize) {
  const porttype *row = findRow(port);
  CopyText(out, outSize,
           row ? std::string_view(row->portname) : std::string_view());
  return row ? 1 : 0;
}
