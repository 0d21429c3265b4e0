// Tests of the main window on the headless screen: the list and its lines,
// the menu states, each command, the close query with each answer, the
// close request "wm_CloseNow", the message of a second instance, and the
// mended faults (a failed save, a full list, a stored type without a text).
#include "DDEST.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DESTTYPES.h"
#include "LOGSTATE.h"
#include "RESOURCE.h"
#include "uitest.h"
#include "win/dospath.h"
#include "win/module.h"
#include "win/msgbox.h"
#include "win/winmsg.h"

namespace {

using namespace morvel;
using edtest::FakeStore;
using edtest::Rec;

// Shared by the normal close query and the close request; the two differ in their buttons, not in
// this text.
const char *kQuestion =
    "The Destinations have been modified. Save before closing?";

// Drives the main window against the fixture's fake store. The tests fill the store before they
// build the window, queue their steps and box answers, and then run it; most results are read
// after RunModal, while the window object still exists.
class DestTest : public edtest::UiTest {
 protected:
  // Replaces the stored list directly, without the store's calls, so its call counters do not
  // move.
  void Seed(std::initializer_list<THostDestRec> recs) { store_.saved = recs; }

  // Reads the window's own list and not the store, so a test can tell an edit in memory from one
  // that was saved.
  std::vector<std::string> Names(const DDest &d) {
    std::vector<std::string> out;
    for (int i = 0; i < d.pEntries->Count(); ++i)
      out.push_back((*d.pEntries)[i].DestinationName);
    return out;
  }
  // Opens a popup with Alt and its letter, then picks the item by letter. The keys are only
  // queued, so the effect can be checked from the next step on.
  static void Menu(char popup, char item) {
    ui::FeedKey(ui::AltKey(popup));
    ui::FeedKey(item);
  }
  // Fills the just opened add dialog (focus on the name) for a token-ring
  // destination and presses OK.
  static void FillAdd(const char *name, const char *addr) {
    // The two tabs pass over the type, left at token ring, to reach the address. The SAP is not
    // touched and keeps its preset 04.
    ui::FeedText(name);
    ui::FeedKeys({ui::VK_TAB, ui::VK_TAB});
    ui::FeedText(addr);
    ui::FeedKey(ui::VK_RETURN);
  }
  // The caption tells which window is on top, and the null test comes first for the case that none
  // is active.
  static bool DialogOpen(const char *caption) {
    return ui::ActiveDialog() && ui::ActiveDialog()->Caption() == caption;
  }
};

// Checks the order in the window's list and again on the screen, then the columns. The screen is
// copied inside a step because it has to be taken while the window runs.
TEST_F(DestTest, ListsTheStoreInNameOrderUnderTheHeader) {
  Seed({Rec("zulu", LAN_ETHERNET, "020000000001", 4),
        Rec("Alpha", LAN_TOKENRING, "400000000001", 0),
        Rec("mike", LAN_X25, "31102000001", 0),
        Rec("BRAVO", LAN_FRAMERELAY, "N/A", 0x10)});
  DDest d(FakeStore::Calls());
  std::vector<std::string> screen;
  Steps({[&] { screen = ui::ScreenLines(); }});
  d.RunModal();
  EXPECT_EQ(Names(d),
            (std::vector<std::string>{"Alpha", "BRAVO", "mike", "zulu"}));
  // Reading the store and sorting the entries must not count as a change, or closing would ask to
  // save.
  EXPECT_EQ(d.Modified, 0);
  std::string text;
  for (auto &l : screen) text += l + "\n";
  EXPECT_NE(text.find("Destination List Editor"), std::string::npos) << text;
  size_t header = text.find(kListHeader);
  ASSERT_NE(header, std::string::npos) << text;
  // Starting each search at the previous hit proves the order: a name that stands higher up than
  // the one before it is not found.
  size_t pos = header;
  for (const char *name : {"Alpha", "BRAVO", "mike", "zulu"}) {
    size_t at = text.find(name, pos);
    ASSERT_NE(at, std::string::npos) << name;
    pos = at;
  }
  // Each line's fields start under the header's words.
  int hcol = 0, hrow = 0, lcol = 0, lrow = 0;
  // Rows and columns are looked up and not assumed, so the checks hold wherever the window is
  // placed. The header row needs both words, as one alone could stand elsewhere.
  for (size_t r = 0; r < screen.size(); ++r) {
    size_t h = screen[r].find("Destination Name");
    if (h != std::string::npos && screen[r].find("SAP") != std::string::npos) {
      hcol = static_cast<int>(h);
      hrow = static_cast<int>(r);
    }
    size_t l = screen[r].find("BRAVO");
    if (l != std::string::npos) {
      lcol = static_cast<int>(l);
      lrow = static_cast<int>(r);
    }
  }
  // Both rows start at 0, so this also fails when the BRAVO line was not found.
  ASSERT_GT(lrow, hrow);
  // The fields are 20 columns wide, which puts the type at 20 and the SAP at 60 from the start of
  // the name.
  EXPECT_EQ(screen[static_cast<size_t>(hrow)].find("Type"),
            static_cast<size_t>(hcol + 20));
  EXPECT_EQ(screen[static_cast<size_t>(lrow)].find("FrameRelay/BNN"),
            static_cast<size_t>(lcol + 20));
  // SAP 0x10 shows as "10". The address of this line is "N/A", so no earlier digits can match in
  // its place.
  EXPECT_EQ(screen[static_cast<size_t>(lrow)].find("10"),
            static_cast<size_t>(lcol + 60));
}

// The number takes the place of the type's text and is padded to the same 20 columns, so the
// address and SAP stay under their headings.
TEST_F(DestTest, StoredTypeWithoutTextShowsItsNumber) {
  Seed({Rec("ODD", 9, "400000000001", 8)});
  DDest d(FakeStore::Calls());
  std::string line;
  Steps({[&] { line = d.ListText(IDC_DESTLIST, 0); }});
  d.RunModal();
  EXPECT_EQ(line,
            "ODD                 9                   400000000001        08 ");
}

TEST_F(DestTest, MenuStatesFollowTheSelection) {
  Seed({Rec("ONLY", LAN_TOKENRING, "400000000001", 4)});
  DDest d(FakeStore::Calls());
  Steps({[&] {
           EXPECT_EQ(d.ListSel(IDC_DESTLIST), -1);
           EXPECT_FALSE(d.IsCommandEnabled(CM_MODIFY));
           EXPECT_FALSE(d.IsCommandEnabled(CM_DELETE));
           EXPECT_TRUE(d.IsCommandEnabled(CM_ADD));
           EXPECT_TRUE(d.IsCommandEnabled(CM_SAVE));
           MoveSel(IDC_DESTLIST, 1);
         },
         [&] {
           EXPECT_EQ(d.ListSel(IDC_DESTLIST), 0);
           EXPECT_TRUE(d.IsCommandEnabled(CM_MODIFY));
           EXPECT_TRUE(d.IsCommandEnabled(CM_DELETE));
           Menu('E', 'D');
         },
         [&] {
           // Deleting the only line leaves no selection.
           EXPECT_EQ(d.ListCount(IDC_DESTLIST), 0);
           EXPECT_EQ(d.ListSel(IDC_DESTLIST), -1);
           EXPECT_FALSE(d.IsCommandEnabled(CM_MODIFY));
           EXPECT_FALSE(d.IsCommandEnabled(CM_DELETE));
         }});
  d.RunModal();
  EXPECT_EQ(d.Modified, 1);
}

TEST_F(DestTest, AddInsertsInOrderAndSelectsTheLine) {
  Seed({Rec("MIKE", LAN_TOKENRING, "400000000001", 4),
        Rec("ZULU", LAN_TOKENRING, "400000000002", 4)});
  DDest d(FakeStore::Calls());
  Steps({[&] { Menu('E', 'A'); },
         [&] {
           ASSERT_TRUE(DialogOpen("Destination"));
           FillAdd("ALPHA", "400000000003");
         },
         [&] {
           EXPECT_EQ(d.ListSel(IDC_DESTLIST), 0);
           EXPECT_EQ(d.ListText(IDC_DESTLIST, 0),
                     DestLine(Rec("ALPHA", 0, "400000000003", 4)));
           EXPECT_TRUE(d.IsCommandEnabled(CM_MODIFY));
         }});
  d.RunModal();
  EXPECT_EQ(Names(d), (std::vector<std::string>{"ALPHA", "MIKE", "ZULU"}));
  EXPECT_EQ(d.Modified, 1);
  // An add changes only the list in memory; the store is written by a save.
  EXPECT_EQ(store_.saveCalls, 0);
}

// Here the dialog is left with Escape, so neither the entry count nor the change mark may move.
TEST_F(DestTest, AddCancelledChangesNothing) {
  DDest d(FakeStore::Calls());
  Steps({[&] { Menu('E', 'A'); }, [&] { ui::FeedKey(ui::VK_ESCAPE); }});
  d.RunModal();
  EXPECT_EQ(d.pEntries->Count(), 0);
  EXPECT_EQ(d.Modified, 0);
}

TEST_F(DestTest, AddWithAFullListSaysSoAndOpensNoDialog) {
  // Numbering from 1000 makes the names unique and equally long: H1000, H1001 and so on, until the
  // list is full.
  for (int i = 0; i < kMaxDestinations; ++i)
    store_.saved.push_back(
        Rec(("H" + std::to_string(1000 + i)).c_str(), 0, "400000000001", 4));
  DDest d(FakeStore::Calls());
  bool opened = false;
  // Answers the box that refuses the add. The step after it looks for the dialog, which must not
  // have opened.
  ui::QueueBoxAnswer(IDOK);
  Steps({[&] { Menu('E', 'A'); }, [&] { opened = DialogOpen("Destination"); }});
  d.RunModal();
  EXPECT_FALSE(opened);
  ASSERT_EQ(ui::ShownBoxes().size(), 1u);
  EXPECT_NE(ui::ShownBoxes()[0].text.find("255"), std::string::npos);
  EXPECT_EQ(d.pEntries->Count(), kMaxDestinations);
  EXPECT_EQ(d.Modified, 0);
}

TEST_F(DestTest, ModifyMovesTheEntryToItsNewPlace) {
  Seed({Rec("ALPHA", 0, "400000000001", 4), Rec("BRAVO", 0, "400000000002", 4),
        Rec("CHARLIE", 0, "400000000003", 4)});
  DDest d(FakeStore::Calls());
  Steps({[&] { MoveSel(IDC_DESTLIST, 1); },
         [&] {
           EXPECT_EQ(d.ListSel(IDC_DESTLIST), 0);
           ui::FeedKey(ui::VK_RETURN);  // the double click
         },
         [&] {
           ASSERT_TRUE(DialogOpen("Destination"));
           TypeInto(IDC_NAME, "DELTA");
         },
         [&] { ui::FeedKey(ui::VK_RETURN); },
         [&] {
           EXPECT_EQ(d.ListSel(IDC_DESTLIST), 2);
           EXPECT_EQ(d.ListText(IDC_DESTLIST, 2),
                     DestLine(Rec("DELTA", 0, "400000000001", 4)));
         }});
  d.RunModal();
  EXPECT_EQ(Names(d), (std::vector<std::string>{"BRAVO", "CHARLIE", "DELTA"}));
  EXPECT_EQ(d.Modified, 1);
}

TEST_F(DestTest, ModifyFromTheMenuWithoutChangeLeavesTheList) {
  Seed(
      {Rec("ALPHA", 0, "400000000001", 4), Rec("BRAVO", 0, "400000000002", 4)});
  DDest d(FakeStore::Calls());
  Steps({[&] { MoveSel(IDC_DESTLIST, 2); }, [&] { Menu('E', 'M'); },
         [&] {
           ASSERT_TRUE(DialogOpen("Destination"));
           EXPECT_EQ(ui::ActiveDialog()->ItemText(IDC_NAME), "BRAVO");
           ui::FeedKey(ui::VK_RETURN);
         },
         [&] { EXPECT_EQ(d.ListSel(IDC_DESTLIST), 1); }});
  d.RunModal();
  EXPECT_EQ(Names(d), (std::vector<std::string>{"ALPHA", "BRAVO"}));
  EXPECT_EQ(d.Modified, 0);
}

TEST_F(DestTest, WithoutSelectionModifyDeleteAndDoubleClickDoNothing) {
  Seed({Rec("ALPHA", 0, "400000000001", 4)});
  DDest d(FakeStore::Calls());
  bool opened = false;
  Steps({[&] {
           // The menu items are disabled without a selection, so the commands are posted straight
           // to the window to reach its own handling of them.
           PostMessage(d.Hwnd(), WM_COMMAND, CM_MODIFY, 0);
           PostMessage(d.Hwnd(), WM_COMMAND, CM_DELETE, 0);
           // A list notification carries the control in the low word and the event in the high
           // word.
           PostMessage(d.Hwnd(), WM_COMMAND,
                       MAKELONG(IDC_DESTLIST, ui::LBN_DBLCLK), 0);
         },
         [&] { opened = DialogOpen("Destination"); }});
  d.RunModal();
  EXPECT_FALSE(opened);
  EXPECT_EQ(d.pEntries->Count(), 1);
  EXPECT_EQ(d.Modified, 0);
}

TEST_F(DestTest, DeleteSelectsTheNextLineOrTheOneBefore) {
  Seed({Rec("A", 0, "400000000001", 4), Rec("B", 0, "400000000002", 4),
        Rec("C", 0, "400000000003", 4)});
  DDest d(FakeStore::Calls());
  Steps({[&] { MoveSel(IDC_DESTLIST, 2); },
         [&] { Menu('E', 'D'); },  // deletes B: C moves up to the same index
         [&] {
           EXPECT_EQ(d.ListSel(IDC_DESTLIST), 1);
           EXPECT_EQ(d.ListText(IDC_DESTLIST, 1).substr(0, 1), "C");
           Menu('E', 'D');  // deletes C, the last: A before it is selected
         },
         [&] { EXPECT_EQ(d.ListSel(IDC_DESTLIST), 0); }});
  d.RunModal();
  EXPECT_EQ(Names(d), (std::vector<std::string>{"A"}));
  EXPECT_EQ(d.Modified, 1);
  EXPECT_TRUE(ui::ShownBoxes().empty());  // no question before a delete
}

TEST_F(DestTest, SaveReplacesTheStoredListInOrder) {
  // Stored out of order on purpose: after the save the store must hold A, B, C, which shows that
  // the whole sorted list was written and C not just appended.
  Seed({Rec("B", 0, "400000000002", 4), Rec("A", 0, "400000000001", 4)});
  DDest d(FakeStore::Calls());
  Steps({[&] { Menu('F', 'S'); },  // nothing to save yet
         [&] {
           // Counts do not go below zero, so a sum of 0 means that none of the three calls was
           // made.
           EXPECT_EQ(store_.saveCalls + store_.deleteCalls + store_.addCalls,
                     0);
           Menu('E', 'A');
         },
         [&] { FillAdd("C", "400000000003"); }, [&] { Menu('F', 'S'); }});
  d.RunModal();
  EXPECT_EQ(d.Modified, 0);
  ASSERT_EQ(store_.saved.size(), 3u);
  EXPECT_STREQ(store_.saved[0].DestinationName, "A");
  EXPECT_STREQ(store_.saved[1].DestinationName, "B");
  EXPECT_STREQ(store_.saved[2].DestinationName, "C");
  EXPECT_EQ(store_.saveCalls, 1);
}

// The deletion must survive two failed saves, one from the menu and one from the close query, and
// the second must also stop the window from closing.
TEST_F(DestTest, FailedSaveIsReportedAndKeepsTheChanges) {
  store_.failSave = true;
  Seed({Rec("A", 0, "400000000001", 4)});
  DDest d(FakeStore::Calls());
  // Answers are used up in the order queued, so these three must match the order in which the
  // boxes appear.
  ui::QueueBoxAnswer(IDOK);   // the failure
  ui::QueueBoxAnswer(IDYES);  // the close query: save
  ui::QueueBoxAnswer(IDOK);   // the failure again: the editor stays open
  bool stillOpen = false;
  Steps({[&] { MoveSel(IDC_DESTLIST, 1); }, [&] { Menu('E', 'D'); },
         [&] { Menu('F', 'S'); },
         [&] {
           EXPECT_EQ(d.Modified, 1);
           ui::FeedKey(ui::AltKey('X'));
         },
         [&] { stillOpen = d.IsRunning(); }});
  d.RunModal();
  EXPECT_TRUE(stillOpen);
  const auto &boxes = ui::ShownBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "The destinations could not be saved.");
  EXPECT_EQ(boxes[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
  EXPECT_EQ(boxes[1].text, kQuestion);
  EXPECT_EQ(boxes[2].text, "The destinations could not be saved.");
  EXPECT_EQ(d.Modified, 1);
  // A was deleted in the window only; since no save succeeded, the store still has it.
  ASSERT_EQ(store_.saved.size(), 1u);
}

// What one answer to the close query must lead to: whether the window ends, and whether the list
// is written first.
struct CloseCase {
  const char *title;
  int answer;
  bool ends;
  bool saves;
};

TEST_F(DestTest, CloseQueryWithEachAnswer) {
  const CloseCase cases[] = {
      {"cancel", IDCANCEL, false, false},
      {"no", IDNO, true, false},
      {"yes", IDYES, true, true},
  };
  for (const CloseCase &c : cases) {
    SCOPED_TRACE(c.title);
    Reset();
    // Restores the list and counters of the fake, which the case before may have changed.
    store_ = edtest::FakeStore{};
    Seed({Rec("A", 0, "400000000001", 4)});
    DDest d(FakeStore::Calls());
    // Stays false when the window ends before the last step can run, which is the value expected
    // for the answers that close it.
    bool running = false;
    ui::QueueBoxAnswer(c.answer);
    Steps({[&] { MoveSel(IDC_DESTLIST, 1); }, [&] { Menu('E', 'D'); },
           [&] { ui::FeedKey(ui::AltKey('X')); },
           [&] { running = d.IsRunning(); }});
    int result = d.RunModal();
    ASSERT_EQ(ui::ShownBoxes().size(), 1u);
    const ui::ShownBox &box = ui::ShownBoxes()[0];
    EXPECT_EQ(box.text, kQuestion);
    EXPECT_EQ(box.caption, "Destination List Editor");
    // Three buttons: a close started by the operator can still be called off, unlike one that
    // comes through wm_CloseNow.
    EXPECT_EQ(box.style & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
    EXPECT_EQ(box.style & MB_ICONMASK, static_cast<UINT>(MB_ICONQUESTION));
    EXPECT_EQ(running, !c.ends);
    if (c.ends) {
      EXPECT_EQ(result, IDCANCEL);
    }
    // The only entry was deleted, so a save leaves the store empty and no save leaves A in it.
    EXPECT_EQ(store_.saved.empty(), c.saves);
    // Answering No ends the window but does not clear the change mark.
    EXPECT_EQ(d.Modified, c.saves ? 0 : 1);
  }
}

TEST_F(DestTest, ExitWithoutChangesAsksNothing) {
  DDest d(FakeStore::Calls());
  Steps({[&] { Menu('F', 'X'); }});
  EXPECT_EQ(d.RunModal(), IDCANCEL);
  EXPECT_TRUE(ui::ShownBoxes().empty());
}

// One state in which the close request can arrive. An answer of 0 means that no box is expected,
// and none is queued.
struct CloseNowCase {
  const char *title;
  bool change;
  bool dialogOpen;
  int answer;
  bool saves;
};

// The request must end the window in every state, also with the add dialog open. It may ask about
// unsaved changes, but with Yes and No only, so it cannot be refused.
TEST_F(DestTest, CloseNowAsksOnceWithYesAndNoAndEnds) {
  const CloseNowCase cases[] = {
      {"unchanged", false, false, 0, false},
      {"changed, no", true, false, IDNO, false},
      {"changed, yes", true, false, IDYES, true},
      {"changed, dialog open, yes", true, true, IDYES, true},
      {"unchanged, dialog open", false, true, 0, false},
  };
  for (const CloseNowCase &c : cases) {
    SCOPED_TRACE(c.title);
    Reset();
    store_ = edtest::FakeStore{};
    Seed({Rec("A", 0, "400000000001", 4), Rec("B", 0, "400000000002", 4)});
    DDest d(FakeStore::Calls());
    if (c.answer) ui::QueueBoxAnswer(c.answer);
    if (c.change)
      Steps({[&] { MoveSel(IDC_DESTLIST, 1); }, [&] { Menu('E', 'D'); }});
    if (c.dialogOpen)
      Steps({[&] { Menu('E', 'A'); },
             [&] {
               ASSERT_TRUE(DialogOpen("Destination"));
               // A name without an address would not pass the dialog's checks. The box counts
               // below show that it is dropped without a validation message.
               TypeInto(IDC_NAME, "HALF");
             }});
    Steps({[&] { PostMessage(d.Hwnd(), d.wm_CloseNow, 0, 0); }});
    d.RunModal();
    EXPECT_FALSE(d.IsRunning());
    // An empty queue shows that the window lived until the step that posts the request and did not
    // end for another reason before it.
    EXPECT_TRUE(steps_.empty());
    const auto &boxes = ui::ShownBoxes();
    if (c.change) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, kQuestion);
      EXPECT_EQ(boxes[0].style & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    } else {
      EXPECT_TRUE(boxes.empty());
    }
    EXPECT_EQ(store_.saveCalls, c.saves ? 1 : 0);
    if (c.saves) {
      ASSERT_EQ(store_.saved.size(),
                1u);  // the half-filled dialog adds nothing
      // A was deleted and B remains; HALF from the open dialog must not get into the saved list.
      EXPECT_STREQ(store_.saved[0].DestinationName, "B");
    }
  }
}

// Registering the same text again gives the same number, which lets another program find the
// message by its name.
TEST_F(DestTest, CloseNowIsTheRegisteredMessage) {
  DDest d(FakeStore::Calls());
  EXPECT_EQ(d.wm_CloseNow, RegisterWindowMessage("wm_CloseNow"));
  // Zero is what a failed registration returns, and two failures would pass the comparison above.
  EXPECT_NE(d.wm_CloseNow, 0u);
}

// Posts the message twice: to an open window, which must come forward, and to a minimized one,
// which must also be restored.
TEST_F(DestTest, SecondInstanceMessageBringsTheWindowForward) {
  DDest d(FakeStore::Calls());
  int beeps = -1;
  // Starts true so that the final check fails if the last step did not run.
  bool iconicAfter = true;
  Steps({[&] {
           beeps = ui::BeepCount();
           PostMessage(d.Hwnd(), WM_DEST_ACTIVATE, 0, 0);
         },
         [&] {
           EXPECT_GT(ui::BeepCount(), beeps);  // raised: redrawn with a bell
           ShowWindow(d.Hwnd(), SW_MINIMIZE);
           EXPECT_TRUE(IsIconic(d.Hwnd()));
           // The posted message is handled after this step returns, so the result is read in the
           // next one.
           PostMessage(d.Hwnd(), WM_DEST_ACTIVATE, 0, 0);
         },
         [&] { iconicAfter = IsIconic(d.Hwnd()); }});
  d.RunModal();
  EXPECT_TRUE(steps_.empty());
  EXPECT_FALSE(iconicAfter);
}

// The name is built from the program's own path, so the test works out the same path and looks for
// it in the box text.
TEST_F(DestTest, HelpOpensTheFileNamedAfterTheProgram) {
  DDest d(FakeStore::Calls());
  ui::QueueBoxAnswer(IDOK);
  Steps({[&] { Menu('H', 'P'); }});
  d.RunModal();
  char self[120] = "";
  GetModuleFileName(nullptr, self, sizeof self);
  std::string expected = self;
  // Swaps the last three characters, as from "name.exe" to "name.hlp", and so counts on a
  // three-letter extension.
  expected.replace(expected.size() - 3, 3, "hlp");
  ASSERT_EQ(ui::ShownBoxes().size(), 1u);  // no help file beside the test
  EXPECT_EQ(ui::ShownBoxes()[0].caption, "Help");
  EXPECT_NE(ui::ShownBoxes()[0].text.find(expected), std::string::npos)
      << ui::ShownBoxes()[0].text;
}

// Opening the Edit menu highlights its first item, Add, without running it. The status line is the
// last screen row, and rows count from 0.
TEST_F(DestTest, StatusLineShowsTheHighlightedCommandsText) {
  DDest d(FakeStore::Calls());
  std::string last;
  Steps({[&] { ui::FeedKey(ui::AltKey('E')); },
         [&] { last = Line(ui::ScreenRows() - 1); }});
  d.RunModal();
  EXPECT_NE(last.find("Add a host destination entry"), std::string::npos)
      << last;
}

// The window is built but not run, so the log has to exist by the end of construction. Its path is
// a DOS path and must be mapped to a host path before the file system can be asked.
TEST_F(DestTest, OpensItsLog) {
  DDest d(FakeStore::Calls());
  std::string dos = qvlog::CurrentLogPath();
  ASSERT_NE(dos.find("morvel.log"), std::string::npos);
  char host[4096];
  ASSERT_GT(DosToHostPath(dos.c_str(), host, sizeof host), 0u);
  EXPECT_TRUE(std::filesystem::exists(host));
}

}  // namespace
