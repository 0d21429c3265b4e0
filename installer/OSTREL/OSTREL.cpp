/*
 * This file contains the start of the main installer OSTREL: the source
 * directory from the command line, then the main form on the terminal.
 */
#include "FLOW.h"
#include "win/uihost.h"

int main(int argc, char **argv) {
  ostrel::Setup setup;
  if (!ui::StartTerminal()) return 1;  // the layer has said why
  {
    ostrel::TInstallation form(setup, argc > 1 ? argv[1] : nullptr);
    form.RunModal();
  }
  ui::StopLayer();
  return 0;
}
