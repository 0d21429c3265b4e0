// Sends a registered message to a running program's window by its title,
// as the product's other programs send "wm_CloseNow" to the editor.
// Usage: morvel_closenow <title> [<message name>]; exit 1 when no window.
#include <cstdio>

#include "win/winmsg.h"

int main(int argc, char **argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s <title> [<message name>]\n", argv[0]);
    return 2;
  }
  const char *name = argc > 2 ? argv[2] : "wm_CloseNow";
  HWND window = FindWindow(nullptr, argv[1]);
  if (!window) return 1;
  return PostMessage(window, RegisterWindowMessage(name), 0, 0) ? 0 : 1;
}
