/*
 * This header defines the interface of ULVARL, the product's management
 * database; only its central directory is used. Valid C99 and C++.
 */
#ifndef ULVARL_H
#define ULVARL_H

#include "outside_api.h"

WIN_BEGIN_DECLS

/* The central database directory, ending in a backslash, into buf (at
 * least 80 bytes). Returns its length. */
OUTSIDE_API int ULVGETCENTRALDBDIR(char *buf);

WIN_END_DECLS

#endif /* ULVARL_H */
