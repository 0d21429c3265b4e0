/*
 * This file contains the store lookups of one validation (see lookups.h):
 * the host destination snapshot, the search in it that gives what
 * DESTGETENTRY gives, and the answers kept for the names already asked.
 */
#include "validate/lookups.h"

#include <string.h>
#include <strings.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "names/names.h"
#include "text/fieldtext.h"
#include "stage/fieldcopy.h"
#include "validate/walk.h"

namespace {

/* Room for any MAC text getUnitMACAddr gives (a 12-digit field). */
constexpr size_t kMacTextSize = 32;

/* What the validation under way has read. */
struct Active {
  const std::vector<THostDestRec> *dests = nullptr; /* null: none under way */
  /* DestHasAddr of names the list does not hold, by name and type. */
  std::unordered_map<std::string, int> unitHasAddr;
  /* getUnitMACAddr's text by unit address name. */
  std::unordered_map<std::string, std::string> unitMac;

  void Clear() {
    dests = nullptr;
    unitHasAddr.clear();
    unitMac.clear();
  }
};

Active &active() {
  static Active a;
  return a;
}

/* The host destination list as the store enumerates it; the list grows
 * with what the enumeration gives, up to what an 8-bit count holds. */
void ReadHostDests(std::vector<THostDestRec> &dests) {
  dests.clear();
  if (DESTCOUNT() == 0) return;
  int16_t cursor = 0;
  THostDestRec rec;
  while (dests.size() < MORVELL_MAX_DESTS && DESTENUMENTRIES(&cursor, &rec))
    dests.push_back(rec);
}

}  // namespace

ValidationLookups::ValidationLookups(ValidationRun &run) : run_(run) {
  Active &a = active();
  a.Clear();
  ReadHostDests(run_.HostDests);
  a.dests = &run_.HostDests;
}

ValidationLookups::~ValidationLookups() {
  active().Clear();
  run_.HostDests.clear();
}

const THostDestRec *FindHostDest(const std::vector<THostDestRec> &dests,
                                 const char *name) {
  char wanted[kDestNameSize];
  CopyText(wanted, name ? name : "");
  for (int ignoreCase = 0; ignoreCase < 2; ++ignoreCase)
    for (const THostDestRec &d : dests) {
      std::string_view n =
          FieldText(d.DestinationName, sizeof d.DestinationName);
      if (ignoreCase ? n.size() == strlen(wanted) &&
                           strncasecmp(n.data(), wanted, n.size()) == 0
                     : n == wanted)
        return &d;
    }
  return nullptr;
}

int ValidationDestHasAddr(const char *name, uint8_t nt) {
  Active &a = active();
  if (!a.dests) return DestHasAddr(name, nt);
  if (const THostDestRec *d = FindHostDest(*a.dests, name))
    return DestHasAddrFor(name, d, nt);
  std::string key =
      std::string(name ? name : "") + '\n' + static_cast<char>(nt);
  auto it = a.unitHasAddr.find(key);
  if (it == a.unitHasAddr.end())
    it = a.unitHasAddr.emplace(key, DestHasAddrFor(name, nullptr, nt)).first;
  return it->second;
}

void ValidationUnitMACAddr(const char *destname, char *dmac, size_t size) {
  Active &a = active();
  if (!a.dests) return getUnitMACAddr(destname, dmac, size);
  std::string key(destname ? destname : "");
  auto it = a.unitMac.find(key);
  if (it == a.unitMac.end()) {
    char mac[kMacTextSize];
    getUnitMACAddr(destname, mac);
    it = a.unitMac.emplace(key, mac).first;
  }
  /* The same writes as getUnitMACAddr: "0", then the MAC when found. */
  CopyText(dmac, size, "0");
  CopyText(dmac, size, it->second);
}
