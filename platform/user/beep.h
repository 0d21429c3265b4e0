/*
 * This header defines how the dialog layer gives MessageBeep its bell.
 * Exported from the platform library for the dialog layer only; not part
 * of the product's interface.
 */
#ifndef KOLV_USER_BEEP_H
#define KOLV_USER_BEEP_H

#include "win/wintypes.h"

/* Sets what MessageBeep calls; NULL makes it silent again. */
WIN_EXTERN_C WINAPI_EXPORT void KolvSetBeepHandler(void (*beep)(UINT type));

#endif /* KOLV_USER_BEEP_H */
