/*
 * This header defines the small predicates of the validation over values
 * and over the staged unit: SAP rules, DLCI ranges, whether a port named
 * in a record is a frame-relay, dial-backup or X.25 port of the staged
 * port table, IP address arithmetic, the line speed of a staged port, and
 * ValidDestname, the check that a destination name has an address.
 *
 * Port names become port numbers by port_str_to_num with the LAN as 0
 * ("LAN" 0, "WAN1" 10, "WAN2" 11, other texts their decimal value); the
 * port predicates then look for a row of Staging().porttbl with that
 * number. Protocols are compared exactly ("XFR", "DBU", "XDTE", "XDCE" at
 * the start of the staged protocol). Texts may be null: the empty text.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_VALIDATE_PREDICATES_H
#define PELLAML_VALIDATE_PREDICATES_H

#include <stddef.h>
#include <stdint.h>

/* Lowest and highest DLCI of a circuit. */
constexpr uint16_t kMinDlci = 16;
constexpr uint16_t kMaxDlci = 1023;

/* 1 when 4 <= val <= 248 and val is a multiple of 4. */
int validSAP(uint16_t val);
/* 1 for the reserved SAPs 0xAA, 0xEC and 0xFC. */
int isReservedSap(uint16_t val);

/* 1 when the staged port of that name has a protocol beginning "XFR";
 * 0 for an empty name. */
int validFrameRelayPort(const char *val);
/* Before release 5 (R5_or_later 0) every value, the empty one too;
 * from then on: 1 for a value beginning "None" or naming a staged port
 * whose protocol begins "DBU", else 0 (the empty value too). */
int validDialBackupPort(const char *val);
/* 1 when a staged port of that number has a protocol beginning "XDTE"
 * or "XDCE". */
int ivalidX25Port(uint8_t idx);
/* 0 for an empty name, else ivalidX25Port of its number. */
int validX25Port(const char *val);

/* 1 when 16 <= idx <= 1023. */
int ivalidDLCI(uint16_t idx);
/* 1 when the text is empty or its number passes ivalidDLCI. */
int validDLCI(const char *val);

/* The dotted address as a number (the first octet in the top byte),
 * octets read as decimal ("010" is ten); 0 when VALIDIPADDR rejects it. */
uint32_t cvtIpAddrToLong(const char *addr);
/* 1 when both addresses masked with the mask are equal (an invalid text
 * counts as 0.0.0.0). */
int isSameSubnet(const char *addr1, const char *addr2, const char *netmask);
/* 1 when every host bit of the address (0 in the mask) is 1. */
int isBroadcastAddr(const char *addr, const char *netmask);

/* The whole kbps of the first staged port with that port's number ("64.0"
 * gives 64); 0 when no staged port has it, and for a speed text that reads
 * as a negative number. */
unsigned GetPortSpeed(const char *portid);

/*
 * Whether a destination name is acceptable: an empty name or "None" (any
 * case) is; any other must have an address of the kind nt (DestHasAddr of
 * names/names.h; 255 any kind, 2 an X.25 DTE). On 0, DiagStr (at least
 * kDiagStrSize bytes) receives "<msg>: <name>: There is no address for
 * this destination name." with the name cut to a destination name's width.
 */
int ValidDestname(const char *name, uint8_t nt, const char *msg, char *DiagStr);

/* Room of Topic, the module's message head for ValidDestname. */
constexpr size_t kTopicSize = 32;
/* The head of the destination-name messages of the check under way
 * ("Mapping", "X25 Pass-through 3", "Port 2, CU ID C1"); write it with
 * snprintf(Topic, kTopicSize, ...). */
extern char Topic[kTopicSize];

#endif /* PELLAML_VALIDATE_PREDICATES_H */
