/*
 * This header defines the reader of the older kind of unit configuration
 * file (the kind that begins "ProductType"), which GETUNIT hands such a
 * file to, with the raw port list and the connection-id list that the
 * port, PU, map and X.25 pass-through readers of that kind consult.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_READ_UNIT_OLDER_H
#define PELLAML_READ_UNIT_OLDER_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "PELLAMREC.h"
#include "lib/state.h"

/* The readers of the older kind work on the file's text read once into
 * memory (text/unitlines.h): its several passes cost no further reads. */
class UnitText;

/* Reads an older-kind file into *inkolvptr, which holds the unit
 * defaults. Rebuilds the raw port list. Returns 1. */
int GetUnitConText(const UnitText &text, tunit *inkolvptr);

/* Fills the NetView PU fields of *unit from the CU lines whose CID is one
 * of the two NetView ids (an empty id is skipped). */
void GetNVParam(const char *nvid1, const char *nvid2, const UnitText &text,
                tunit *unit);

/* ---- Raw port list ----------------------------------------------------
 * rawporttbl and its row type porttype are part of the unit context
 * (lib/state.h): GETUNIT of an older-kind file rebuilds it, the older
 * kind's port, PU, map and X.25 readers read it through the lookups. */

/* Rebuilds rawporttbl from the file's port lines; platform is the
 * product's Platform (11: ports 5 and 6 are WAN1 and WAN2). Further ports
 * than kRawPorts are ignored. */
void GetPortInfo(const UnitText &text, uint16_t platform);

/* The protocol (name) of the row of raw port number port: 1 and the text,
 * or 0 and "" when no row has it. Port 0 is no port. */
int getRawPortProtocol(uint8_t port, char *out, size_t outSize);
int getRawPortPortname(uint8_t port, char *out, size_t outSize);

template <size_t N>
inline int getRawPortProtocol(uint8_t port, char (&out)[N]) {
  return getRawPortProtocol(port, out, N);
}
template <size_t N>
inline int getRawPortPortname(uint8_t port, char (&out)[N]) {
  return getRawPortPortname(port, out, N);
}

/* ---- Connection ids ---------------------------------------------------
 * The connection ids (CID values) of an older-kind file with what their
 * lines hold, as a singly linked list owned by the caller. */
enum CidKind : int16_t {
  kCidUnknown = 0,
  kCidPU = 1,      /* a PU's own CU */
  kCidMap = 2,     /* a map entry between two CUs */
  kCidQllc = 3,    /* a QLLC map entry */
  kCidX25Pass = 4, /* an X.25 pass-through entry */
  kCidNetView = 5, /* a NetView PU */
};

struct Cidinfo {
  char cid[5];
  int16_t cidtype; /* a CidKind */
  Cidinfo *link;   /* next node, null at the end */
  int16_t cucount, fcucount, lcucount, xcucount;
  int16_t sracount, xidcount, rmacount;
  char cu[3], fcu[3], dbufcu[3], lcu[3], xcu[3];
  uint8_t cuportnum, fcuportnum, dbufcuportnum, lcuportnum, xcuportnum;
};

/* Builds the list from the file's text; null when the file has no
 * connection id (or memory ran out before the first node). The raw port
 * list classifies. */
Cidinfo *GetCIDInfo(const UnitText &text);
/* sort 0: the number of ids of kinds 2 and 3; sort 1: of kind 4; any
 * other sort 0. Builds and frees its own list. */
int GetCIDCount(const UnitText &text, int sort);
/* As the two above, from an open stream where it stands (callers pass it
 * at its start); the stream is rewound afterwards. */
Cidinfo *GetCIDInfo(FILE *fh);
int GetCIDCount(FILE *fh, int sort);
/* Frees every node and sets *head to null. */
void DeleteCIDInfo(Cidinfo **head);

#endif /* PELLAML_READ_UNIT_OLDER_H */
