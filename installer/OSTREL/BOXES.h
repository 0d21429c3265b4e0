/*
 * This header defines the installer's message boxes by kind: each kind has
 * its caption and icon, so every step shows a warning, an information, an
 * error or a confirmation the same way.
 */
#ifndef OSTREL_BOXES_H
#define OSTREL_BOXES_H

#include <string>

#include "win/msgbox.h"

namespace ostrel {

enum class BoxKind { Warning, Information, Error, Confirmation };

/* Shows text with the kind's caption and icon and the buttons (MB_OK,
 * MB_YESNO, MB_ABORTRETRYIGNORE ...); returns the button pressed. */
int ShowBox(BoxKind kind, const std::string &text, unsigned buttons = MB_OK);

/* The caption a kind of box carries ("Warning" ...). */
const char *BoxCaption(BoxKind kind);

}  // namespace ostrel

#endif /* OSTREL_BOXES_H */
