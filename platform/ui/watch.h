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
 * ended are reaped first, so a descriptor never stays readable). */
std::vector<int> WatchFds();

}  // namespace ui

#endif /* KOLV_UI_WATCH_H */
