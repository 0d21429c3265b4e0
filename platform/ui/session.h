/*
 * This header defines the event loop of the dialog layer, which serves
 * keys, clicks and resizes, window messages of other programs and timers
 * to the running dialogs (state in layer.h).
 *
 * One round of the loop (Step): posted messages first, then one input
 * event, then due timers, then a wait on the terminal and the message
 * sockets until the next timer is due. When the terminal's input is gone,
 * the round that would wait sends the top-level window its close request
 * once, then answers message boxes with their default buttons, then ends
 * the program (terminal restored). Headless, an empty input queue calls
 * the test's hook, then fires timers at once (virtual time), then gives up
 * (every running dialog ends with -1).
 */
#ifndef KOLV_UI_SESSION_H
#define KOLV_UI_SESSION_H

#include "layer.h"

namespace ui {

/* Runs a dialog's modal loop; see Dialog::RunModal. */
int RunLoop(DialogImpl *d);
/* Ends d and every dialog above it on the stack (those with IDCANCEL). */
void EndFrom(DialogImpl *d, int result);
/* One round of the loop; false when a headless loop gave up. */
bool Step();

}  // namespace ui

#endif /* KOLV_UI_SESSION_H */
