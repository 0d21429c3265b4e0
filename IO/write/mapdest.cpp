/*
 * This file contains what the PU, map-entry and X.25 pass-through lines
 * share about destinations (see write/mapdest.h): the copy of the
 * destination list and the MAC form rule.
 */
#include "write/mapdest.h"

#include <stdio.h>

#include "names/names.h"
#include "stage/fieldcopy.h"
#include "text/fieldtext.h"
#include "text/linetok.h"

namespace {

bool BeginsWith(std::string_view text, std::string_view head, bool anyCase) {
  if (anyCase) return StartsWithNoCase(text, head);
  // substr stops at the end of a shorter text, so "EN" does not match "ENC".
  return text.substr(0, head.size()) == head;
}

}  // namespace

std::vector<THostDestRec> ReadDestinationList() {
  std::vector<THostDestRec> dests(DESTCOUNT());
  int16_t cursor = 0;
  // The size bound keeps the enumeration from writing past the vector if it offers more records
  // than were counted.
  size_t n = 0;
  while (n < dests.size() && DESTENUMENTRIES(&cursor, &dests[n])) ++n;
  // Drops the records left unfilled when the enumeration ends early, which would otherwise pass
  // for destinations with empty names.
  dests.resize(n);
  return dests;
}

bool DestinationIs(const THostDestRec &d, std::string_view name) {
  return EqualsNoCase(FieldText(d.DestinationName, sizeof d.DestinationName),
                      name);
}

void DestinationMac(const THostDestRec &d, std::string_view lanProtocol,
                    bool lanSide, bool anyCase, char *out) {
  std::string_view mac = FieldText(d.MACAddress, sizeof d.MACAddress);
  bool other = false;
  if (d.LANType == kNetTokenRing)
    other = lanSide && BeginsWith(lanProtocol, "ENC", anyCase);
  else if (d.LANType == kNetEthernet)
    other = lanSide && BeginsWith(lanProtocol, "TKR", anyCase);
  else
    mac = "0";
  // The precision bounds the copy because the view need not end in a null; an address over 15
  // characters would lose its "R" to the cut.
  snprintf(out, kWrittenAddrSize, "%.*s%s", int(mac.size()), mac.data(),
           other ? "R" : "");
}

const char *OrZero(const char *text) {
  // Returns the caller's own pointer, valid only while that text lives.
  return text && text[0] ? text : "0";
}
