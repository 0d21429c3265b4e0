/*
 * This file contains the add/modify dialog's OK check: type, name,
 * address and SAP, in that order, each with its fault texts.
 */
#include "DESTCHECK.h"

#include <cstdio>
#include <cstring>

#include "DESTTYPES.h"
#include "NOSTRAL.h"
#include "QVUTILL.h"
#include "RESOURCE.h"

namespace morvel {
namespace {

/* Where the focus goes for each fault. */
struct FaultField {
  int fault;
  int focus;
};
constexpr FaultField kFaultFields[] = {
    {IDS_TYPE_REQUIRED, IDC_TYPE},   {IDS_NAME_REQUIRED, IDC_NAME},
    {IDS_NAME_SPACES, IDC_NAME},     {IDS_NAME_UNIQUE, IDC_NAME},
    {IDS_NAME_NODE, IDC_NAME},       {IDS_MAC_INVALID, IDC_ADDRESS},
    {IDS_MAC_REQUIRED, IDC_ADDRESS}, {IDS_SAP_INVALID, IDC_SAP},
};

DestCheck fault(int id) {
  DestCheck c;
  c.fault = id;
  for (const FaultField &f : kFaultFields)
    if (f.fault == id) c.focus = f.focus;
  return c;
}

bool isNodeName(const std::string &name) {
  TNostraKey key{};
  key.KeyType = 0;
  snprintf(key.u.Name, sizeof key.u.Name, "%s", name.c_str());
  TCfgEntry entry{};
  // Node names are at most 8 characters; a longer name is no node's.
  return name.size() < sizeof key.u.Name && GETENTRY(&key, &entry) != 0;
}

/* Name: 0 when acceptable, else the fault. */
int checkName(const DestFields &f, const THostDestRec &orig,
              const TEntries &list) {
  if (f.name.empty()) return IDS_NAME_REQUIRED;
  if (f.name.find(' ') != std::string::npos) return IDS_NAME_SPACES;
  if (list.LocateByName(f.name.c_str()) && f.name != DestName(orig))
    return IDS_NAME_UNIQUE;
  if (isNodeName(f.name)) return IDS_NAME_NODE;
  return 0;
}

bool addressFits(int type, const std::string &text) {
  if (type == LAN_FRAMERELAY) return true;
  if (type == LAN_X25)
    return VALIDDTEADDR(text.c_str()) || VALIDMACADDR(LAN_X25, text.c_str());
  return VALIDMACADDR(type, text.c_str()) != 0;
}

bool sapFits(int sap) {
  return sap >= 1 && sap <= 0xFC && sap % 4 == 0;
}

}  // namespace

int ParseSap(const std::string &text) {
  size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return -1;
  size_t e = text.find_last_not_of(' ');
  std::string t = text.substr(b, e - b + 1);
  if (t.size() > 2) return -1;
  int v = 0;
  for (char ch : t) {
    int d = (ch >= '0' && ch <= '9')   ? ch - '0'
            : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
            : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                                       : -1;
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

DestCheck CheckDestination(const DestFields &f, const THostDestRec &orig,
                           bool newEntry, const TEntries &list) {
  int type = DestTypeOf(f.type);
  if (type < 0) return fault(IDS_TYPE_REQUIRED);
  bool typeChanged = type != orig.LANType;
  bool changed = typeChanged || newEntry;

  if (f.nameEdited) {
    if (int err = checkName(f, orig, list)) return fault(err);
    changed = true;
  } else if (newEntry) {
    return fault(IDS_NAME_REQUIRED);
  }

  if (!f.addressEdited && newEntry && type != LAN_FRAMERELAY)
    return fault(IDS_MAC_REQUIRED);
  // After a type change an address of the old type is never taken unchecked.
  if (f.addressEdited || typeChanged) {
    if (!addressFits(type, f.address)) return fault(IDS_MAC_INVALID);
    changed = true;
  }

  int sap = ParseSap(f.sap);
  if (f.sapEdited || typeChanged) {
    if (type != LAN_X25 && !sapFits(sap)) return fault(IDS_SAP_INVALID);
    changed = true;
  }

  DestCheck ok;
  ok.changed = changed;
  ok.rec = orig;
  snprintf(ok.rec.DestinationName, sizeof ok.rec.DestinationName, "%s",
           f.name.c_str());
  snprintf(ok.rec.MACAddress, sizeof ok.rec.MACAddress, "%s",
           f.address.c_str());
  ok.rec.LANType = static_cast<uint8_t>(type);
  // An untouched "N/A" of a stored entry is its SAP of none.
  ok.rec.SAP =
      (type == LAN_X25 || sap < 0) ? 0 : static_cast<uint8_t>(sap & 0xFF);
  return ok;
}

}  // namespace morvel
