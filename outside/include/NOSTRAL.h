/*
 * This header defines the interface of NOSTRAL, the product's
 * configuration database: one node entry per unit, found by name.
 * Valid C99 and C++.
 */
#ifndef NOSTRAL_H
#define NOSTRAL_H

#include <stddef.h>
#include <stdint.h>

#include "outside_api.h"

WIN_BEGIN_DECLS

#pragma pack(push, 1)
/* Lookup key; KeyType 0 looks a node up by Name (read up to the union's
 * end, so a longer name never matches), 1 by NetAddr (trunk type and
 * address). */
typedef struct TNostraKey {
  uint8_t KeyType;
  union {
    char Name[9];
    struct {
      uint8_t TrunkType;
      char Address[16];
    } NetAddr;
  } u;
} TNostraKey;

/* One node entry. */
typedef struct TCfgEntry {
  int16_t ProductType;
  uint8_t ProdRelease;
  char Name[9];
  char NetAddr[16];
  uint8_t TrunkType;
  uint8_t NetwProtocol;
  int16_t AllowAsDest;
  int16_t HasDestAddr;
  char BurnedInIMA[13];
  char IMA[10][13];
  char LANAddr[13];
  char LANBIA[13];
  uint8_t LANType;
  char DTEAddrs[12][16];
  char Description[256];
  char Location[41];
  char Contact[41];
  char ConfigId[9];
  char CodeVer[12];
  char PatchId[5];
  int32_t Protocols;
  int16_t AnswerPUs;
  int16_t OriginatePUs;
} TCfgEntry;
#pragma pack(pop)

OUTSIDE_STATIC_ASSERT(sizeof(TNostraKey) == 18, TNostraKey_size);
OUTSIDE_STATIC_ASSERT(offsetof(TNostraKey, u.Name) == 1, TNostraKey_Name);
OUTSIDE_STATIC_ASSERT(offsetof(TNostraKey, u.NetAddr.Address) == 2,
                      TNostraKey_Address);
OUTSIDE_STATIC_ASSERT(sizeof(TCfgEntry) == 768, TCfgEntry_size);
OUTSIDE_STATIC_ASSERT(offsetof(TCfgEntry, ProductType) == 0,
                      TCfgEntry_ProductType);
OUTSIDE_STATIC_ASSERT(offsetof(TCfgEntry, ProdRelease) == 2,
                      TCfgEntry_ProdRelease);
OUTSIDE_STATIC_ASSERT(offsetof(TCfgEntry, Name) == 3, TCfgEntry_Name);
OUTSIDE_STATIC_ASSERT(offsetof(TCfgEntry, NetAddr) == 12, TCfgEntry_NetAddr);
OUTSIDE_STATIC_ASSERT(offsetof(TCfgEntry, TrunkType) == 28,
                      TCfgEntry_TrunkType);
OUTSIDE_STATIC_ASSERT(offsetof(TCfgEntry, NetwProtocol) == 29,
                      TCfgEntry_NetwProtocol);
OUTSIDE_STATIC_ASSERT(offsetof(TCfgEntry, AllowAsDest) == 30,
                      TCfgEntry_AllowAsDest);
OUTSIDE_STATIC_ASSERT(offsetof(TCfgEntry, HasDestAddr) == 32,
                      TCfgEntry_HasDestAddr);
OUTSIDE_STATIC_ASSERT(offsetof(TCfgEntry, BurnedInIMA) == 34,
                      TCfgEntry_BurnedInIMA);
OUTSIDE_STATIC_ASSERT(offsetof(TCfgEntry, IMA) == 47, TCfgEntry_IMA);
OUTSIDE_STATIC_ASSERT(offsetof(TCfgEntry, LANAddr) == 177, TCfgEntry_LANAddr);
OUTSIDE_STATIC_ASSERT(offsetof(TCfgEntry, LANBIA) == 190, TCfgEntry_LANBIA);
OUTSIDE_STATIC_ASSERT(offsetof(TCfgEntry, LANType) == 203, TCfgEntry_LANType);
OUTSIDE_STATIC_ASSERT(offsetof(TCfgEntry, DTEAddrs) == 204, TCfgEntry_DTEAddrs);
OUTSIDE_STATIC_ASSERT(offsetof(TCfgEntry, Description) == 396,
                      TCfgEntry_Description);
OUTSIDE_STATIC_ASSERT(offsetof(TCfgEntry, Location) == 652, TCfgEntry_Location);
OUTSIDE_STATIC_ASSERT(offsetof(TCfgEntry, Contact) == 693, TCfgEntry_Contact);
OUTSIDE_STATIC_ASSERT(offsetof(TCfgEntry, ConfigId) == 734, TCfgEntry_ConfigId);
OUTSIDE_STATIC_ASSERT(offsetof(TCfgEntry, CodeVer) == 743, TCfgEntry_CodeVer);
OUTSIDE_STATIC_ASSERT(offsetof(TCfgEntry, PatchId) == 755, TCfgEntry_PatchId);
OUTSIDE_STATIC_ASSERT(offsetof(TCfgEntry, Protocols) == 760,
                      TCfgEntry_Protocols);
OUTSIDE_STATIC_ASSERT(offsetof(TCfgEntry, AnswerPUs) == 764,
                      TCfgEntry_AnswerPUs);
OUTSIDE_STATIC_ASSERT(offsetof(TCfgEntry, OriginatePUs) == 766,
                      TCfgEntry_OriginatePUs);

OUTSIDE_API void INITNOSTRA(void);
/* Nonzero when a node of the key's name exists (names compare ignoring
 * case); the entry is then filled. */
OUTSIDE_API int GETENTRY(TNostraKey *key, TCfgEntry *entry);
/* Stores the entry under the key, adding it when new; an existing entry
 * keeps the spelling of its name. Returns nonzero on success. */
OUTSIDE_API int MODIFYENTRY(TNostraKey *key, TCfgEntry *entry);
OUTSIDE_API int16_t GETNUMENTRIES(void);
/* Fills count entries into entries (which holds count), in name order;
 * slots beyond the stored entries are zeroed. Returns the number filled. */
OUTSIDE_API int DBGETENTRIES(int16_t count, TCfgEntry *entries);
/* The entries directory, ending in a backslash, into buf[size]. */
OUTSIDE_API int GETENTRIESDIR(char *buf, int size);

WIN_END_DECLS

#endif /* NOSTRAL_H */
