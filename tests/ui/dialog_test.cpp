// Tests of dialogs on the headless screen: layout from the table, focus
// order and keys, edit lines, lists, drop-down lists, check boxes, memo,
// menus with accelerators and disabled items, toolbar, status line and
// nested modal dialogs.
#include "win/dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "uitest.h"
#include "win/msgbox.h"

namespace {

using namespace ui;

// Drives real dialogs on a headless screen, 80 x 24 by default, with scripted input and compares
// the screen, control state, results and notifications with what is expected. A test builds a
// dialog from a table, queues keys and steps, then calls RunModal. The steps run inside that call,
// when the loop wants input, so a step sees the screen as the earlier input left it. Recorder logs
// the commands the dialog sends itself. Layout checks count four units to a column and eight to a
// row. A script that runs dry ends the dialog, and several tests finish that way.
enum {
  ID_LABEL = 10,
  ID_CODE,
  ID_NAME,
  ID_LIST,
  ID_KIND,
  ID_CHECK,
  ID_MEMO,
  ID_GAUGE,
  ID_GROUP
};

// The order of the rows is the Tab order, and the tests rely on it. The fields after the text are
// x, y, width and height in units, then style and the text limit, so ID_CODE takes 5 characters
// and turns them into capitals.
const ControlDef kControls[] = {
    {ID_GROUP, Ctl::GroupBox, "Data", 0, 0, 200, 120},
    {ID_LABEL, Ctl::Static, "&Code:", 8, 8, 24, 8},
    {ID_CODE, Ctl::Edit, "", 40, 8, 40, 8, S_UPPER, 5},
    {ID_NAME, Ctl::Edit, "", 40, 16, 80, 8},
    {ID_LIST, Ctl::ListBox, "", 8, 24, 80, 32, S_VSCROLL},
    {ID_KIND, Ctl::DropDown, "", 100, 24, 60, 40},
    {ID_CHECK, Ctl::CheckBox, "&Flag", 100, 40, 60, 8},
    {ID_MEMO, Ctl::Memo, "one\ntwo\nthree\nfour\nfive\nsix", 8, 64, 80, 24},
    {ID_GAUGE, Ctl::Gauge, "", 100, 64, 80, 8},
    {IDOK, Ctl::Button, "&Ok", 40, 128, 40, 8, S_DEFAULT},
    {IDCANCEL, Ctl::Button, "&Cancel", 100, 128, 40, 8, S_CANCEL},
};
const DialogDef kDef{"Test", 240, 144, kControls};

// The defaulted comparison lets std::count and EXPECT_EQ work on whole events.
struct Event {
  int id, notify;
  bool operator==(const Event &) const = default;
};

// A dialog that logs its commands and leaves the rest to two hooks, so that a test needs no class
// of its own.
class Recorder : public Dialog {
 public:
  explicit Recorder(const DialogDef &def = kDef, Dialog *parent = nullptr)
      : Dialog(def, parent) {}
  // The lists are filled before init runs, so a hook can already select items. Tables without
  // these two lists pass through here as well, so adding to an absent id has to be harmless.
  void OnInit() override {
    for (const char *s : {"red", "green", "blue"}) ListAdd(ID_KIND, s);
    for (int i = 0; i < 10; ++i)
      ListAdd(ID_LIST, ("line " + std::to_string(i)).c_str());
    if (init) init(*this);
  }
  void OnCommand(int id, int notify) override {
    // The event is logged before the hook is called, since a hook may end or even delete the
    // dialog. A hook that returns true keeps the base class from handling the command.
    events.push_back({id, notify});
    if (onCommand && onCommand(*this, id, notify)) return;
    Dialog::OnCommand(id, notify);
  }
  std::vector<Event> events;
  std::function<void(Recorder &)> init;
  std::function<bool(Recorder &, int, int)> onCommand;
};

class DialogTest : public uitest::LayerTest {};

TEST_F(DialogTest, ControlsAreDrawnWhereTheirUnitsSay) {
  Recorder d;
  std::vector<std::string> lines;
  Step([&] {
    lines = ScreenLines();
    FeedKey(VK_ESCAPE);
  });
  // A dialog's position comes from its size: left is (80 - 62) / 2 + 1 = 10 and top is (24 - 20) /
  // 2 + 1 = 3, the first cell inside the frame.
  EXPECT_EQ(d.RunModal(), IDCANCEL);
  // The 240 x 144 unit dialog is 60 x 18 cells plus its frame, centred.
  const int left = (80 - 62) / 2 + 1, top = (24 - 20) / 2 + 1;
  EXPECT_NE(lines[top - 1].find(" Test "), std::string::npos);
  // The label's 8, 8 units are column 2, row 1 inside the frame, and its ampersand is not drawn.
  // In the same way the button's 40, 128 become column 10, row 16.
  EXPECT_EQ(lines[top + 1].substr(left + 2, 5), "Code:");
  EXPECT_EQ(lines[top + 3].substr(left + 2, 6), "line 0");
  EXPECT_EQ(lines[top + 16].substr(left + 10, 10), "[   Ok   ]");
}

TEST_F(DialogTest, TabMovesThroughFocusableControlsInTableOrder) {
  Recorder d;
  std::vector<int> order;
  d.init = [](Recorder &r) { r.EnableItem(ID_NAME, false); };
  // The key is copied into the step because the step runs in RunModal, after this loop is over. It
  // notes the focus before feeding its key, so an entry shows the effect of the key before it.
  for (int key : {VK_TAB, VK_TAB, VK_TAB, VK_TAB, VK_TAB, VK_TAB, VK_TAB,
                  VK_BACKTAB, VK_ESCAPE})
    Step([&, key] {
      order.push_back(d.FocusId());
      FeedKey(key);
    });
  d.RunModal();
  // The disabled ID_NAME is passed over, as are the label, the gauge and the group box. The
  // seventh Tab wraps from Cancel to ID_CODE, and Shift+Tab wraps back.
  const std::vector<int> want = {ID_CODE, ID_LIST,  ID_KIND, ID_CHECK, ID_MEMO,
                                 IDOK,    IDCANCEL, ID_CODE, IDCANCEL};
  EXPECT_EQ(order, want);
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscTheCancelButton) {
  {
    Recorder d;
    FeedKeys({'a', VK_RETURN});
    EXPECT_EQ(d.RunModal(), IDOK);
  }
  {
    Recorder d;
    FeedKeys({VK_ESCAPE});
    EXPECT_EQ(d.RunModal(), IDCANCEL);
  }
  {
    Recorder d;  // Alt and a button's mnemonic presses it
    FeedKeys({AltKey('o')});
    EXPECT_EQ(d.RunModal(), IDOK);
  }
  {
    Recorder d;  // a label's mnemonic moves the focus to its field
    // Both the label and the Cancel button have c as their mnemonic. The label stands first in the
    // table and gets the key, so the dialog stays open and the focus leaves the list.
    FeedKeys({VK_TAB, AltKey('c')});
    Step([&] {
      EXPECT_EQ(d.FocusId(), ID_CODE);
      FeedKey(VK_ESCAPE);
    });
    EXPECT_EQ(d.RunModal(), IDCANCEL);
  }
}

TEST_F(DialogTest, EditLineLimitUpperCaseAndModifiedFlag) {
  Recorder d;
  // The bell counter runs on across dialogs, so only the difference counts.
  int beeps = BeepCount();
  bool before = true, after = false;
  std::string text;
  d.init = [&](Recorder &r) { before = r.EditModified(ID_CODE); };
  // Eight letters go into a field of five: AB1CD is taken, the other three ring the bell.
  FeedText("ab1cdefg");
  Step([&] {
    after = d.EditModified(ID_CODE);
    text = d.ItemText(ID_CODE);
    // Setting the text from the program clears the modified mark and sends no EN_CHANGE, which is
    // why the count below stays at the five typed letters.
    d.SetItemText(ID_CODE, "XY");
    FeedKey(VK_ESCAPE);
  });
  d.RunModal();
  EXPECT_FALSE(before);
  EXPECT_TRUE(after);
  EXPECT_EQ(text, "AB1CD");
  EXPECT_EQ(BeepCount() - beeps, 3);  // e, f, g refused
  EXPECT_FALSE(d.EditModified(ID_CODE));
  EXPECT_EQ(d.ItemText(ID_CODE), "XY");
  EXPECT_EQ(
      std::count(d.events.begin(), d.events.end(), Event{ID_CODE, EN_CHANGE}),
      5);
}

TEST_F(DialogTest, EditKeysMoveTheCaretAndDelete) {
  Recorder d;
  d.init = [](Recorder &r) { r.SetFocus(ID_NAME); };
  FeedText("abcd");
  // Home and Delete leave bcd, End and Backspace leave bc, and Left puts the caret between the
  // two, where X goes in.
  FeedKeys({VK_HOME, VK_DELETE, VK_END, VK_BACK, VK_LEFT, 'X'});
  Step([&] { FeedKey(VK_ESCAPE); });
  d.RunModal();
  EXPECT_EQ(d.ItemText(ID_NAME), "bXc");
}

TEST_F(DialogTest, ListBoxSelectionAndDoubleClick) {
  Recorder d;
  std::vector<int> sels;
  d.init = [](Recorder &r) { r.SetFocus(ID_LIST); };
  FeedKeys({VK_DOWN});
  Step([&] {
    sels.push_back(d.ListSel(ID_LIST));
    FeedKeys({VK_DOWN, VK_DOWN});
  });
  Step([&] {
    sels.push_back(d.ListSel(ID_LIST));
    // The list is 32 units high, thus four rows, and a page moves by one row less: from item 2 to
    // item 5.
    FeedKey(VK_NEXT);
  });
  Step([&] {
    sels.push_back(d.ListSel(ID_LIST));
    FeedKey(VK_END);
  });
  Step([&] {
    sels.push_back(d.ListSel(ID_LIST));
    FeedKeys({VK_HOME, VK_RETURN});
  });
  Step([&] {
    sels.push_back(d.ListSel(ID_LIST));
    FeedKey(VK_ESCAPE);
  });
  EXPECT_EQ(d.RunModal(),
            IDCANCEL);  // Enter in the list was its double click, not OK
  // The first Down selects item 0, as nothing was selected before. The six moves (three Down, Page
  // Down, End, Home) make the six LBN_SELCHANGE counted below.
  EXPECT_EQ(sels, (std::vector<int>{0, 2, 5, 9, 0}));
  EXPECT_EQ(d.events[d.events.size() - 2], (Event{ID_LIST, LBN_DBLCLK}));
  EXPECT_EQ(std::count(d.events.begin(), d.events.end(),
                       Event{ID_LIST, LBN_SELCHANGE}),
            6);
}

TEST_F(DialogTest, ListBoxMouseClickSelectsAndDoubleClickNotifies) {
  Recorder d;
  int col = 0, row = 0;
  bool shown = false;
  Step([&] {
    // The position is kept outside the step because the double click in the next step goes to the
    // same cell.
    shown = FindOnScreen("line 3", &col, &row);
    FeedClick(col, row);
  });
  Step([&] { FeedClick(col, row, true); });
  Step([&] { FeedKey(VK_ESCAPE); });
  d.RunModal();
  ASSERT_TRUE(shown);
  EXPECT_EQ(d.ListSel(ID_LIST), 3);
  // The double click lands on the item already selected, so it reports LBN_DBLCLK without a second
  // LBN_SELCHANGE.
  const std::vector<Event> want = {
      {ID_LIST, LBN_SELCHANGE}, {ID_LIST, LBN_DBLCLK}, {IDCANCEL, BN_CLICKED}};
  EXPECT_EQ(d.events, want);
}

TEST_F(DialogTest, ListCallsKeepTheSelectionOnItsItem) {
  Recorder d;
  d.init = [](Recorder &r) {
    r.ListSetSel(ID_LIST, 2);
    r.ListInsert(ID_LIST, 0, "first");
  };
  FeedKey(VK_ESCAPE);
  d.RunModal();
  EXPECT_EQ(d.ListSel(ID_LIST), 3);
  EXPECT_EQ(d.ListText(ID_LIST, 0), "first");
  // Deleting the selected item leaves no selection instead of passing it to a neighbour. The
  // controls can still be used here because the dialog object outlives its loop.
  d.ListDelete(ID_LIST, 3);
  EXPECT_EQ(d.ListSel(ID_LIST), -1);
  EXPECT_EQ(d.ListCount(ID_LIST), 10);
  EXPECT_EQ(d.ListFind(ID_LIST, "line 9"), 9);
}

TEST_F(DialogTest, DropDownListChangesByArrowsAndByItsOpenedList) {
  Recorder d;
  std::string afterArrow, dropped;
  d.init = [](Recorder &r) {
    r.ListSetSel(ID_KIND, 0);
    r.SetFocus(ID_KIND);
  };
  FeedKeys({VK_DOWN});
  Step([&] {
    afterArrow = d.ItemText(ID_KIND);
    // Space opens the list and Down moves to blue inside it; the item is taken by the Enter of the
    // next step, which does not reach the default button.
    FeedKeys({' ', VK_DOWN});
  });
  Step([&] {
    dropped = ScreenText();
    FeedKey(VK_RETURN);
  });
  Step([&] { FeedKey(VK_ESCAPE); });
  d.RunModal();
  EXPECT_EQ(afterArrow, "green");
  EXPECT_NE(dropped.find("|blue "), std::string::npos) << dropped;
  EXPECT_EQ(d.ItemText(ID_KIND), "blue");
  // The arrow on the closed list and the pick from the opened one make one notification each;
  // ListSetSel in init makes none.
  EXPECT_EQ(std::count(d.events.begin(), d.events.end(),
                       Event{ID_KIND, CBN_SELCHANGE}),
            2);
}

TEST_F(DialogTest, CheckBoxMemoAndGauge) {
  Recorder d;
  d.init = [](Recorder &r) {
    r.SetFocus(ID_CHECK);
    // A value above 100 is held at 100, which the screen then shows as 100%.
    r.GaugeSet(ID_GAUGE, 150);
  };
  FeedKey(' ');
  std::string memoTop;
  Step([&] {
    d.SetFocus(ID_MEMO);
    FeedKey(VK_NEXT);
  });
  Step([&] {
    memoTop = ScreenText();
    FeedKey(VK_ESCAPE);
  });
  d.RunModal();
  EXPECT_TRUE(d.IsChecked(ID_CHECK));
  EXPECT_EQ(d.GaugeValue(ID_GAUGE), 100);
  // The bar is the group box's left frame, two columns before the memo, so this pattern means the
  // memo's first line at the left edge. After one page that line is gone but three is still in
  // view, so a page moves by fewer than three lines.
  EXPECT_EQ(memoTop.find("| one"), std::string::npos);
  EXPECT_NE(memoTop.find("three"), std::string::npos);
  EXPECT_NE(memoTop.find("100%"), std::string::npos);
}

TEST_F(DialogTest, NoInputLeftEndsTheDialog) {
  // Nothing is queued, so a loop that waited here would hang the test run; on the headless screen
  // it returns -1 instead.
  Recorder d;
  EXPECT_EQ(d.RunModal(), -1);
}

// --- main window: menu, accelerators, toolbar, status line ---

enum { CMD_SAVE = 802, CMD_EXIT = 804, CMD_ADD = 806, CMD_DEL = 808 };
// A Popup row opens a menu and the rows after it belong to it until the next Popup. The text after
// the tab only shows the shortcut; the key itself is bound in kAccels. The last field is the hint
// for the status line.
const MenuDef kMenu[] = {
    {Menu::Popup, 0, "&File"},
    {Menu::Item, CMD_SAVE, "&Save", "Save the list"},
    {Menu::Separator, 0, nullptr},
    {Menu::Item, CMD_EXIT, "E&xit\tAlt+X", "Leave"},
    {Menu::Popup, 0, "&Edit"},
    {Menu::Item, CMD_ADD, "&Add...", "Add one"},
    {Menu::Item, CMD_DEL, "&Delete", "Delete one"},
};
// The number is the button's place in units: 44 / 4 puts [Add] at column 11.
const ToolDef kTools[] = {
    {CMD_SAVE, "Save", 10}, {CMD_ADD, "Add", 44}, {CMD_DEL, "Del", 67}};
// The tests press Alt with a small x against the capital here, so the match must not depend on
// case. VK_F1 + 4 is F5.
const AccelDef kAccels[] = {{AltKey('X'), CMD_EXIT}, {VK_F1 + 4, CMD_DEL}};
const ControlDef kMainControls[] = {
    {ID_LIST, Ctl::ListBox, "", 4, 28, 313, 112}};
// With 320 units the window fills the 80 columns. The tests find its caption in row 0, the menu
// bar in row 1, the toolbar in row 2 and the status line in row 23.
const DialogDef kMain{"Main",      320,   170,    kMainControls, DS_MAIN,
                      "MainClass", kMenu, kTools, kAccels,       true};

class MainTest : public uitest::LayerTest {};

TEST_F(MainTest, MenuBarToolbarAndStatusLineAreDrawn) {
  Recorder d(kMain);
  d.init = [](Recorder &r) { r.EnableCommand(CMD_DEL, false); };
  std::vector<std::string> closed, open;
  Step([&] {
    closed = ScreenLines();
    // Alt+E opens the menu with its first item highlighted, so a single Down reaches Delete. Its
    // hint is shown although the item is disabled.
    FeedKey(AltKey('e'));
    FeedKey(VK_DOWN);  // highlights Delete, disabled
  });
  Step([&] {
    open = ScreenLines();
    FeedKey(VK_RETURN);  // does nothing on a disabled item
  });
  // The menu is still open after Enter on the disabled item, so Escape has to close it before the
  // accelerators are tried.
  Step([&] { FeedKeys({VK_ESCAPE, VK_F1 + 4, AltKey('x')}); });
  d.onCommand = [](Recorder &r, int id, int) {
    if (id == CMD_EXIT) r.EndDialog(7);
    return false;
  };
  EXPECT_EQ(d.RunModal(), 7);
  EXPECT_NE(closed[0].find("Main"), std::string::npos);
  EXPECT_EQ(closed[1], " File  Edit");
  EXPECT_EQ(closed[2].substr(2, 18), "[Save]   [Add] [De");
  EXPECT_EQ(open[23], " Delete one");
  EXPECT_NE(open[3].find("Add..."), std::string::npos);
  // Only the accelerator of the enabled command got through.
  EXPECT_EQ(d.events, (std::vector<Event>{{CMD_EXIT, BN_CLICKED}}));
}

TEST_F(MainTest, DisabledItemsAndToolButtonsAreDimmed) {
  Recorder d(kMain);
  d.init = [](Recorder &r) { r.EnableCommand(CMD_DEL, false); };
  unsigned toolAttr = 0, itemAttr = 0, enabledAttr = 0;
  Step([&] {
    int col, row;
    ASSERT_TRUE(FindOnScreen("[Del]", &col, &row));
    toolAttr = ScreenAttr(col + 1, row);
    FeedKey(AltKey('e'));
  });
  Step([&] {
    int col, row;
    ASSERT_TRUE(FindOnScreen("Delete", &col, &row));
    itemAttr = ScreenAttr(col, row);
    ASSERT_TRUE(FindOnScreen("Add...", &col, &row));
    enabledAttr = ScreenAttr(col + 1, row);
    // Escape closes only the menu; the window itself ends when no input is left.
    FeedKey(VK_ESCAPE);
  });
  d.RunModal();
  EXPECT_TRUE(toolAttr & ATTR_DIM);
  EXPECT_TRUE(itemAttr & ATTR_DIM);
  EXPECT_FALSE(enabledAttr & ATTR_DIM);
}

TEST_F(MainTest, MenuMnemonicsToolbarClicksAndMenuClicks) {
  Recorder d(kMain);
  Step([&] { FeedKeys({AltKey('f'), 's'}); });  // File, Save by its mnemonic
  Step([&] {
    int col, row;
    ASSERT_TRUE(FindOnScreen("[Add]", &col, &row));
    FeedClick(col + 1, row);
  });
  Step([&] {
    // The bar reads " File  Edit", so column 8 of row 1 lies inside the second title.
    FeedClick(8, 1);  // the Edit title opens its menu
  });
  Step([&] {
    int col, row;
    ASSERT_TRUE(FindOnScreen("Delete", &col, &row));
    FeedClick(col, row);
  });
  Step([&] {
    // F10 enters the bar at File, Right and Left go to Edit and back, and Up passes the top of the
    // menu to its last item.
    FeedKeys({VK_F10, VK_RIGHT, VK_LEFT, VK_UP, VK_RETURN});
  });  // wraps to Exit
  d.onCommand = [](Recorder &r, int id, int) {
    if (id == CMD_EXIT) r.EndDialog(1);
    return false;
  };
  d.RunModal();
  // Menu mnemonic, toolbar button and menu click all arrive as the same kind of command, with
  // notify 0.
  const std::vector<Event> want = {
      {CMD_SAVE, 0}, {CMD_ADD, 0}, {CMD_DEL, 0}, {CMD_EXIT, 0}};
  EXPECT_EQ(d.events, want);
}

TEST_F(MainTest, NestedModalDialogsAndEndingFromBelow) {
  Recorder main(kMain);
  int childResult = 0;
  bool sawChild = false;
  main.onCommand = [&](Recorder &r, int id, int) {
    if (id != CMD_ADD) return false;
    Recorder child(kDef, &r);
    // The step is queued from the child's init so that it runs in the child's loop, with the child
    // on top.
    child.init = [&](Recorder &) {
      // A message for the main window (as from another program) ends it.
      Step([&] {
        sawChild =
            ActiveDialog() == &child && FindOnScreen("Test", nullptr, nullptr);
        // Ending the lower window also ends the child's loop, with IDCANCEL. The child lives on
        // the stack of the main window's handler, so its RunModal has to return before the main
        // loop can return 42.
        r.EndDialog(42);
      });
    };
    childResult = child.RunModal();
    return true;
  };
  FeedKeys({AltKey('e'), 'a'});
  EXPECT_EQ(main.RunModal(), 42);
  EXPECT_TRUE(sawChild);
  EXPECT_EQ(childResult, IDCANCEL);
  EXPECT_EQ(ActiveDialog(), nullptr);
}

TEST_F(MainTest, StatusTextAndCaption) {
  Recorder d(kMain);
  d.init = [](Recorder &r) {
    r.SetStatusText("Ready");
    r.SetCaption("Renamed");
  };
  std::vector<std::string> lines;
  Step([&] {
    lines = ScreenLines();
    FeedKey(AltKey('x'));
  });
  d.onCommand = [](Recorder &r, int id, int) {
    // Close goes the way of a close request and gives IDCANCEL, where EndDialog would give a
    // result of its own.
    if (id == CMD_EXIT) r.Close();
    return true;
  };
  EXPECT_EQ(d.RunModal(), IDCANCEL);
  EXPECT_EQ(lines[23], " Ready");
  EXPECT_NE(lines[0].find("Renamed"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(DialogTest, ADialogDestroyedByItsOwnHandlerEndsItsLoop) {
  // The dialog must be on the heap, as its handler deletes it; d may not be used once RunModal has
  // returned.
  auto *d = new Recorder;
  d->onCommand = [](Recorder &r, int id, int) {
    if (id == IDOK)
      delete &r;  // as a program that frees its window object on a close request
    return true;
  };
  FeedKeys({VK_RETURN, 'x'});
  EXPECT_EQ(d->RunModal(), IDCANCEL);
  EXPECT_EQ(ActiveDialog(), nullptr);
  // The x typed after Enter stays in the queue: the loop stops at once instead of reading on for a
  // window that is gone.
  EXPECT_EQ(PendingInput(), 1u);
}

}  // namespace

namespace {

TEST_F(DialogTest, OneRowLabelsRunOnUpToTheNextControl) {
  // Units fit more letters in proportional fonts: the label's 62 units
  // are 15 columns here, its text 17 letters.
  const ControlDef controls[] = {
      {1, Ctl::Static, "Destination Name:", 12, 18, 62, 8},
      {2, Ctl::Edit, "", 77, 17, 84, 12},
      {3, Ctl::Static, "A very long label that meets the frame of it", 12, 40,
       40, 8},
  };
  const DialogDef def{"Run-on", 169, 64, controls};
  Dialog d(def);
  std::vector<std::string> lines;
  Step([&] {
    lines = ScreenLines();
    FeedKey(VK_ESCAPE);
  });
  d.RunModal();
  // The frame is 169 / 4 = 42 columns and 64 / 8 = 8 rows plus two each, which gives left = 19 and
  // top = 8.
  const int left = (80 - 44) / 2 + 1, top = (24 - 10) / 2 + 1;
  // The second label is only 40 / 4 = 10 columns wide but has no neighbour, so it runs from column
  // 3 to the frame and is cut after 42 - 3 = 39 characters.
  EXPECT_EQ(lines[top + 3].substr(left + 3, 17), "Destination Name:");
  EXPECT_EQ(lines[top + 5].substr(left + 3),
            "A very long label that meets the frame |");
}

}  // namespace

namespace {

TEST_F(DialogTest, ABoxAfterEndingTheWindowStillGivesUpWithoutInput) {
  // As a close request that ends the window and then asks a question.
  Recorder d;
  // A value MessageBox does not return here, so the check for 0 also proves that the call was
  // made.
  int answer = -5;
  Step([&] {
    d.EndDialog(3);
    answer = MessageBox(nullptr, "Save?", "Q", MB_YESNO);
  });
  // The box gives up with 0, neither yes nor no, and the result set before it is kept.
  EXPECT_EQ(d.RunModal(), 3);
  EXPECT_EQ(answer, 0);
}

}  // namespace

namespace {

TEST_F(DialogTest, ClicksOnButtonsCheckBoxesAndDropDownLists) {
  Recorder d;
  d.init = [](Recorder &r) { r.ListSetSel(ID_KIND, 0); };
  // The text is looked up at the time of the click, so a step finds what the click before it has
  // drawn. dx moves the click past a frame character, such as the bar before blue.
  auto clickOn = [](const char *text, int dx = 0) {
    int col, row;
    ASSERT_TRUE(FindOnScreen(text, &col, &row)) << text;
    FeedClick(col + dx, row);
  };
  Step([&] { clickOn("[ ] Flag"); });
  Step([&] { clickOn("red"); });       // opens the list
  Step([&] { clickOn("|blue", 1); });  // picks an item
  Step([&] { FeedClick(0, 0); });      // outside the dialog: a bell
  Step([&] { clickOn("[ Cancel ]", 2); });
  // The steps above are only queued so far, so this still reads the count from before the clicks.
  int beeps = BeepCount();
  EXPECT_EQ(d.RunModal(), IDCANCEL);
  EXPECT_TRUE(d.IsChecked(ID_CHECK));
  EXPECT_EQ(d.ItemText(ID_KIND), "blue");
  EXPECT_EQ(BeepCount() - beeps, 1);
  // Opening the list and clicking outside the dialog leave no event.
  const std::vector<Event> want = {
      {ID_CHECK, BN_CLICKED}, {ID_KIND, CBN_SELCHANGE}, {IDCANCEL, BN_CLICKED}};
  EXPECT_EQ(d.events, want);
}

TEST_F(DialogTest, DisabledControlsAreDimmedAndTakeNoClick) {
  Recorder d;
  d.init = [](Recorder &r) { r.EnableItem(IDOK, false); };
  unsigned attr = 0;
  Step([&] {
    int col, row;
    ASSERT_TRUE(FindOnScreen("Ok", &col, &row));
    attr = ScreenAttr(col, row);
    FeedClick(col, row);
    FeedKey(VK_RETURN);  // the default button is disabled: nothing
  });
  Step([&] { FeedKey(VK_ESCAPE); });
  EXPECT_EQ(d.RunModal(), IDCANCEL);
  EXPECT_TRUE(attr & ATTR_DIM);
  // Neither the click nor Enter got through; Enter does not fall back to another button either.
  EXPECT_EQ(d.events, (std::vector<Event>{{IDCANCEL, BN_CLICKED}}));
}

TEST_F(DialogTest, ALastFocusableControlDisabledOrHiddenLosesTheFocus) {
  // Every field but one starts disabled; disabling or hiding that one
  // leaves no focus, so typing edits nothing.
  const ControlDef controls[] = {
      {ID_LABEL, Ctl::Static, "Code:", 0, 0, 24, 8},
      {ID_CODE, Ctl::Edit, "", 32, 0, 40, 8},
      {ID_NAME, Ctl::Edit, "", 32, 8, 40, 8, S_DISABLED},
  };
  const DialogDef def{"Fields", 120, 32, controls};
  for (bool hide : {false, true}) {
    SCOPED_TRACE(hide ? "hidden" : "disabled");
    Recorder d(def);
    d.init = [hide](Recorder &r) {
      if (hide)
        r.ShowItem(ID_CODE, false);
      else
        r.EnableItem(ID_CODE, false);
    };
    // Starts at -1 because 0 is the answer for no focus.
    int focus = -1;
    Step([&] { FeedText("ab"); });
    // A step of its own, so that the typed letters have been handled before the focus is read.
    Step([&] { focus = d.FocusId(); });
    d.RunModal();
    EXPECT_EQ(focus, 0);
    EXPECT_EQ(d.ItemText(ID_CODE), "");
    EXPECT_FALSE(d.EditModified(ID_CODE));
  }
}

TEST_F(DialogTest, NarrowControlsKeepTheirTextsInside) {
  // A check box or group box narrower than its own frame shows no label
  // rather than one running over its neighbours.
  const ControlDef controls[] = {
      {ID_CHECK, Ctl::CheckBox, "&Flag", 0, 0, 8, 8},
      {ID_GROUP, Ctl::GroupBox, "Data", 0, 8, 12, 24},
  };
  // The check box gets 8 / 4 = 2 columns, less than its mark [ ] alone, and the group box 3, of
  // which the corners take two.
  const DialogDef def{"Narrow", 120, 40, controls};
  Recorder d(def);
  std::string screen;
  Step([&] { screen = ScreenText(); });
  d.RunModal();
  EXPECT_EQ(screen.find("Flag"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Data"), std::string::npos) << screen;
}

}  // namespace

namespace {

// A 3-cell field, as the SAP field of the destination dialog: "N/A" and
// its caret need four cells.
enum { ID_WIDE = 30, ID_SAP };
// ID_SAP is 12 / 4 = 3 cells wide and takes 2 typed characters. SetItemText is not held to that
// limit, which is how the tests put N/A into it.
const ControlDef kNarrowControls[] = {
    {ID_WIDE, Ctl::Edit, "", 0, 0, 80, 8},
    {ID_SAP, Ctl::Edit, "", 0, 16, 12, 8, S_UPPER, 2},
};
const DialogDef kNarrowDef{"Narrow", 120, 32, kNarrowControls};

/* What the narrow field shows (the dialog is centred: 30 x 4 cells). */
std::string SapCells() {
  const int left = (80 - 32) / 2 + 1, top = (24 - 6) / 2 + 1;
  // Screen lines come without their trailing blanks; the padding keeps substr inside the string.
  std::string line = ScreenLines()[top + 2] + "   ";
  return line.substr(left, 3);
}

TEST_F(DialogTest, ANarrowEditLineShowsItsTextFromTheStartUnlessFocused) {
  Recorder d(kNarrowDef);
  std::vector<std::string> shown;
  d.init = [](Recorder &r) { r.SetItemText(ID_SAP, "N/A"); };
  Step([&] {
    shown.push_back(SapCells());  // unfocused
    d.EnableItem(ID_SAP, false);
    // A key is needed to bring the loop round again, so that the next step sees the change drawn.
    FeedKey(VK_INSERT);  // does nothing; the screen is drawn again
  });
  Step([&] {
    shown.push_back(SapCells());  // disabled
    d.EnableItem(ID_SAP, true);
    d.SetFocus(ID_SAP);
    FeedKey(VK_END);
  });
  Step([&] {
    shown.push_back(SapCells());  // focused: scrolled so the caret fits
    d.SetItemText(ID_SAP, "N2");
    FeedKey(VK_INSERT);
  });
  Step([&] {
    shown.push_back(SapCells());  // a new text: the scroll starts again
    FeedKey(VK_TAB);
  });
  Step([&] {
    shown.push_back(SapCells());
    FeedKey(VK_ESCAPE);
  });
  d.RunModal();
  // With the focus and the caret at the end, N/A needs a fourth cell and scrolls by one, leaving
  // /A and the caret. N2 with its caret fits into three cells, so it is shown from the start,
  // focused or not.
  EXPECT_EQ(shown,
            (std::vector<std::string>{"N/A", "N/A", "/A ", "N2 ", "N2 "}));
}

TEST_F(DialogTest, AShortenedTextScrollsBackInsteadOfLeavingBlanks) {
  Recorder d(kNarrowDef);
  std::string typed, shortened;
  d.init = [](Recorder &r) { r.SetFocus(ID_WIDE); };
  Step([&] {
    d.SetItemText(ID_SAP, "N/A");
    d.SetFocus(ID_SAP);
    // End scrolls the field by one column and the two Backspaces leave only N. Had the scroll
    // stayed, that letter would be out of sight and the field blank.
    FeedKeys({VK_END, VK_BACK, VK_BACK});
  });
  Step([&] {
    typed = SapCells();
    FeedText("2");
  });
  Step([&] {
    shortened = SapCells();
    FeedKey(VK_ESCAPE);
  });
  d.RunModal();
  EXPECT_EQ(typed, "N  ");
  EXPECT_EQ(shortened, "N2 ");
  EXPECT_EQ(d.ItemText(ID_SAP), "N2");
}

}  // namespace

namespace {

/* Whether every cell of the text shown at (col, row) has reverse video. */
bool AllReverse(int col, int row, int n) {
  for (int i = 0; i < n; ++i)
    if (!(ScreenAttr(col + i, row) & ATTR_REVERSE)) return false;
  return true;
}

TEST_F(DialogTest,
       ADialogOpeningOnAFilledEditLineSelectsItsTextSoTypingReplacesIt) {
  // A 2-character field already holding 2 characters takes a new value.
  Recorder d(kNarrowDef);
  d.init = [](Recorder &r) {
    // The field is full at its limit of 2, so without the selection the f would be refused with a
    // bell. The selection comes from the opening of the dialog, as SetFocus alone makes none.
    r.SetItemText(ID_SAP, "04");
    r.SetFocus(ID_SAP);
  };
  bool selShown = false, plainAfter = false;
  int beeps = BeepCount();
  Step([&] {
    int col, row;
    ASSERT_TRUE(FindOnScreen("04", &col, &row));
    selShown = AllReverse(col, row, 2);
    FeedText("f8");
  });
  Step([&] {
    int col, row;
    ASSERT_TRUE(FindOnScreen("F8", &col, &row));
    // The first typed letter replaces the selection and ends it, so the new text is plain.
    plainAfter = !(ScreenAttr(col, row) & ATTR_REVERSE);
    FeedKey(VK_ESCAPE);
  });
  d.RunModal();
  EXPECT_TRUE(selShown);
  EXPECT_TRUE(plainAfter);
  EXPECT_EQ(d.ItemText(ID_SAP), "F8");
  EXPECT_EQ(BeepCount(), beeps);
  EXPECT_TRUE(d.EditModified(ID_SAP));
}

// One row of the selection test: the keys to press on the selected text and the text they should
// leave.
struct SelCase {
  const char *title;
  std::vector<int> keys; /* after Tab selected "abc" */
  const char *text;
};

TEST_F(DialogTest, TabSelectsAnEditLinesTextAndEditKeysActOnTheSelection) {
  const SelCase cases[] = {
      {"typing replaces", {'x'}, "x"},
      {"backspace deletes it", {VK_BACK}, ""},
      {"delete deletes it", {VK_DELETE}, ""},
      {"left drops it", {VK_LEFT, 'x'}, "abxc"},
      {"home drops it", {VK_HOME, 'x'}, "xabc"},
      {"end drops it", {VK_END, VK_BACK}, "ab"},
  };
  for (const SelCase &c : cases) {
    SCOPED_TRACE(c.title);
    Recorder d(kNarrowDef);
    // The focus starts on the other field so that moving back with Shift+Tab makes the selection,
    // not the opening of the dialog.
    d.init = [](Recorder &r) {
      r.SetItemText(ID_WIDE, "abc");
      r.SetFocus(ID_SAP);
    };
    bool selShown = false;
    Step([&] { FeedKey(VK_BACKTAB); });
    Step([&] {
      int col, row;
      ASSERT_TRUE(FindOnScreen("abc", &col, &row));
      selShown = AllReverse(col, row, 3);
      // The caret stands at the end of the selected text: Left drops the selection and moves from
      // 3 to 2, so x gives abxc.
      for (int k : c.keys) FeedKey(k);
    });
    Step([&] { FeedKey(VK_ESCAPE); });
    d.RunModal();
    EXPECT_TRUE(selShown);
    EXPECT_EQ(d.ItemText(ID_WIDE), c.text);
  }
}

TEST_F(DialogTest, FocusItemSelectsAnEditLinesTextWhereSetFocusDoesNot) {
  // The text of the field a check sends the focus to is replaced by typing.
  struct {
    bool select;
    const char *text;
  } cases[] = {{true, "x"}, {false, "xabc"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.select ? "FocusItem" : "SetFocus");
    Recorder d(kNarrowDef);
    d.init = [](Recorder &r) {
      r.SetItemText(ID_WIDE, "abc");
      r.SetFocus(ID_SAP);
    };
    Step([&] {
      if (c.select)
        d.FocusItem(ID_WIDE);
      else
        d.SetFocus(ID_WIDE);
      // After SetFocus nothing is selected and the caret is at the start, so x goes in front of
      // abc; after FocusItem it replaces the whole text.
      FeedKey('x');
    });
    Step([&] { FeedKey(VK_ESCAPE); });
    d.RunModal();
    EXPECT_EQ(d.ItemText(ID_WIDE), c.text);
  }
}

TEST_F(DialogTest, EveryOpenDialogIsPlacedAgainWhenTheScreenIsResized) {
  // The 240 x 144 unit dialog is 62 x 20 cells with its frame.
  Recorder d;
  std::vector<std::string> grown;
  Step([&] { FeedResize(100, 30); });
  Step([&] {
    grown = ScreenLines();
    FeedKey(VK_ESCAPE);
  });
  d.RunModal();
  ASSERT_EQ(grown.size(), 30u);
  // This is the frame's corner, (100 - 62) / 2 = 19 and (30 - 20) / 2 = 5, without the 1 that
  // leads inside. The bottom edge is row 5 + 19 = 24.
  const size_t left = (100 - 62) / 2, top = (30 - 20) / 2;
  ASSERT_GT(grown[top].size(), left);
  EXPECT_EQ(grown[top][left], '+') << grown[top];
  EXPECT_NE(grown[top].find(" Test "), std::string::npos);
  EXPECT_EQ(grown[top + 19][left], '+') << grown[top + 19];
}

TEST_F(DialogTest, AClickInAnEditLinePlacesTheCaretWithoutASelection) {
  Recorder d(kNarrowDef);
  d.init = [](Recorder &r) { r.SetItemText(ID_WIDE, "abc"); };
  Step([&] {
    int col, row;
    ASSERT_TRUE(FindOnScreen("abc", &col, &row));
    // ID_WIDE has the focus and its text is selected when the dialog opens. The click drops that
    // and puts the caret before b; with the selection left, x would replace the text.
    FeedClick(col + 1, row);
    FeedKey('x');
  });
  Step([&] { FeedKey(VK_ESCAPE); });
  d.RunModal();
  EXPECT_EQ(d.ItemText(ID_WIDE), "axbc");
}

}  // namespace

namespace {

TEST_F(MainTest, TheCaptionIsCentredOnTheWindowOnAWiderTerminal) {
  StartHeadless(100, 30);  // a restart forgets the fixture's hook
  // Without a hook the queued steps would not run. A step is moved out and removed before it is
  // called, so it may queue others.
  SetInputHook([this] {
    if (steps_.empty()) return;
    auto step = std::move(steps_.front());
    steps_.pop_front();
    step();
  });
  Recorder d(kMain);  // 80 columns wide
  int col = -1, row = -1;
  // Starts as reverse so that the check below fails if the step did not run.
  unsigned past = ATTR_REVERSE;
  Step([&] {
    EXPECT_TRUE(FindOnScreen(" Main", &col, &row)) << ScreenText();
    past = ScreenAttr(85, 0);
    FeedKey(AltKey('x'));
  });
  d.onCommand = [](Recorder &r, int id, int) {
    if (id == CMD_EXIT) r.EndDialog(1);
    return true;
  };
  d.RunModal();
  EXPECT_EQ(row, 0);
  // The caption with its blanks is 6 characters, so it starts at (80 - 6) / 2 = 37; centred on the
  // terminal it would be at 47.
  EXPECT_EQ(col, (80 - 6) / 2);
  EXPECT_FALSE(past & ATTR_REVERSE);  // the caption bar ends with the window
}

}  // namespace

namespace {

/* A main window whose close query is counted and answered as told. */
class Closable : public Recorder {
 public:
  explicit Closable(const DialogDef &def) : Recorder(def) {}
  // Asked when a close is requested; false keeps the window open. The count shows whether it was
  // asked at all.
  bool CanClose() override {
    ++queries;
    return allow;
  }
  int queries = 0;
  bool allow = true;
};

TEST_F(MainTest, CtrlCIsTheSystemCloseOfTheTopLevelWindow) {
  // With a dialog open above it, the main window gets the close request.
  Closable main(kMain);
  int childResult = 0;
  main.onCommand = [&](Recorder &r, int id, int) {
    if (id != CMD_ADD) return false;
    Recorder child(kDef, &r);
    // The key is fed while the child is opening, so the child's loop reads it, yet the query goes
    // to the main window below. Closing that one ends the child first, with IDCANCEL.
    child.init = [](Recorder &) { FeedKey(VK_CTRL | 'C'); };
    childResult = child.RunModal();
    return true;
  };
  FeedKeys({AltKey('e'), 'a'});
  EXPECT_EQ(main.RunModal(), IDCANCEL);
  EXPECT_EQ(main.queries, 1);
  EXPECT_EQ(childResult, IDCANCEL);
}

TEST_F(MainTest, CtrlCRefusedByTheCloseQueryEndsNothing) {
  Closable main(kMain);
  main.allow = false;
  FeedKey(VK_CTRL | 'C');
  // Alt+X in a later step shows that the loop goes on and still takes commands after the refusal.
  Step([&] { FeedKey(AltKey('x')); });
  main.onCommand = [](Recorder &r, int id, int) {
    if (id == CMD_EXIT) r.EndDialog(5);
    return true;
  };
  EXPECT_EQ(main.RunModal(), 5);
  EXPECT_EQ(main.queries, 1);
}

TEST_F(MainTest, CtrlCDoesNothingToAWindowWithoutASystemClose) {
  // The same window as kMain with DS_NOCLOSE added.
  const DialogDef def{
      "Main",      320,   170,    kMainControls, DS_MAIN | DS_NOCLOSE,
      "MainClass", kMenu, kTools, kAccels,       true};
  Closable main(def);
  FeedKey(VK_CTRL | 'C');
  Step([&] { FeedKey(AltKey('x')); });
  main.onCommand = [](Recorder &r, int id, int) {
    if (id == CMD_EXIT) r.EndDialog(5);
    return true;
  };
  EXPECT_EQ(main.RunModal(), 5);
  // The query is not even made: the style stops the request before CanClose, although allow is
  // true here.
  EXPECT_EQ(main.queries, 0);
}

}  // namespace
