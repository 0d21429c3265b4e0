// Tests of the add/modify dialog on the headless screen: every check's
// message and focus, the type rules, and what the dialog hands back.
#include "ADDMOD.h"

#include <gtest/gtest.h>

#include <vector>

#include "DESTTYPES.h"
#include "RESOURCE.h"
#include "uitest.h"
#include "win/msgbox.h"

namespace {

using namespace morvel;
using edtest::Rec;

/* One operator action in the dialog: type a text into a field, or pick the
 * type that lies some lines from the selected one in the opened list. */
struct Act {
  // The control the action goes to. A table row applies its actions in the order given, so a row
  // that picks a type and then types an address has the address typed under the new type.
  int field;
  // Null makes this a pick in the drop-down list. An empty string is not null, so it goes to
  // TypeInto and stands for a field the operator has emptied.
  const char *text;
  int moves = 0;
};

// One refused attempt: the actions, then the string resource of the expected message and the
// control that must have the focus after it. With isNew set, orig is not used and the dialog gets
// a null record.
struct Case {
  const char *title;
  bool isNew;
  THostDestRec orig;
  std::vector<Act> acts;
  int fault;  // 0: accepted
  int focus;
};

class AddModTest : public edtest::UiTest {
 protected:
  // Enter from an edit line presses the default button, Ok.
  static void PressOk() {
    // The last action may have left the focus in the type list. Moving it to the name also means
    // that a focus found later on the address, type or SAP was put there by the check and not by
    // the typing.
    ui::ActiveDialog()->SetFocus(IDC_NAME);
    ui::FeedKey(ui::VK_RETURN);
  }
  // The two entries and the node name are what the name checks can collide with: "alpha" meets
  // ALPHA and "node1" meets NODE1, both in another case.
  void SetUp() override {
    UiTest::SetUp();
    list_.Add(Rec("ALPHA", LAN_TOKENRING, "400000000001", 4));
    list_.Add(Rec("XHOST", LAN_X25, "31102000001", 0));
    AddNode("NODE1");
  }

  // Runs the dialog with the actions, presses OK, and answers a fault's box.
  int Run(DAddModify &dlg, const std::vector<Act> &acts,
          int *focusAfter = nullptr) {
    // Focus moves at once and keys wait in the queue: one action a step.
    for (const Act &a : acts)
      AddStep([a] {
        // Tests for null and not for emptiness, so that a row with "" still reaches TypeInto.
        if (a.text)
          TypeInto(a.field, a.text);
        else
          PickInDrop(a.field, a.moves);
      });
    // OK has a step of its own, so the keys of the last action are worked off before the focus
    // moves to the name.
    AddStep([] { PressOk(); });
    // Reached with the dialog still open when OK was refused. The focus has to be read before
    // Escape ends the dialog; -1 matches no expected control if there is no dialog left.
    AddStep([focusAfter] {
      if (focusAfter)
        *focusAfter = ui::ActiveDialog() ? ui::ActiveDialog()->FocusId() : -1;
      ui::FeedKey(ui::VK_ESCAPE);
    });
    // The rows of a table share one fixture, so input, answers and boxes of the row before are
    // dropped here. The steps just added must stay, which is why they are not cleared until the
    // dialog has ended.
    ui::ClearInput();
    ui::ClearBoxAnswers();
    ui::ClearShownBoxes();
    if (focusAfter) ui::QueueBoxAnswer(IDOK);  // the fault's box
    int result = dlg.RunModal();
    // An accepted OK ends the dialog before the Escape step is needed. A step left in the queue
    // would otherwise play into the next row's dialog.
    steps_.clear();
    return result;
  }

  TEntries list_;
};

// Runs every row through a dialog of its own and expects exactly one box from it. Rows with
// several empty fields show the order of the checks: an untouched new dialog lacks both name and
// address, yet only the name is reported.
TEST_F(AddModTest, EveryFaultWithItsMessageAndFocus) {
  const THostDestRec alpha = Rec("ALPHA", LAN_TOKENRING, "400000000001", 4);
  const THostDestRec xhost = Rec("XHOST", LAN_X25, "31102000001", 0);
  // Type 7 is none of the four offered, so the list opens with no selection and OK must ask for a
  // type.
  const THostDestRec odd = Rec("ODD", 7, "400000000001", 4);
  // Some rows depend on what a type change leaves behind. Going from X.25 to Ethernet keeps the
  // 11-digit address, which is refused there, and going on to token ring keeps "N/A" as the SAP,
  // which is refused even after the address is corrected.
  const Case cases[] = {
      {"add untouched", true, {}, {}, IDS_NAME_REQUIRED, IDC_NAME},
      {"add emptied name",
       true,
       {},
       {{IDC_NAME, ""}},
       IDS_NAME_REQUIRED,
       IDC_NAME},
      {"blank in name",
       true,
       {},
       {{IDC_NAME, "TWO WORDS"}},
       IDS_NAME_SPACES,
       IDC_NAME},
      {"name of another entry, other case",
       true,
       {},
       {{IDC_NAME, "alpha"}},
       IDS_NAME_UNIQUE,
       IDC_NAME},
      {"node name", true, {}, {{IDC_NAME, "node1"}}, IDS_NAME_NODE, IDC_NAME},
      {"address untouched",
       true,
       {},
       {{IDC_NAME, "NEW"}},
       IDS_MAC_REQUIRED,
       IDC_ADDRESS},
      {"address untouched, ethernet",
       true,
       {},
       {{IDC_NAME, "NEW"}, {IDC_TYPE, nullptr, 1}},
       IDS_MAC_REQUIRED,
       IDC_ADDRESS},
      {"malformed address",
       true,
       {},
       {{IDC_NAME, "NEW"}, {IDC_ADDRESS, "12345"}},
       IDS_MAC_INVALID,
       IDC_ADDRESS},
      {"x.25 address not digits",
       true,
       {},
       {{IDC_NAME, "NEW"}, {IDC_TYPE, nullptr, 2}, {IDC_ADDRESS, "ABC"}},
       IDS_MAC_INVALID,
       IDC_ADDRESS},
      {"sap 00",
       true,
       {},
       {{IDC_NAME, "NEW"}, {IDC_ADDRESS, "400000000001"}, {IDC_SAP, "00"}},
       IDS_SAP_INVALID,
       IDC_SAP},
      {"sap 02",
       true,
       {},
       {{IDC_NAME, "NEW"}, {IDC_ADDRESS, "400000000001"}, {IDC_SAP, "02"}},
       IDS_SAP_INVALID,
       IDC_SAP},
      {"sap FD",
       true,
       {},
       {{IDC_NAME, "NEW"}, {IDC_ADDRESS, "400000000001"}, {IDC_SAP, "FD"}},
       IDS_SAP_INVALID,
       IDC_SAP},
      {"sap FF",
       true,
       {},
       {{IDC_NAME, "NEW"}, {IDC_ADDRESS, "400000000001"}, {IDC_SAP, "FF"}},
       IDS_SAP_INVALID,
       IDC_SAP},
      {"sap not hex",
       true,
       {},
       {{IDC_NAME, "NEW"}, {IDC_ADDRESS, "400000000001"}, {IDC_SAP, "ZZ"}},
       IDS_SAP_INVALID,
       IDC_SAP},
      {"sap emptied",
       true,
       {},
       {{IDC_NAME, "NEW"}, {IDC_ADDRESS, "400000000001"}, {IDC_SAP, ""}},
       IDS_SAP_INVALID,
       IDC_SAP},
      {"own name in another case",
       false,
       alpha,
       {{IDC_NAME, "alpha"}},
       IDS_NAME_UNIQUE,
       IDC_NAME},
      {"type change checks the old address",
       false,
       xhost,
       {{IDC_TYPE, nullptr, -1}},
       IDS_MAC_INVALID,
       IDC_ADDRESS},
      {"N/A left after leaving x.25",
       false,
       xhost,
       {{IDC_TYPE, nullptr, -2}, {IDC_ADDRESS, "400000000001"}},
       IDS_SAP_INVALID,
       IDC_SAP},
      {"stored type not offered", false, odd, {}, IDS_TYPE_REQUIRED, IDC_TYPE},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.title);
    DAddModify dlg(nullptr, c.isNew ? nullptr : &c.orig, list_);
    int focus = 0;
    // A refused OK keeps the dialog open, so the result comes from the Escape that Run feeds
    // afterwards.
    EXPECT_EQ(Run(dlg, c.acts, &focus), IDCANCEL);
    const auto &boxes = ui::ShownBoxes();
    // Must stop the test on a mismatch, because the lines below index the first box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, ResString(c.fault));
    EXPECT_EQ(boxes[0].caption, "Validation Error!");
    // The style word also carries the button set, so the icon bits are masked out before the
    // comparison.
    EXPECT_EQ(boxes[0].style & MB_ICONMASK,
              static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(focus, c.focus);
  }
}

// One accepted attempt: the record the dialog must hand back and its change mark. As in the fault
// table, orig counts only when isNew is false.
struct Accepted {
  const char *title;
  bool isNew;
  THostDestRec orig;
  std::vector<Act> acts;
  THostDestRec expected;
  // Follows the editing and not the outcome: retyping ALPHA over ALPHA gives an equal record but
  // still 1, and only the row without actions expects 0.
  int modified;
};

TEST_F(AddModTest, AcceptedRecords) {
  const THostDestRec alpha = Rec("ALPHA", LAN_TOKENRING, "400000000001", 4);
  // An Ethernet entry stored with SAP 0. Its SAP may stay unset as long as nobody touches it,
  // although "N/A" left over from a type change is refused.
  const THostDestRec nosap = Rec("NOSAP", LAN_ETHERNET, "020000000001", 0);
  // The SAP is typed as hexadecimal text, so "F8" must come back as 0xF8, which is 248. Where a
  // row types none, the preset 04 is expected, except for X.25, which stores 0 whatever was
  // preset.
  const Accepted cases[] = {
      {"token ring",
       true,
       {},
       {{IDC_NAME, "NEW"}, {IDC_ADDRESS, "400000000002"}},
       Rec("NEW", LAN_TOKENRING, "400000000002", 4),
       1},
      {"ethernet sap F8",
       true,
       {},
       {{IDC_NAME, "NEW"},
        {IDC_TYPE, nullptr, 1},
        {IDC_ADDRESS, "020000000002"},
        {IDC_SAP, "F8"}},
       Rec("NEW", LAN_ETHERNET, "020000000002", 0xF8),
       1},
      {"sap FC",
       true,
       {},
       {{IDC_NAME, "NEW"}, {IDC_ADDRESS, "400000000002"}, {IDC_SAP, "FC"}},
       Rec("NEW", LAN_TOKENRING, "400000000002", 0xFC),
       1},
      {"sap 04 typed",
       true,
       {},
       {{IDC_NAME, "NEW"}, {IDC_ADDRESS, "400000000002"}, {IDC_SAP, "04"}},
       Rec("NEW", LAN_TOKENRING, "400000000002", 4),
       1},
      {"frame relay needs no address",
       true,
       {},
       {{IDC_NAME, "FR1"}, {IDC_TYPE, nullptr, 3}},
       Rec("FR1", LAN_FRAMERELAY, "N/A", 4),
       1},
      {"x.25 stores no sap",
       true,
       {},
       {{IDC_NAME, "X1"}, {IDC_TYPE, nullptr, 2}, {IDC_ADDRESS, "31102000002"}},
       Rec("X1", LAN_X25, "31102000002", 0),
       1},
      {"lower-case address is upper-cased",
       true,
       {},
       {{IDC_NAME, "NEW"}, {IDC_ADDRESS, "4000000000ab"}},
       Rec("NEW", LAN_TOKENRING, "4000000000AB", 4),
       1},
      {"modify untouched", false, alpha, {}, alpha, 0},
      {"modify with own name retyped",
       false,
       alpha,
       {{IDC_NAME, "ALPHA"}},
       alpha,
       1},
      {"modify renamed",
       false,
       alpha,
       {{IDC_NAME, "Beta"}},
       Rec("Beta", LAN_TOKENRING, "400000000001", 4),
       1},
      {"untouched N/A sap stays none",
       false,
       nosap,
       {{IDC_ADDRESS, "020000000009"}},
       Rec("NOSAP", LAN_ETHERNET, "020000000009", 0),
       1},
  };
  for (const Accepted &c : cases) {
    SCOPED_TRACE(c.title);
    DAddModify dlg(nullptr, c.isNew ? nullptr : &c.orig, list_);
    // No focus pointer is passed, so Run queues no answer for a box; none is expected here.
    EXPECT_EQ(Run(dlg, c.acts), IDOK);
    // The streamed text is evaluated only when the check fails, so the first box is not indexed
    // while the list is empty.
    EXPECT_TRUE(ui::ShownBoxes().empty()) << ui::ShownBoxes()[0].text;
    EXPECT_STREQ(dlg.Dest.DestinationName, c.expected.DestinationName);
    EXPECT_EQ(dlg.Dest.LANType, c.expected.LANType);
    EXPECT_STREQ(dlg.Dest.MACAddress, c.expected.MACAddress);
    EXPECT_EQ(dlg.Dest.SAP, c.expected.SAP);
    EXPECT_EQ(dlg.Modified, c.modified);
  }
}

// Checks the dialog while it runs, since the step is called from inside RunModal. The line order
// tested here is the one the moves in the tables count on.
TEST_F(AddModTest, FieldsOfANewDestination) {
  DAddModify dlg(nullptr, nullptr, list_);
  Steps({[&] {
    EXPECT_EQ(dlg.ItemText(IDC_NAME), "");
    EXPECT_EQ(dlg.ItemText(IDC_ADDRESS), "");
    EXPECT_EQ(dlg.ItemText(IDC_SAP), "04");
    // A failed ASSERT leaves only this step, not the test; it keeps the texts below from being
    // asked for lines that do not exist.
    ASSERT_EQ(dlg.ListCount(IDC_TYPE), 4);
    EXPECT_EQ(dlg.ListText(IDC_TYPE, 0), "TokenRing or BAN");
    EXPECT_EQ(dlg.ListText(IDC_TYPE, 1), "Ethernet");
    EXPECT_EQ(dlg.ListText(IDC_TYPE, 2), "X.25 DTE");
    EXPECT_EQ(dlg.ListText(IDC_TYPE, 3), "FrameRelay/BNN");
    EXPECT_EQ(dlg.ListSel(IDC_TYPE), 0);
    EXPECT_EQ(dlg.FocusId(), IDC_NAME);
    std::string screen = ui::ScreenText();
    // Labels are 62 units (15 columns) wide, as the dialog lays them out.
    for (const char *label : {"Destination Name", "Address Type:", "Address:",
                              "Destination SAP", "Ok", "Cancel"})
      EXPECT_NE(screen.find(label), std::string::npos) << label << "\n"
                                                       << screen;
    EXPECT_EQ(dlg.Caption(), "Destination");
  }});
  dlg.RunModal();
}

// Types more than each field holds: 17 letters leave 13, 20 digits leave 15, and "abc" leaves two
// characters, upper-cased to "AB".
TEST_F(AddModTest, FieldLengthLimits) {
  DAddModify dlg(nullptr, nullptr, list_);
  Steps({[&] { TypeInto(IDC_NAME, "ABCDEFGHIJKLMNOPQ"); },
         [&] { TypeInto(IDC_ADDRESS, "12345678901234567890"); },
         [&] { TypeInto(IDC_SAP, "abc"); },
         [&] {
           // Read in a later step, because fed keys reach the fields only after the step that
           // queued them has returned.
           EXPECT_EQ(dlg.ItemText(IDC_NAME), "ABCDEFGHIJKLM");
           EXPECT_EQ(dlg.ItemText(IDC_ADDRESS), "123456789012345");
           EXPECT_EQ(dlg.ItemText(IDC_SAP), "AB");
         }});
  dlg.RunModal();
}

TEST_F(AddModTest, TypeRulesForTheFields) {
  DAddModify dlg(nullptr, nullptr, list_);
  Steps({[&] { PickInDrop(IDC_TYPE, 3); },
         [&] {
           EXPECT_EQ(dlg.ItemText(IDC_ADDRESS), "N/A");
           EXPECT_FALSE(dlg.IsItemEnabled(IDC_ADDRESS));
           EXPECT_TRUE(dlg.IsItemEnabled(IDC_SAP));
           MoveSel(IDC_TYPE, -1);
         },
         [&] {
           EXPECT_EQ(dlg.ItemText(IDC_SAP), "N/A");
           EXPECT_TRUE(dlg.IsItemEnabled(IDC_ADDRESS));
           EXPECT_FALSE(dlg.IsItemEnabled(IDC_SAP));
           MoveSel(IDC_TYPE, -1);
         },
         [&] {
           EXPECT_TRUE(dlg.IsItemEnabled(IDC_ADDRESS));
           EXPECT_TRUE(dlg.IsItemEnabled(IDC_SAP));
         }});
  dlg.RunModal();
}

// The type's rules must hold as soon as the dialog opens, without a change of type. The stored SAP
// 8 appears as two hexadecimal digits.
TEST_F(AddModTest, StoredFrameRelayEntryOpensWithAddressDisabled) {
  THostDestRec fr = Rec("FR", LAN_FRAMERELAY, "N/A", 8);
  DAddModify dlg(nullptr, &fr, list_);
  Steps({[&] {
    EXPECT_EQ(dlg.ListText(IDC_TYPE, dlg.ListSel(IDC_TYPE)), "FrameRelay/BNN");
    EXPECT_FALSE(dlg.IsItemEnabled(IDC_ADDRESS));
    EXPECT_EQ(dlg.ItemText(IDC_SAP), "08");
  }});
  dlg.RunModal();
}

TEST_F(AddModTest, StoredTypeNotOfferedSelectsNothingUntilChosen) {
  THostDestRec odd = Rec("ODD", 7, "400000000001", 4);
  DAddModify dlg(nullptr, &odd, list_);
  Steps({[&] {
           EXPECT_EQ(dlg.ListSel(IDC_TYPE), -1);
           MoveSel(IDC_TYPE, 1);
         },
         [&] { PressOk(); }});
  EXPECT_EQ(dlg.RunModal(), IDOK);
  EXPECT_EQ(dlg.Dest.LANType, LAN_TOKENRING);
  EXPECT_EQ(dlg.Modified, 1);
}

// One mistake and its repair. The last action must be the faulty one, as Enter is pressed from
// that field and the repair is typed without naming a field.
struct FixCase {
  const char *title;
  std::vector<Act> acts; /* end with the faulty text */
  const char *bad;       /* as the faulty field shows it */
  const char *fix;       /* typed at once after the box */
  THostDestRec want;
};

TEST_F(AddModTest, AFaultyFieldGetsItsTextSelectedSoTypingReplacesIt) {
  const FixCase cases[] = {
      {"name",
       {{IDC_ADDRESS, "400000000009"}, {IDC_NAME, "TWO WORDS"}},
       "TWO WORDS",
       "HOSTX",
       Rec("HOSTX", LAN_TOKENRING, "400000000009", 4)},
      {"address",
       {{IDC_NAME, "HOSTY"}, {IDC_ADDRESS, "12345"}},
       "12345",
       "400000000007",
       Rec("HOSTY", LAN_TOKENRING, "400000000007", 4)},
      {"sap",
       {{IDC_NAME, "HOSTZ"}, {IDC_ADDRESS, "400000000005"}, {IDC_SAP, "FD"}},
       "FD",
       "08",
       Rec("HOSTZ", LAN_TOKENRING, "400000000005", 8)},
  };
  for (const FixCase &c : cases) {
    SCOPED_TRACE(c.title);
    Reset();
    DAddModify dlg(nullptr, nullptr, list_);
    for (const Act &a : c.acts) AddStep([a] { TypeInto(a.field, a.text); });
    // Ok from the last field typed into, then the box's answer.
    AddStep([] { ui::FeedKey(ui::VK_RETURN); });
    // Only one answer is queued: the repaired record must pass the second OK without another box.
    ui::QueueBoxAnswer(IDOK);
    // Starts false, so the check after the run fails if the step below never finds the faulty text
    // on the screen.
    bool selected = false;
    AddStep([&] {
      int col = -1, row = -1;
      ASSERT_TRUE(ui::FindOnScreen(c.bad, &col, &row)) << ui::ScreenText();
      selected = true;
      // Every cell of the text must be in reverse; for "FD" that is the cell found and the one to
      // its right.
      for (int i = 0; c.bad[i]; ++i)
        selected =
            selected && (ui::ScreenAttr(col + i, row) & ui::ATTR_REVERSE) != 0;
      // Goes to whatever has the focus and does not empty the field first, so the result is right
      // only if the selection is replaced.
      ui::FeedText(c.fix);
      ui::FeedKey(ui::VK_RETURN);
    });
    EXPECT_EQ(dlg.RunModal(), IDOK);
    EXPECT_EQ(ui::ShownBoxes().size(), 1u);
    EXPECT_TRUE(selected);
    EXPECT_STREQ(dlg.Dest.DestinationName, c.want.DestinationName);
    EXPECT_STREQ(dlg.Dest.MACAddress, c.want.MACAddress);
    // Unary plus promotes the value to int, so a failure prints a number and not a character.
    EXPECT_EQ(+dlg.Dest.SAP, +c.want.SAP);
  }
}

// Escape after typing must discard the new name without checking it, hence no box and a change
// mark of 0.
TEST_F(AddModTest, CancelTakesNothing) {
  THostDestRec alpha = Rec("ALPHA", LAN_TOKENRING, "400000000001", 4);
  DAddModify dlg(nullptr, &alpha, list_);
  Steps({[&] { TypeInto(IDC_NAME, "OTHER"); },
         [&] { ui::FeedKey(ui::VK_ESCAPE); }});
  EXPECT_EQ(dlg.RunModal(), IDCANCEL);
  EXPECT_TRUE(ui::ShownBoxes().empty());
  EXPECT_EQ(dlg.Modified, 0);
}

// The dialog is built but not run: the wait cursor is tied to the object's life, and the inner
// block destroys it before the second check.
TEST_F(AddModTest, HourglassWhileTheDialogLives) {
  {
    DAddModify dlg(nullptr, nullptr, list_);
    EXPECT_TRUE(CursorIsWait());
  }
  EXPECT_FALSE(CursorIsWait());
}

}  // namespace
