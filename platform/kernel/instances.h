/*
 * This header defines what the dialog layer asks of the started programs
 * (WinExec): the descriptors that wake its loop when one ends, and the
 * hooks through which it lends the terminal while they run. Exported from
 * the platform library for the dialog layer only; not part of the
 * product's interface.
 */
#ifndef KOLV_KERNEL_INSTANCES_H
#define KOLV_KERNEL_INSTANCES_H

#include <stddef.h>

#include "win/wintypes.h"

/* lend: hand the terminal to a program about to start; takeBack: every
 * started program has ended. Either may be NULL. */
struct KolvExecHooks {
  void (*lend)(void);
  void (*takeBack)(void);
};

WIN_EXTERN_C WINAPI_EXPORT void KolvSetExecHooks(const KolvExecHooks *hooks);

/* Reaps the started programs that have ended (taking the terminal back
 * when none runs), then stores the wake descriptors of those still running
 * in fds[max]; returns how many there are (also beyond max). */
WIN_EXTERN_C WINAPI_EXPORT size_t KolvRunningInstanceFds(int *fds, size_t max);

/* How many started programs have been found ended so far (a waiter that
 * saw the number change knows an end it may have missed). */
WIN_EXTERN_C WINAPI_EXPORT unsigned long KolvInstanceEndCount(void);

/* GetModuleFileName of a started instance (module.cpp asks here). */
int KolvInstanceFileName(HINSTANCE module, char *buf, int size);

#endif /* KOLV_KERNEL_INSTANCES_H */
