/*
 * This header defines the staged map table globalmap: one row per
 * enabled NetView PU ("N"), one per ordinary PU ("A") and two per map
 * entry ("W", source then destination), each with the port and CU address
 * that the session occupies on the unit and a connection id shared by the
 * rows that belong together. PUTUNIT resets the table and adds the N rows,
 * PUTPU the A rows, PUTMAPENTRY the W rows; the writer turns rows 0 to
 * globalmapidx - 1 into CU lines and map remarks, the validator checks
 * them. The counters are members of the staging state (stage/staging.h).
 *
 * The table has kGlobalMapRows rows; the last (kMapSinkRow) is a sink:
 * once globalmapidx reaches it, every further row overwrites it and
 * mapoverflow is set, so the writer can refuse a cut table. maxglobalidx
 * still counts every session.
 *
 * CU addresses: port p (1 to 11) has its counter at portref[p - 1]; a row
 * on any other port number (0 from an empty mapped port, 12 and above)
 * takes its CU from the one spare counter sparecu. The LAN is port 9 here.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_STAGE_MAPTABLE_H
#define PELLAML_STAGE_MAPTABLE_H

#include <stddef.h>
#include <stdint.h>

#include "lib/state.h"
#include "stage/staging.h"

#pragma pack(push, 1)
/* One row of the map table. */
struct maptbl {
  uint8_t entryidx;           /* the row's own index */
  uint8_t mapport;            /* port of the session on the unit (LAN 9) */
  char connectid[5];          /* "%2.2X%2.2X" of mapport and puref */
  uint8_t puref;              /* CU address on mapport */
  char xid[9];                /* XID, "0" when none */
  char destname[15];          /* destination, "None" when none */
  uint8_t ssap;               /* source SAP */
  uint8_t rsap;               /* remote SAP */
  char mac[15];               /* remote MAC (the writer fills most rows) */
  uint8_t tpa, tgpa;          /* not filled by the library */
  int16_t autogen;            /* 1: bisync PU whose port's THT begins BSC */
  int16_t wanlanmap;          /* 1: a map-entry row */
  int16_t srcmap;             /* 1: source row, 0: destination row */
  char valtype[2];            /* "N", "A" or "W" */
  uint8_t valport;            /* N: 1 or 2; A: port; W: ordinal of its kind */
  uint8_t valcu;              /* A: the PU's CU; else 0 */
  char contype[2];            /* "A" answer, "O" originate, "" unset */
  char nau[9];                /* NAU of a map entry */
  char srcdlci[5];            /* source DLCI */
  char destdlci[5];           /* destination DLCI */
  char wanaddr[16];           /* X.25 DTE address */
  char slx[4];                /* SLX of a QLLC entry, else "No" */
  char calldir[4];            /* call direction of a QLLC entry, else "<--" */
  char prd[5], asd[5];        /* PRD, ASD */
  int16_t bad;                /* BAD flag */
  char tpr[8];                /* TPR */
  char altdestname[14];       /* alternate destination */
  char altmac[15];            /* its MAC */
  char dbuport[5];            /* dial-backup port name */
  char dbudestname[14];       /* dial-backup destination */
  char dbumac[15];            /* its MAC */
  char altdbudestname[14];    /* alternate dial-backup destination */
  char altdbumac[15];         /* its MAC */
  char DteName[14];           /* X.25 DTE destination name */
  int16_t qllcveltmap;        /* QLLC mapping of a VELT unit */
  int16_t destIsDte;          /* destname names an X.25 DTE */
  char ica[5];                /* ICA */
  char accessPortProtocol[9]; /* protocol of the PU's port (A rows) */
};
#pragma pack(pop)
static_assert(sizeof(maptbl) == kMapTblRowSize, "maptbl row size");

/* The sink row: the last of the table. */
constexpr uint16_t kMapSinkRow = kGlobalMapRows - 1;
/* CU addresses of NetView PU 1 and 2 mapped to the LAN. */
constexpr uint8_t kNetView1LanCu = 122;
constexpr uint8_t kNetView2LanCu = 123;

/* Row i of globalmap (i at most kMapSinkRow); null before load. */
maptbl *MapRow(uint16_t i);

/* PUTUNIT's reset: counters and overflow mark 0, row 0 cleared. */
void ResetMapTable();

/* Takes the next CU address on port (LAN 9): the port's counter, or the
 * spare counter for a port without one. The writer continues the same
 * counters for dial-backup and X.25 pass-through CUs. */
uint8_t TakeCuAddress(uint8_t port);

/* As TakeCuAddress, for a port named as in the records ("LAN" gives
 * lanNumber, "WAN1" 10, "WAN2" 11, digits their number): for the writer's
 * dial-backup and X.25 hunt-group ports. */
uint8_t TakeCuAddressOfPort(const char *portname, uint8_t lanNumber);

/* The N row of NetView PU k (1 or 2) of the unit being staged; sets the
 * connection id in the unit entry and in Staging().nv. */
void AddNetViewRow(int k, TKolvField &unit);

/* The A row of a PU put on port portid whose protocol and THT are given;
 * sets the CU's connectid (and, on a TBSC port, an empty mapport). */
void AddPuRow(uint8_t portid, const char *protocol, const char *tht,
              TCUField &cu);

/* Appends the two rows of each of count map entries (at most
 * PELLAM_MAX_MAPS); on BURO units it clears each entry's qllcveltmap. */
void AddMapEntryRows(uint8_t count, MapEntry *entries);

#endif /* PELLAML_STAGE_MAPTABLE_H */
