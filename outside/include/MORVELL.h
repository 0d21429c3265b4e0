/*
 * This header defines the interface of MORVELL, the product's host
 * destination list store, shared by several programs. Each process works
 * on a copy of the list; while the copy holds no unsaved changes, a read
 * from the start (DESTCOUNT, DESTGETENTRY, DESTENUMENTRIES at cursor 0)
 * takes up what another process saved. DESTSAVEENTRIES makes the changes
 * permanent in one transaction. Valid C99 and C++.
 */
#ifndef MORVELL_H
#define MORVELL_H

#include <stddef.h>
#include <stdint.h>

#include "outside_api.h"

WIN_BEGIN_DECLS

#pragma pack(push, 1)
/* One host destination. LANType: 0 token ring or BAN, 1 ethernet,
 * 2 X.25 DTE, 6 frame relay or BNN. */
typedef struct THostDestRec {
  char DestinationName[14];
  uint8_t LANType;
  char MACAddress[16];
  uint8_t SAP;
} THostDestRec;
#pragma pack(pop)

OUTSIDE_STATIC_ASSERT(sizeof(THostDestRec) == 32, THostDestRec_size);
OUTSIDE_STATIC_ASSERT(offsetof(THostDestRec, LANType) == 14,
                      THostDestRec_LANType);
OUTSIDE_STATIC_ASSERT(offsetof(THostDestRec, MACAddress) == 15,
                      THostDestRec_MACAddress);
OUTSIDE_STATIC_ASSERT(offsetof(THostDestRec, SAP) == 31, THostDestRec_SAP);

/* Most destinations the list holds (DESTCOUNT is 8-bit). */
#define MORVELL_MAX_DESTS 255

OUTSIDE_API uint8_t DESTCOUNT(void);
/* Fills *rec with destination *cursor and advances the cursor; 0 at the end. */
OUTSIDE_API int DESTENUMENTRIES(int16_t *cursor, THostDestRec *rec);
/* Nonzero when a destination of that name exists; *rec is then filled. The
 * name is matched exactly first, then ignoring case; the first match in list
 * order wins. */
OUTSIDE_API int DESTGETENTRY(const char *name, THostDestRec *rec);
/* Adds the destination; 0 when the list is full. */
OUTSIDE_API int DESTADDENTRY(THostDestRec rec);
OUTSIDE_API int DESTDELETEALLENTRIES(void);
/* Makes the copy's changes permanent, whole or not at all; 0 on failure.
 * After DESTDELETEALLENTRIES the stored list is replaced by the copy;
 * after additions only, they are appended to the stored list as it now
 * stands (refused when it has no room for them all). Without changes
 * nothing is written; the result is 0 when the store could not be read,
 * or only in part (more than 255 stored). */
OUTSIDE_API int DESTSAVEENTRIES(void);

WIN_END_DECLS

#endif /* MORVELL_H */
