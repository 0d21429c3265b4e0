/*
 * This header defines the library's global state, one set per process:
 * the work buffers that LIBMAIN allocates when the library is loaded and
 * WEP frees when it is unloaded, and the values one reader leaves for the
 * next (the product type of the unit last read or staged, the unit's SLT
 * flag and BCT text, the raw port list of an older-kind file).
 *
 * Lifecycle:
 *   unloaded --LIBMAIN/LibInitialize--> loaded --WEP/__WEP/LibTerminate--> unloaded
 * The shared object runs LIBMAIN from its constructor and WEP from its
 * destructor; the internal library used by the tests does the same, so a
 * test program has the state from start to exit.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_LIB_STATE_H
#define PELLAML_LIB_STATE_H

#include <stddef.h>
#include <stdint.h>

#include "PELLAMREC.h"

/* One row of the staged map table; defined with the map table. */
struct maptbl;
/* One row of the IP-to-X.25 address override table; defined with the
 * override records (as struct TIpX25ARP). */
struct TIpX25ARP;

/* Sizes of the load-time buffers. */
constexpr size_t kMapTblRowSize = 250;
constexpr size_t kGlobalMapRows = 243;
constexpr size_t kDiagBufSize = 1024;
constexpr size_t kDbgBufSize = 1024;
constexpr size_t kOutBufSize = 512;
constexpr size_t kX25PassSlots = PELLAM_MAX_X25PASS;
constexpr size_t kIpX25ARPRowSize = 37;
constexpr size_t kIpX25ARPInitialRows = 16;

/* Load-time buffers (null while the library is not loaded). */
extern maptbl *globalmap; /* kGlobalMapRows rows of kMapTblRowSize bytes */
extern char *diagbuf;     /* kDiagBufSize: validation message being composed */
extern char *dbgbuf;      /* kDbgBufSize: checksum warning and trace texts */
extern char *outbuf;      /* kOutBufSize: writer line buffer */
extern char *outbuf2;     /* kOutBufSize: writer second line buffer */
extern tunit *kolvval;    /* the unit that GETCID reads */
extern TX25PassEntry
    *X25PassArray;       /* kX25PassSlots staged X.25 pass-through entries */
extern int X25PassCount; /* how many of them are staged */
/* IpX25ARP override table; starts with kIpX25ARPInitialRows rows. Heap
 * block from malloc/calloc: a put that replaces it frees the old one. */
extern TIpX25ARP *pIpX25ARP;
extern int16_t countIpX25ARP; /* rows of it in use */

/* ---- Raw port list ----------------------------------------------------
 * The ports of the last older-kind file that GETUNIT read, in the order
 * of their first port line, in the older numbering (LAN 9). A row with
 * portid 0 is free; the used rows come first. */
constexpr size_t kRawPorts = 12;

struct porttype {
  uint8_t portid;   /* 0 marks a free row */
  char protocol[8]; /* TYP of the port line */
  char portname[5]; /* "LAN", "WAN1"/"WAN2", or the port as written */
  char ipaddr[16];  /* IPA of the port line */
};

/*
 * The unit context: what the unit reader leaves for the readers that
 * follow. GETUNIT writes it when a read succeeds (a failed read leaves it
 * whole as the last good read set it); the port, PU, map and X.25 readers
 * only read it. The staging sets ptype too. The raw port list is rebuilt
 * only by a read of an older-kind file; a current-kind read leaves the
 * last one in place (no current-kind reader consults it).
 *   load: all zero --GETUNIT ok--> the unit read --GETUNIT ok--> the next
 *                        |                            |
 *                        +--GETUNIT fails-------------+--> unchanged
 */
struct UnitContext {
  int16_t ptype; /* product type of the unit last read or staged */
  int16_t tslt;  /* the unit's SLT flag */
  char tbct[3];  /* the unit's BCT text */
  porttype rawporttbl[kRawPorts]; /* ports of the last older-kind file */
};
extern UnitContext unitContext;
/* The context's values by the names the readers know them by. */
extern int16_t &ptype;
extern int16_t &tslt;
extern char (&tbct)[3];
extern porttype (&rawporttbl)[kRawPorts];

/* Checksum sum shared by the checksum test, the writer and the remark editor. */
extern int32_t sumsval;

/* Allocates the load-time buffers (releasing any held first). Returns
 * false, with every buffer null, when memory runs out. */
bool LibInitialize();
/* Frees the load-time buffers; harmless when none are held. */
void LibTerminate();
/* Whether the load-time buffers are held. */
bool LibReady();

int __WEP(int exitType);

#endif /* PELLAML_LIB_STATE_H */
