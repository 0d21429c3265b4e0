/*
 * This header defines the interface of QVUTILL, the product's utility
 * library: the product table and its predicates, the private-profile
 * wrappers, address checks, MAC bit-order conversion, configuration ids and
 * the product's directories. Valid C99 and C++.
 */
#ifndef QVUTILL_H
#define QVUTILL_H

#include <stddef.h>
#include <stdint.h>

#include "outside_api.h"

WIN_BEGIN_DECLS

#pragma pack(push, 1)
/* One row of the product table. */
typedef struct qvTProdInfo {
  int16_t ProdType;
  uint32_t ProdMask;
  const char *ProdDesc;
  uint16_t Platform;
  int16_t ProdFamily;
  int16_t ProdEd;
  uint8_t TermHost;
  uint8_t CPU;
  uint8_t ProdRelease;
  uint8_t FeatureSet;
  char ReleaseDir[10];
} qvTProdInfo;
#pragma pack(pop)

OUTSIDE_STATIC_ASSERT(sizeof(qvTProdInfo) == 26 + sizeof(const char *),
                      qvTProdInfo_size);
OUTSIDE_STATIC_ASSERT(offsetof(qvTProdInfo, ProdType) == 0,
                      qvTProdInfo_ProdType);
OUTSIDE_STATIC_ASSERT(offsetof(qvTProdInfo, ProdMask) == 2,
                      qvTProdInfo_ProdMask);
OUTSIDE_STATIC_ASSERT(offsetof(qvTProdInfo, ProdDesc) == 6,
                      qvTProdInfo_ProdDesc);
OUTSIDE_STATIC_ASSERT(offsetof(qvTProdInfo, Platform) ==
                          6 + sizeof(const char *),
                      qvTProdInfo_Platform);
OUTSIDE_STATIC_ASSERT(offsetof(qvTProdInfo, ProdFamily) ==
                          8 + sizeof(const char *),
                      qvTProdInfo_ProdFamily);
OUTSIDE_STATIC_ASSERT(offsetof(qvTProdInfo, ProdEd) ==
                          10 + sizeof(const char *),
                      qvTProdInfo_ProdEd);
OUTSIDE_STATIC_ASSERT(offsetof(qvTProdInfo, TermHost) ==
                          12 + sizeof(const char *),
                      qvTProdInfo_TermHost);
OUTSIDE_STATIC_ASSERT(offsetof(qvTProdInfo, CPU) == 13 + sizeof(const char *),
                      qvTProdInfo_CPU);
OUTSIDE_STATIC_ASSERT(offsetof(qvTProdInfo, ProdRelease) ==
                          14 + sizeof(const char *),
                      qvTProdInfo_ProdRelease);
OUTSIDE_STATIC_ASSERT(offsetof(qvTProdInfo, FeatureSet) ==
                          15 + sizeof(const char *),
                      qvTProdInfo_FeatureSet);
OUTSIDE_STATIC_ASSERT(offsetof(qvTProdInfo, ReleaseDir) ==
                          16 + sizeof(const char *),
                      qvTProdInfo_ReleaseDir);

/* Product predicates: nonzero when the type's row says so; 0 for a type
 * that is not in the table. */
OUTSIDE_API int QVISVELT(int16_t prodType);
OUTSIDE_API int QVISVELT2R1(int16_t prodType);
OUTSIDE_API int QVISTESK(int16_t prodType);
OUTSIDE_API int QVISTESK4(int16_t prodType);
OUTSIDE_API int QVISBURO(int16_t prodType);
OUTSIDE_API int QVISTERMUNIT(int16_t prodType);
OUTSIDE_API int QVHASCOM2(int16_t prodType);
OUTSIDE_API int QVISR1(int16_t prodType);
OUTSIDE_API int QVISR2(int16_t prodType);
OUTSIDE_API int QVISR3(int16_t prodType);
OUTSIDE_API int QVISR4(int16_t prodType);
OUTSIDE_API int QVISR5(int16_t prodType);
OUTSIDE_API int QVISR6(int16_t prodType);
OUTSIDE_API int QVCPU(int16_t prodType);
OUTSIDE_API int IS2MEGUNIT(int16_t prodType);

/* Points *info at the type's row and returns nonzero; for an unknown type
 * points it at an all-zero row (ProdDesc NULL) and returns 0. The rows are
 * the library's; do not change them. */
OUTSIDE_API int QVGETPRODINFO(int16_t prodType, qvTProdInfo **info);
/* Delivers row *cursor and advances it; returns 0 past the last row. */
OUTSIDE_API int QVENUMPRODUCTTABLE(int16_t *cursor, qvTProdInfo **info);
/* Code versions installed for the type: subfolders of its release
 * directory holding an image.ini. */
OUTSIDE_API int16_t QVGETCODEVERCNT(int16_t prodType);
OUTSIDE_API uint32_t PRODTYPE2PRODMASK(int16_t prodType);
/* The release directory of the row with this mask, ending in a backslash,
 * into buf (at least 80 bytes); returns its length, or 0 and "" . */
OUTSIDE_API int GETPRODUCTRELEASEPATH(uint32_t prodMask, char *buf);

/* Integer from KOLVMAN.INI in the Windows directory. The product
 * directory is [QVUtilL] TarnManDir there (default "C:\TARNMAN\"); the
 * log directory is its LOGS\, the release directory its RELEASE\. */
OUTSIDE_API int QVGETPROFILEINT(const char *section, const char *key, int def);
OUTSIDE_API int QVGETPRIVATEPROFILEINT(const char *section, const char *key,
                                       int def, const char *file);
OUTSIDE_API int QVGETPRIVATEPROFILESTRING(const char *section, const char *key,
                                          const char *def, char *ret, int size,
                                          const char *file);
OUTSIDE_API int QVWRITEPRIVATEPROFILESTRING(const char *section,
                                            const char *key, const char *value,
                                            const char *file);

/* Four decimal octets 0 to 255 of 1 to 3 digits, separated by dots; a
 * leading zero is decimal ("010" is ten). No blanks. */
OUTSIDE_API int VALIDIPADDR(const char *text);
/* 1 to 15 decimal digits. */
OUTSIDE_API int VALIDDTEADDR(const char *text);
/* One or more hexadecimal digits and nothing else ("" gives 0). */
OUTSIDE_API int ISHEXSTRING(const char *text);
/* LAN format: 0 token ring, 1 ethernet. A MAC address is 12 hexadecimal
 * digits without separators, shown in the format's bit order. It is
 * locally administered when its universal/local bit is set: bit 0x02 of the
 * first byte in ethernet order, 0x40 of the first byte in token-ring order;
 * otherwise it is burned in. An unknown format or a text that is not a MAC
 * address gives 0 from all three. */
OUTSIDE_API int VALIDMACADDR(int lanFormat, const char *text);
OUTSIDE_API int LOCALMACADDR(int lanFormat, const char *text);
OUTSIDE_API int BURNEDINMACADDR(int lanFormat, const char *text);
/* Writes the MAC in the target format's bit order (each byte's bits
 * reversed between the formats) into out (13 bytes), in upper case; out may
 * be mac. 0, out untouched, when the formats or the MAC are not valid. */
OUTSIDE_API int QVCVTMACFMT(int srcFormat, const char *mac, int dstFormat,
                            char *out);
/* Pads text in place with leading zeros to width characters. */
OUTSIDE_API void ZEROFILLLEFT(char *text, int width);
/* Replaces the 8-character configuration id (9 bytes) by a new one of 8
 * random upper-case hexadecimal digits, never equal to the old one (in any
 * case). */
OUTSIDE_API void QVGENCID(char *cid);
/* The log directory, ending in a backslash, into buf (at least 80 bytes). */
OUTSIDE_API int GETLOGFILEDIR(char *buf);

WIN_END_DECLS

#endif /* QVUTILL_H */
