/*
 * This header defines the bootstrap's answer to "wm_CloseNow", the close
 * request that programs outside this system send:
 *
 *   request (any wParam but the marker)
 *     -> CloseModalChildren (every dialog open above the window is closed)
 *     -> "wm_CloseNow" with kCloseNowSelfMarker posted to the window itself
 *   marked request -> the window closes, or, while the window's work is
 *     under way (the wait for the main installer, a box), the request is
 *     kept and the window closes when that work has ended.
 */
#ifndef INSTALL_CLOSENOW_H
#define INSTALL_CLOSENOW_H

#include "win/dialog.h"
#include "win/wintypes.h"

namespace bootstrap {

/* The registered message's name, as outside senders register it. */
constexpr const char *kCloseNowName = "wm_CloseNow";
/* The wParam of a request the bootstrap posted to itself; outside senders
 * post 0. */
constexpr WPARAM kCloseNowSelfMarker = 0xB007;

/* Registers "wm_CloseNow"; its number, kept for the program. */
UINT RegisterCloseNow();
UINT CloseNowMessage();

/* Closes every dialog running above window, innermost first. */
void CloseModalChildren(ui::Dialog &window);

/* What OnCloseNow did with a request. */
enum class CloseNow { kPosted, kClose };
/* The close-now response of window: a marked request gives kClose (the
 * caller closes or keeps it); any other closes the dialogs above the
 * window and posts the marked request. */
CloseNow OnCloseNow(ui::Dialog &window, WPARAM wParam);

}  // namespace bootstrap

#endif /* INSTALL_CLOSENOW_H */
