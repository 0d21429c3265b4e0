/*
 * This header defines the name and address helpers of the unit
 * configuration library: port names and numbers, unit address names (a
 * node name of the configuration database, a hyphen and an extension that
 * picks one of the node's addresses: LAN, IMA, IMA2..IMA9, X01..X08, XW1,
 * XW2), their resolution into MAC and X.25 DTE addresses through the
 * destination list and the configuration database, the reverse search of
 * an address into a name (which adds a generated destination when nothing
 * names it), the three-digit form of IP addresses and upper-casing.
 *
 * A MAC text followed by "R" is in the bit order of the other LAN type
 * than the one its reader expects.
 *
 * Every output is written into a caller's buffer of the size given (the
 * array overloads take it from the array); texts are always terminated and
 * cut to fit. Inputs may be null, which reads as the empty text.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_NAMES_NAMES_H
#define PELLAML_NAMES_NAMES_H

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "MORVELL.h"

/* Address types (THostDestRec.LANType, TCfgEntry.LANType). */
constexpr uint8_t kNetTokenRing = 0;
constexpr uint8_t kNetEthernet = 1;
constexpr uint8_t kNetX25 = 2;
constexpr uint8_t kNetFrameRelay = 6;
constexpr uint8_t kNetNone =
    255; /* none found (result) or any type (request) */

/* Room for a port name ("WAN1", "LAN", "255") with its terminator. */
constexpr size_t kPortNameSize = 5;
/* Room for a destination name (13 characters) with its terminator. */
constexpr size_t kDestNameSize = 14;

/* "LAN" (any case) gives LANidentifier (0 or 9, by the calling operation),
 * "WAN1" 10, "WAN2" 11, any other text its leading decimal digits (none
 * give 0), low 8 bits. */
uint8_t port_str_to_num(const char *portname, uint8_t LANidentifier);
/* The same over a text of any length: lan for "LAN", 10 for "WAN1", 11 for
 * "WAN2" (whole text, any case), else its decimal value (8 bits). */
uint8_t PortNumber(std::string_view text, uint8_t lan);
/* What a port text field holds of a token: its first 4 characters. */
constexpr size_t kPortTextChars = kPortNameSize - 1;

/* 0 and 9 give "LAN", 10 "WAN1", 11 "WAN2", any other number its decimal
 * digits. portname holds at least kPortNameSize bytes. */
void port_num_to_str(uint8_t portid, char *portname);

/* Upper-cases the text in place. */
void strupshift(char *strptr);

/* unitname := the text before the first hyphen (all of it when there is
 * none), at most 8 characters; ext := the text after it, at most 4. */
void ExtractUnitExt(const char *destname, char *unitname, size_t unitSize,
                    char *ext, size_t extSize);

/* The MAC of a unit address name in token-ring bit order, and the unit's
 * LAN type: "0" and 255 for a unit the database does not hold; a TESK unit
 * with an extension that names no MAC leaves mac unchanged. */
void UnitNameToMac(const char *destname, char *mac, size_t macSize,
                   uint8_t *pnettype);

/* MAC (token-ring order) and SAP of a destination of the list or of a unit
 * address name (SAP 4); "0" when there is none. */
void NameToMac(const char *name, char *mac, size_t macSize, uint8_t *psap);

/* DTE address of a unit address name (X01..X08, XW1, XW2), else "". */
void getUnitDteAddr(const char *dtename, char *dteaddr, size_t size);
/* DTE address of a type-2 destination or of a unit address name, else "". */
void getDteAddr(const char *dtename, char *dteaddr, size_t size);
/* 1 when getDteAddr gives a non-empty text. */
int NameIsDteAddr(const char *name);

/* The stored address of the requested type nt (0, 1, 2 or 255 for any),
 * with "R" appended when the stored LAN type is the other of 0 and 1;
 * "" when there is none. */
void DestNameToAddr(const char *name, uint8_t nt, char *addr, size_t size);
/* 1 when DestNameToAddr gives a text that is neither "" nor "0". */
int DestHasAddr(const char *name, uint8_t nt);
/* DestHasAddr with the destination list searched by the caller: dest is
 * the list's destination of that name, null when the list holds none. */
int DestHasAddrFor(const char *name, const THostDestRec *dest, uint8_t nt);

/* The MAC text of a map command line for the unit address name destname
 * on port portno: "0" first when wanlanmap and srcmap are both 0; nothing
 * more for a unit the database does not hold; on the LAN side (port 0 or 9)
 * "R" is appended when the MAC's type differs from the LAN port protocol
 * the writer recorded in lantype. */
void getUnitAddr(const char *destname, uint8_t portno, int wanlanmap,
                 int srcmap, char *result, size_t size);
/* A unit's MAC as stored ("0" for a unit the database does not hold). */
void getUnitMACAddr(const char *destname, char *dmac, size_t size);

/* The name of an address read from a file: "None" for "" or "0"; else a
 * unit address name of the database, else a destination of the list, else
 * a new generated destination "FAKEnnnnn" that is added to the list and
 * saved. protocol "XDTE" or "XDCE" makes it a DTE search. */
void AddrToName(const char *addr, const char *protocol, char *name,
                size_t size);
/* The store write of AddrToName: adds the destination name for address
 * (X.25 when dte, else token ring or ethernet by the MAC's form, SAP 4)
 * to the destination list and saves the list. */
void SaveGeneratedDestination(const std::string &name,
                              const std::string &address, bool dte);

/* Whether FDest may answer an address search of NetType (2 DTE, 255 MAC)
 * made for a unit of product type SrcProduct. */
int ForeignIsADest(uint8_t NetType, int SrcProduct, THostDestRec FDest);

/* Rewrites a valid IP address with three digits an octet ("%03d"), in
 * place; any other text stays. A holds at least 16 bytes. */
void PadIpAddr(char *A);
/* Drops the leading zeros of each octet of a valid IP address, in place;
 * any other text stays. */
void UnpadIpAddr(char *A);

/* The LAN port protocol ("TKR", "ENC" or "none") that the writer records
 * while it writes the LAN port line; read by getUnitAddr. */
extern char lantype[8];

template <size_t U, size_t E>
inline void ExtractUnitExt(const char *destname, char (&unitname)[U],
                           char (&ext)[E]) {
  ExtractUnitExt(destname, unitname, U, ext, E);
}
template <size_t N>
inline void UnitNameToMac(const char *destname, char (&mac)[N],
                          uint8_t *pnettype) {
  UnitNameToMac(destname, mac, N, pnettype);
}
template <size_t N>
inline void NameToMac(const char *name, char (&mac)[N], uint8_t *psap) {
  NameToMac(name, mac, N, psap);
}
template <size_t N>
inline void getUnitDteAddr(const char *dtename, char (&dteaddr)[N]) {
  getUnitDteAddr(dtename, dteaddr, N);
}
template <size_t N>
inline void getDteAddr(const char *dtename, char (&dteaddr)[N]) {
  getDteAddr(dtename, dteaddr, N);
}
template <size_t N>
inline void DestNameToAddr(const char *name, uint8_t nt, char (&addr)[N]) {
  DestNameToAddr(name, nt, addr, N);
}
template <size_t N>
inline void getUnitAddr(const char *destname, uint8_t portno, int wanlanmap,
                        int srcmap, char (&result)[N]) {
  getUnitAddr(destname, portno, wanlanmap, srcmap, result, N);
}
template <size_t N>
inline void getUnitMACAddr(const char *destname, char (&dmac)[N]) {
  getUnitMACAddr(destname, dmac, N);
}
template <size_t N>
inline void AddrToName(const char *addr, const char *protocol,
                       char (&name)[N]) {
  AddrToName(addr, protocol, name, N);
}

#endif /* PELLAML_NAMES_NAMES_H */
