/*
 * This header defines what the message loop waits on besides the terminal
 * and the message sockets: the descriptors that turn readable when a
 * program started with WinExec ends.
 */
#ifndef KOLV_UI_WATCH_H
#define KOLV_UI_WATCH_H

#include <vector>

namespace ui {

/* Wake descriptors of the started programs still running (those that have
 * ended are reaped first, so a descriptor never stays readable). endedNow
 * is set when this collection reaped a program: its descriptor is no
 * longer in the list, so the wait must not block on the others. */
std::vector<int> WatchFds(bool &endedNow);

}  // namespace ui

#endif /* KOLV_UI_WATCH_H */
