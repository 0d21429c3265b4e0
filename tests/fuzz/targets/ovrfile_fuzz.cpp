/*
 * Fuzz target: a unit's override file (the unit file's path with ".sys"),
 * read through the library's exports: each of the twenty tables into
 * exactly as many records as its count call gave, as a caller allocates
 * them, between guard bytes. No write outside those records, and the
 * count does not change by reading.
 */
#include <stdint.h>

#include <string>

#include "../guarded.h"
#include "PELLAML.h"
#include "target.h"

namespace {

struct Table {
  const char *name;
  void (*read)(char *path);
};

template <typename T, uint16_t (*Count)(char *), void (*Get)(char *, T *)>
void ReadTable(char *path) {
  uint16_t n = Count(path);
  fuzz::Guarded<T> rec(n);
  Get(path, rec.get());
  fuzz::Check(rec.GuardsIntact(), "override get wrote outside its records,",
              "count " + std::to_string(n));
  fuzz::Check(Count(path) == n, "override count changed by reading");
}

#define TABLE(T, NAME) \
  { #NAME, ReadTable < T, GET##NAME##COUNT, GET##NAME> }

const Table kTables[] = {
    TABLE(TExcessBurstControl, EXCESSBURSTCONTROL),
    TABLE(TIpRipControl, IPRIPCONTROL),
    TABLE(TIpStaticRoute, IPSTATICROUTE),
    TABLE(TIpBridgingControl, IPBRIDGINGCONTROL),
    TABLE(TIpxBridgingControl, IPXBRIDGINGCONTROL),
    TABLE(TFilterIpxSap, FILTERIPXSAP),
    TABLE(TFilterIpxRip, FILTERIPXRIP),
    TABLE(TBridgedLlc2Priority, BRIDGEDLLC2PRIORITY),
    TABLE(TFilterMacAddress, FILTERMACADDRESS),
    TABLE(TBpduControl, BPDUCONTROL),
    TABLE(TLlc2Bridging, LLC2BRIDGING),
    TABLE(TLlc2TarnManBridging, LLC2TARNMANBRIDGING),
    TABLE(TIpxNetworkNumber, IPXNETWORKNUMBER),
    TABLE(TIpxStaticRoutes, IPXSTATICROUTES),
    TABLE(TIpxStaticSaps, IPXSTATICSAPS),
    TABLE(TIpxSapsControl, IPXSAPSCONTROL),
    TABLE(TIpSubnetMask, IPSUBNETMASK),
    TABLE(TForwardMacAddress, FORWARDMACADDRESS),
    TABLE(TIpX25ARP, IPX25ARP),
    TABLE(TFrPvcInitState, FRPVCINITSTATE),
};

#undef TABLE

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const uint8_t kUnit[] =
      "REM ConfigVer: 1.002\r\nREM ProductType: 44\r\n";
  static std::string cfg =
      fuzz::Root::Get().Write("UNIT.CFG", kUnit, sizeof kUnit - 1);
  fuzz::Root::Get().Write("UNIT.sys", data, size);
  for (const Table &t : kTables) t.read(cfg.data());
  return 0;
}
