/*
 * This header defines the export mark shared by the product's outside
 * libraries (QVUTILL, NOSTRAL, MORVELL, ULVARL, FENNORL, GARRINL).
 */
#ifndef OUTSIDE_API_H
#define OUTSIDE_API_H

#include "win/wintypes.h"

#define OUTSIDE_API WINAPI_EXPORT

/* Compile-time check of a record's layout, in C99 as in C++. */
#ifdef __cplusplus
#define OUTSIDE_STATIC_ASSERT(cond, name) static_assert(cond, #name)
#else
#define OUTSIDE_STATIC_ASSERT(cond, name) \
  typedef char outside_assert_##name[(cond) ? 1 : -1]
#endif

#endif /* OUTSIDE_API_H */
