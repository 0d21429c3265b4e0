/*
 * This header defines the interface of FENNORL, the product's
 * network-manager utilities: client registration and change notices.
 * Valid C99 and C++.
 */
#ifndef FENNORL_H
#define FENNORL_H

#include "outside_api.h"

WIN_BEGIN_DECLS

OUTSIDE_API int NMUNITCFGSAVED(int zero, const char *unitName,
                               const char *newCid);
OUTSIDE_API int NMCLIENTREGISTER(HWND window, int clientKind, int zero1,
                                 int zero2);
OUTSIDE_API int NMCLIENTEND(int clientKind, int zero1, int zero2);

WIN_END_DECLS

#endif /* FENNORL_H */
