/*
 * This header defines the lending of the layer's terminal to a program it
 * starts: while lent, the layer neither draws nor reads keys, and the
 * terminal is in the shell's mode for the program; taken back, it is
 * redrawn.
 */
#ifndef KOLV_UI_UNIX_TERM_LEND_H
#define KOLV_UI_UNIX_TERM_LEND_H

namespace ui {

/* Both do nothing when the layer does not run on a terminal (or, for
 * TakeBackTerminal, when the terminal is not lent). */
void LendTerminal();
void TakeBackTerminal();

/* Whether the terminal is lent now. */
bool TerminalLent();

}  // namespace ui

#endif /* KOLV_UI_UNIX_TERM_LEND_H */
