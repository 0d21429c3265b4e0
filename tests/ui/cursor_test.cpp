// Tests of the cursor calls: the hourglass is a busy mark in the caption.
#include "win/cursor.h"

#include <gtest/gtest.h>

#include "uitest.h"
#include "win/msgbox.h"

namespace {

using namespace ui;

const ControlDef kControls[] = {{IDOK, Ctl::Button, "OK", 0, 0, 40, 8, S_DEFAULT}};
const DialogDef kDef{"Timed", 80, 24, kControls};

class CursorTest : public uitest::LayerTest {};

TEST_F(CursorTest, HourglassShowsABusyMark)
{
    HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(LoadCursor(nullptr, "other"), nullptr);
    Dialog d(kDef);
    std::string busy, idle;
    HCURSOR old = nullptr;
    Step([&] {
        old = SetCursor(wait);
        busy = ScreenText();
        SetCursor(old);
        idle = ScreenText();
        FeedKey(VK_RETURN);
    });
    EXPECT_EQ(d.RunModal(), IDOK);
    EXPECT_NE(busy.find("Wait..."), std::string::npos);
    EXPECT_EQ(idle.find("Wait..."), std::string::npos);
    EXPECT_FALSE(CursorIsWait());
}

TEST_F(CursorTest, TheBusyMarkLeavesANarrowBoxsCaptionWhole)
{
    HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    QueueBoxAnswer(IDOK);
    MessageBox(nullptr, "MAC Address Required.", "Validation Error!", MB_OK | MB_ICONINFORMATION);
    SetCursor(old);
    std::string screen;
    for (const std::string &l : ShownBoxes().back().screen)
        screen += l + "\n";
    EXPECT_NE(screen.find(" Validation Error! "), std::string::npos) << screen;
    EXPECT_NE(screen.find("Wait..."), std::string::npos) << screen;
}

}  // namespace
