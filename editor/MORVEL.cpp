/*
 * This file contains the start of the destination list editor MORVEL: one
 * instance per workstation (a second start brings the running editor
 * forward and ends), then the main window on the terminal.
 */
#include "DDEST.h"
#include "win/uihost.h"
#include "win/winmsg.h"

int main() {
  if (HWND running = FindWindow(nullptr, morvel::kEditorTitle)) {
    SendMessage(running, morvel::WM_DEST_ACTIVATE, 0, 0);
    return 0;
  }
  if (!ui::StartTerminal()) return 1;  // the layer has said why
  {
    morvel::DDest window;
    window.RunModal();
  }
  ui::StopLayer();
  return 0;
}
