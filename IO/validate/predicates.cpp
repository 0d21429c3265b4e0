/*
 * This file contains the small predicates of the validation (see
 * predicates.h).
 */
#include "validate/predicates.h"

#include <string.h>
#include <strings.h>

#include <initializer_list>
#include <string_view>

#include "QVUTILL.h"
#include "names/names.h"
#include "stage/staging.h"
#include "text/fieldtext.h"
#include "validate/errmsgs.h"
#include "validate/lookups.h"
#include "validate/release.h"

// These predicates answer 1 or 0 about plain values or the staged unit. The port tests turn a name
// into a number with PortNumber and pass it to StagedPortHas, which scans the port table. The
// address tests build on cvtIpAddrToLong, whose 0 stands for a rejected text. Nothing here writes
// to the staged state. ValidDestname alone writes a message, into the caller's buffer, and callers
// can pass Topic as its head.
char Topic[kTopicSize] = {0};

namespace {

/* SAPs reserved for the unit's own use. */
constexpr uint16_t kReservedSaps[] = {0xAA, 0xEC, 0xFC};

/* The validators number the LAN port 0. */
constexpr uint8_t kLanPort = 0;

/* Octets of an IP address. */
constexpr int kOctets = 4;

const char *TextOf(const char *t) {
  return t ? t : "";
}

/* Whether a staged port of that number has a protocol beginning with one
 * of the prefixes (compared exactly). */
bool StagedPortHas(uint8_t portid, std::initializer_list<const char *> pfx) {
  const StagingState &st = Staging();
  // The second bound stops the scan at PELLAM_MAX_PORTS rows even when portidx is larger.
  for (uint16_t i = 0; i < st.portidx && i < PELLAM_MAX_PORTS; ++i) {
    const PortTblRow &row = st.porttbl[i];
    if (row.portid != portid) continue;
    for (const char *p : pfx)
      if (strncmp(row.protocol, p, strlen(p)) == 0) return true;
  }
  return false;
}

uint8_t PortNumber(const char *name) {
  return port_str_to_num(name, kLanPort);
}

}  // namespace

int validSAP(uint16_t val) {
  // 236 (0xEC) is 4 * 59 and passes although reserved, so isReservedSap is a separate question.
  return (val >= 4 && val <= 248 && val % 4 == 0) ? 1 : 0;
}

int isReservedSap(uint16_t val) {
  for (uint16_t sap : kReservedSaps)
    if (val == sap) return 1;
  return 0;
}

int validFrameRelayPort(const char *val) {
  if (!val || !*val) return 0;
  return StagedPortHas(PortNumber(val), {"XFR"}) ? 1 : 0;
}

int validDialBackupPort(const char *val) {
  // This comes before the empty test, so that before release 5 even a null name passes.
  if (!R5_or_later) return 1;
  if (!val || !*val) return 0;
  if (strncmp(val, "None", 4) == 0) return 1;
  return StagedPortHas(PortNumber(val), {"DBU"}) ? 1 : 0;
}

int ivalidX25Port(uint8_t idx) {
  return StagedPortHas(idx, {"XDTE", "XDCE"}) ? 1 : 0;
}

int validX25Port(const char *val) {
  if (!val || !*val) return 0;
  return ivalidX25Port(PortNumber(val));
}

int ivalidDLCI(uint16_t idx) {
  return (idx >= kMinDlci && idx <= kMaxDlci) ? 1 : 0;
}

int validDLCI(const char *val) {
  if (!val || !*val) return 1;
  // A text read as -1 becomes 65535 in the cast and fails the upper bound.
  return ivalidDLCI(static_cast<uint16_t>(Atoi16(val)));
}

uint32_t cvtIpAddrToLong(const char *addr) {
  if (!VALIDIPADDR(addr)) return 0;
  /* A valid address is four runs of at most three digits between dots. */
  uint32_t result = 0;
  std::string_view rest(addr);
  for (int i = 0; i < kOctets; ++i) {
    size_t dot = rest.find('.');
    std::string_view part = rest.substr(0, dot);
    result = result * 256u + static_cast<uint32_t>(Atoi16(part));
    rest = dot == std::string_view::npos ? std::string_view()
                                         : rest.substr(dot + 1);
  }
  return result;
}

int isSameSubnet(const char *addr1, const char *addr2, const char *netmask) {
  // A rejected mask gives 0, which makes both masked sides 0 and the answer 1.
  uint32_t mask = cvtIpAddrToLong(netmask);
  return ((cvtIpAddrToLong(addr1) & mask) == (cvtIpAddrToLong(addr2) & mask))
             ? 1
             : 0;
}

int isBroadcastAddr(const char *addr, const char *netmask) {
  uint32_t host = ~cvtIpAddrToLong(netmask);
  return (cvtIpAddrToLong(addr) & host) == host ? 1 : 0;
}

unsigned GetPortSpeed(const char *portid) {
  const TKolvField *unit = Staging().Unit();
  if (!unit) return 0;
  uint8_t wanted = PortNumber(portid);
  for (const TPortField &p : unit->ports) {
    if (p.PortID != wanted) continue;
    // The length is bounded by the field because a full field may have no terminator.
    int16_t speed =
        Atoi16(std::string_view(p.speed, strnlen(p.speed, sizeof p.speed)));
    return speed > 0 ? static_cast<unsigned>(speed) : 0u;
  }
  return 0;
}

int ValidDestname(const char *name, uint8_t nt, const char *msg,
                  char *DiagStr) {
  const char *n = TextOf(name);
  if (!*n || strcasecmp(n, "None") == 0) return 1;
  if (ValidationDestHasAddr(n, nt)) return 1;
  DiagFormat(DiagStr, "%s: %.*s: %s", TextOf(msg),
             static_cast<int>(kDestNameSize - 1), n,
             ErrMsgs[kMsgNoAddressForDest]);
  return 0;
}
