/*
 * This file contains what the PU, map-entry and X.25 pass-through lines
 * share about destinations (see write/mapdest.h): the copy of the
 * destination list, the MAC form rule and the remark fields.
 */
#include "write/mapdest.h"

#include <stdio.h>
#include <string.h>
#include <strings.h>

#include <string>

#include "names/names.h"
#include "stage/fieldcopy.h"
#include "text/fieldtext.h"
#include "text/linetok.h"
#include "write/writer.h"

namespace {

bool BeginsWith(std::string_view text, std::string_view head, bool anyCase) {
  if (anyCase) return StartsWithNoCase(text, head);
  return text.substr(0, head.size()) == head;
}

/* The 1- or 2-byte number at field (little-endian, as the records are). */
uint16_t NumberAt(const char *field, size_t width) {
  uint16_t v = 0;
  memcpy(&v, field, width < sizeof v ? width : sizeof v);
  return v;
}

}  // namespace

std::vector<THostDestRec> ReadDestinationList() {
  std::vector<THostDestRec> dests(DESTCOUNT());
  int16_t cursor = 0;
  size_t n = 0;
  while (n < dests.size() && DESTENUMENTRIES(&cursor, &dests[n])) ++n;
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
  snprintf(out, kWrittenAddrSize, "%.*s%s", int(mac.size()), mac.data(),
           other ? "R" : "");
}

const char *OrZero(const char *text) {
  return text && text[0] ? text : "0";
}

void AppendRemFields(char *buf, const void *record, const RemField *fields,
                     size_t count) {
  const char *base = static_cast<const char *>(record);
  for (size_t i = 0; i < count; ++i) {
    const RemField &f = fields[i];
    const char *field = base + f.offset;
    switch (f.form) {
      case RemForm::Text:
      case RemForm::Name: {
        std::string text(FieldText(field, f.width));
        bool absent = text.empty() || (f.form == RemForm::Name &&
                                       strcasecmp(text.c_str(), "None") == 0);
        AppendLine(buf, " %s", absent ? f.absent : text.c_str());
        break;
      }
      case RemForm::Hex2:
        AppendLine(buf, " %2.2X", unsigned(NumberAt(field, f.width) & 0xFF));
        break;
      case RemForm::Dec:
        AppendLine(buf, " %d", int(int16_t(NumberAt(field, f.width))));
        break;
      case RemForm::Unsigned:
        AppendLine(buf, " %u", unsigned(NumberAt(field, f.width)));
        break;
    }
  }
}
