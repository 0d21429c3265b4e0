/*
 * This header defines the override tables inside PELLAML: the list of the
 * twenty tables, the staged copy of each (what the PUT functions stored for
 * the unit being staged), and the override file they are read from and
 * saved to.
 *
 * The override file is the unit configuration file's path with the
 * extension ".sys", an INI file with one section per table and keys "0000",
 * "0001", ... in array order. A table ends at the first key that is missing
 * or empty.
 *
 * Staged tables:
 *   empty --PUTxxx--> staged (caller's records copied, texts cut to width)
 *   staged --SaveOverrideFile--> staged, records padded as written
 *   any --OvrTablesClear (end of staging)--> empty
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_OVR_OVRTABLES_H
#define PELLAML_OVR_OVRTABLES_H

#include <stddef.h>
#include <stdint.h>

#include "OVRREC.h"
#include "lib/state.h"

/*
 * The twenty tables in the order of the override-file format:
 * X(name, upper-case name). The record is T<name>, the staged array
 * p<name>, its count count<name>, the exports GET<NAME>COUNT, GET<NAME>,
 * PUT<NAME>.
 */
#define OVR_TABLES(X)                         \
  X(ExcessBurstControl, EXCESSBURSTCONTROL)   \
  X(IpRipControl, IPRIPCONTROL)               \
  X(IpStaticRoute, IPSTATICROUTE)             \
  X(IpBridgingControl, IPBRIDGINGCONTROL)     \
  X(IpxBridgingControl, IPXBRIDGINGCONTROL)   \
  X(FilterIpxSap, FILTERIPXSAP)               \
  X(FilterIpxRip, FILTERIPXRIP)               \
  X(BridgedLlc2Priority, BRIDGEDLLC2PRIORITY) \
  X(FilterMacAddress, FILTERMACADDRESS)       \
  X(BpduControl, BPDUCONTROL)                 \
  X(Llc2Bridging, LLC2BRIDGING)               \
  X(Llc2TarnManBridging, LLC2TARNMANBRIDGING) \
  X(IpxNetworkNumber, IPXNETWORKNUMBER)       \
  X(IpxStaticRoutes, IPXSTATICROUTES)         \
  X(IpxStaticSaps, IPXSTATICSAPS)             \
  X(IpxSapsControl, IPXSAPSCONTROL)           \
  X(IpSubnetMask, IPSUBNETMASK)               \
  X(ForwardMacAddress, FORWARDMACADDRESS)     \
  X(IpX25ARP, IPX25ARP)                       \
  X(FrPvcInitState, FRPVCINITSTATE)

enum class OvrTable : uint8_t {
#define OVR_ENUM(name, upper) name,
  OVR_TABLES(OVR_ENUM)
#undef OVR_ENUM
};
constexpr size_t kOvrTableCount = 20;

/* The staged tables (pIpX25ARP and countIpX25ARP live with the load-time
 * state). Arrays are malloc blocks owned by the library. */
#define OVR_DECLARE(name, upper) \
  extern T##name *p##name;       \
  extern uint16_t count##name;
OVR_DECLARE(ExcessBurstControl, x)
OVR_DECLARE(IpRipControl, x)
OVR_DECLARE(IpStaticRoute, x)
OVR_DECLARE(IpBridgingControl, x)
OVR_DECLARE(IpxBridgingControl, x)
OVR_DECLARE(FilterIpxSap, x)
OVR_DECLARE(FilterIpxRip, x)
OVR_DECLARE(BridgedLlc2Priority, x)
OVR_DECLARE(FilterMacAddress, x)
OVR_DECLARE(BpduControl, x)
OVR_DECLARE(Llc2Bridging, x)
OVR_DECLARE(Llc2TarnManBridging, x)
OVR_DECLARE(IpxNetworkNumber, x)
OVR_DECLARE(IpxStaticRoutes, x)
OVR_DECLARE(IpxStaticSaps, x)
OVR_DECLARE(IpxSapsControl, x)
OVR_DECLARE(IpSubnetMask, x)
OVR_DECLARE(ForwardMacAddress, x)
OVR_DECLARE(FrPvcInitState, x)
#undef OVR_DECLARE

/* Section name of a table in the override file. */
const char *OvrSectionName(OvrTable t);
/* Number of records staged for a table. */
uint16_t OvrStagedCount(OvrTable t);

/* dst := path with its extension replaced by ".sys" (appended when it has
 * none). False, with dst empty, when the result does not fit. */
bool makeSysFile(const char *path, char *dst, size_t dstSize);
/* S := c formatted with "%04d"; S holds at least 12 bytes. */
void padentry(int c, char *S);

/* The count, get and put functions behind the exports. */
uint16_t OvrCount(OvrTable t, const char *unitPath);
void OvrGet(OvrTable t, const char *unitPath, void *entries);
void OvrPut(OvrTable t, uint16_t count, const void *entries);

/*
 * Writes the override file of cfgPath (its ".sys" file) anew with one
 * section per listed table, in the order given, from the staged tables (the
 * writer's sequence of table saves is one call with its list); a
 * table with nothing staged gives an empty section. The staged records keep
 * the padded forms they were written with. The file is written whole to a
 * temporary file that replaces the stored one, so a failure leaves the
 * stored file as it was. Returns 1 on success, 0 on failure.
 */
int SaveOverrideFile(const char *cfgPath, const OvrTable *order, size_t n);
/* Removes the override file of cfgPath and nothing else. 1 when it is gone. */
int RemoveOverrideFile(const char *cfgPath);

/* Ends the staging of the override tables: every count 0, every array
 * released. */
void OvrTablesClear();

#endif /* PELLAML_OVR_OVRTABLES_H */
