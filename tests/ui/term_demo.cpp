// A small program on the terminal dialog layer for the end-to-end test: a
// main window with a menu and a list; Alt+X asks Yes/No and ends, Alt+Q
// ends through exit(3) from inside the loop, a double click shows the line,
// and the system close (Alt+F4, Ctrl+C) asks "Close the demo?".
#include <cstdio>
#include <cstdlib>
#include <string>

#include "win/dialog.h"
#include "win/msgbox.h"
#include "win/uihost.h"

namespace {

using namespace ui;

enum { ID_LIST = 100, CMD_EXIT = 804, CMD_QUIT = 805 };
const ControlDef kControls[] = {
    {101, Ctl::Static3D, "Name                Value", 5, 15, 311, 10},
    {ID_LIST, Ctl::ListBox, "", 4, 28, 313, 112, S_VSCROLL},
};
const MenuDef kMenu[] = {
    {Menu::Popup, 0, "&File"},
    {Menu::Item, CMD_QUIT, "&Quit now", "Leave through exit()"},
    {Menu::Separator, 0, nullptr},
    {Menu::Item, CMD_EXIT, "E&xit\tAlt+X", "Exit the demo"},
};
const AccelDef kAccels[] = {{AltKey('X'), CMD_EXIT}, {AltKey('Q'), CMD_QUIT}};
const DialogDef kDef{"Terminal Demo", 320,   170, kControls, DS_MAIN,
                     "TermDemo",      kMenu, {},  kAccels,   true};

class Demo : public Dialog {
 public:
  Demo() : Dialog(kDef) {}
  void OnInit() override {
    for (int i = 0; i < 30; ++i)
      ListAdd(ID_LIST, ("row " + std::to_string(i)).c_str());
  }
  bool CanClose() override {
    return MessageBox(Hwnd(), "Close the demo?", "Terminal Demo",
                      MB_YESNO | MB_ICONQUESTION) == IDYES;
  }
  void OnCommand(int id, int notify) override {
    if (id == CMD_EXIT && MessageBox(Hwnd(), "Leave the demo?", "Terminal Demo",
                                     MB_YESNO | MB_ICONQUESTION) == IDYES)
      EndDialog(0);
    if (id == CMD_QUIT) exit(3);
    if (id == ID_LIST && notify == LBN_DBLCLK)
      MessageBox(Hwnd(), ListText(ID_LIST, ListSel(ID_LIST)).c_str(), "Picked",
                 MB_OK);
  }
};

}  // namespace

int main() {
  if (!StartTerminal()) return 2;
  Demo d;
  int rc = d.RunModal();
  StopLayer();
  return rc;
}
