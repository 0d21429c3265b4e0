/*
 * This header defines the export mark shared by the product's outside
 * libraries (QVUTILL, NOSTRAL, MORVELL, ULVARL, FENNORL, GARRINL).
 */
#ifndef OUTSIDE_API_H
#define OUTSIDE_API_H

#include "win/wintypes.h"

#define OUTSIDE_API WINAPI_EXPORT

#endif /* OUTSIDE_API_H */
