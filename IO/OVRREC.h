/*
 * This header defines the twenty override records that PELLAML exchanges
 * with its callers, one record per table of a unit's override file (the
 * ".sys" file beside the configuration file). The layouts are part of the
 * library's interface: byte-packed, fields in this order, no gaps; every
 * size and the offsets callers rely on are checked at compile time.
 *
 * Text n is a zero-terminated array of n bytes holding at most n-1
 * characters. Port is "LAN", "WAN1", "WAN2", "CM2" or a serial port number.
 * Valid C99 and C++.
 */
#ifndef OVRREC_H
#define OVRREC_H

#include <stdint.h>

#pragma pack(push, 1)

typedef struct TExcessBurstControl {
  char Port[5];
  uint16_t Dlci;
  uint16_t cbs; /* committed burst size */
  uint16_t ebs; /* excess burst size */
} TExcessBurstControl;

typedef struct TIpRipControl {
  char Port[5];
  uint16_t Dlci;
  char Value[2]; /* one character */
} TIpRipControl;

typedef struct TIpStaticRoute {
  char Port[5];
  uint16_t Dlci;
  char IpAddr[16];
  char NetMask[16];
  char NextHop[16];
  int16_t Broadcast;
} TIpStaticRoute;

typedef struct TIpBridgingControl {
  char Port[5];
  uint16_t Dlci;
  int16_t Filter;
} TIpBridgingControl;

typedef struct TIpxBridgingControl {
  char Port[5];
  uint16_t Dlci;
  int16_t Filter;
} TIpxBridgingControl;

typedef struct TFilterIpxSap {
  char Port[5];
  uint16_t Dlci;
  int16_t Filter;
} TFilterIpxSap;

typedef struct TFilterIpxRip {
  char Port[5];
  uint16_t Dlci;
  int16_t Filter;
} TFilterIpxRip;

typedef struct TBridgedLlc2Priority {
  char Mac1[13];
  uint8_t Sap1;
  char Mac2[13];
  uint8_t Sap2;
  char Priority;
} TBridgedLlc2Priority;

typedef struct TFilterMacAddress {
  char SrcMac[13];
} TFilterMacAddress;

typedef struct TBpduControl {
  char Port[5];
  uint16_t Dlci;
  int16_t Transmit;
} TBpduControl;

typedef struct TLlc2Bridging {
  char Port[5];
  uint16_t Dlci;
  int16_t Filter;
} TLlc2Bridging;

typedef struct TLlc2TarnManBridging {
  char Port[5];
  uint16_t Dlci;
  int16_t Filter;
} TLlc2TarnManBridging;

typedef struct TIpxNetworkNumber {
  char Port[5];
  uint16_t Dlci;
  char NwNumber[9];
} TIpxNetworkNumber;

typedef struct TIpxStaticRoutes {
  char Port[5];
  uint16_t Dlci;
  char NwNumber[9];
  char FRNwNumber[9];
  char FRNwAddr[13];
} TIpxStaticRoutes;

typedef struct TIpxStaticSaps {
  char Port[5];
  uint16_t Dlci;
  char NwNumber[9];
  char Server[49];
  char Service[5];
  char FRNwNumber[9];
  char FRNwAddr[13];
  char Socket[5];
  char Hops[5];
} TIpxStaticSaps;

typedef struct TIpxSapsControl {
  char Port[5];
  uint16_t Dlci;
  char SapControl[2]; /* one character */
  char ServerNwNumber[9];
  char ServerNwAddr[13];
  char Service[5];
  char Server[49];
} TIpxSapsControl;

typedef struct TIpSubnetMask {
  char IpAddr1[16];
  char IpAddr2[16];
  char SubnetMask[16];
} TIpSubnetMask;

typedef struct TForwardMacAddress {
  char FwdMac[13];
} TForwardMacAddress;

typedef struct TIpX25ARP {
  char Port[5];
  char DTEAddr[16];
  char IpAddr[16];
} TIpX25ARP;

typedef struct TFrPvcInitState {
  char Port[5];
  uint16_t Dlci;
} TFrPvcInitState;

#pragma pack(pop)

/* Layout checks; plain C99 gets a typedef of an array whose size is
 * negative when a check fails. */
#include <stddef.h>
#if defined(__cplusplus)
#define OVRREC_ASSERT(cond, tag) static_assert(cond, #tag)
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define OVRREC_ASSERT(cond, tag) _Static_assert(cond, #tag)
#else
#define OVRREC_ASSERT(cond, tag) \
  typedef char ovrrec_check_##tag[(cond) ? 1 : -1]
#endif
#define OVRREC_CHECK(rec, size) OVRREC_ASSERT(sizeof(rec) == (size), size_##rec)
#define OVRREC_AT(rec, field, off) \
  OVRREC_ASSERT(offsetof(rec, field) == (off), offset_##rec##_##field)

OVRREC_CHECK(TExcessBurstControl, 11);
OVRREC_AT(TExcessBurstControl, Dlci, 5);
OVRREC_AT(TExcessBurstControl, ebs, 9);
OVRREC_CHECK(TIpRipControl, 9);
OVRREC_AT(TIpRipControl, Value, 7);
OVRREC_CHECK(TIpStaticRoute, 57);
OVRREC_AT(TIpStaticRoute, IpAddr, 7);
OVRREC_AT(TIpStaticRoute, NextHop, 39);
OVRREC_AT(TIpStaticRoute, Broadcast, 55);
OVRREC_CHECK(TIpBridgingControl, 9);
OVRREC_AT(TIpBridgingControl, Filter, 7);
OVRREC_CHECK(TIpxBridgingControl, 9);
OVRREC_CHECK(TFilterIpxSap, 9);
OVRREC_CHECK(TFilterIpxRip, 9);
OVRREC_CHECK(TBridgedLlc2Priority, 29);
OVRREC_AT(TBridgedLlc2Priority, Sap1, 13);
OVRREC_AT(TBridgedLlc2Priority, Mac2, 14);
OVRREC_AT(TBridgedLlc2Priority, Priority, 28);
OVRREC_CHECK(TFilterMacAddress, 13);
OVRREC_CHECK(TBpduControl, 9);
OVRREC_AT(TBpduControl, Transmit, 7);
OVRREC_CHECK(TLlc2Bridging, 9);
OVRREC_CHECK(TLlc2TarnManBridging, 9);
OVRREC_CHECK(TIpxNetworkNumber, 16);
OVRREC_AT(TIpxNetworkNumber, NwNumber, 7);
OVRREC_CHECK(TIpxStaticRoutes, 38);
OVRREC_AT(TIpxStaticRoutes, FRNwAddr, 25);
OVRREC_CHECK(TIpxStaticSaps, 102);
OVRREC_AT(TIpxStaticSaps, Server, 16);
OVRREC_AT(TIpxStaticSaps, Service, 65);
OVRREC_AT(TIpxStaticSaps, Hops, 97);
OVRREC_CHECK(TIpxSapsControl, 85);
OVRREC_AT(TIpxSapsControl, SapControl, 7);
OVRREC_AT(TIpxSapsControl, Server, 36);
OVRREC_CHECK(TIpSubnetMask, 48);
OVRREC_AT(TIpSubnetMask, SubnetMask, 32);
OVRREC_CHECK(TForwardMacAddress, 13);
OVRREC_CHECK(TIpX25ARP, 37);
OVRREC_AT(TIpX25ARP, IpAddr, 21);
OVRREC_CHECK(TFrPvcInitState, 7);
OVRREC_AT(TFrPvcInitState, Dlci, 5);

#undef OVRREC_CHECK
#undef OVRREC_AT
#undef OVRREC_ASSERT

#endif /* OVRREC_H */
