// Tests of window timers and the busy cursor in the message loop.
#include "win/timer.h"

#include <gtest/gtest.h>

#include "uitest.h"
#include "win/cursor.h"
#include "win/msgbox.h"

namespace {

using namespace ui;

const ControlDef kControls[] = {{IDOK, Ctl::Button, "OK", 0, 0, 40, 8, S_DEFAULT}};
const DialogDef kDef{"Timed", 80, 24, kControls};

class Timed : public Dialog {
public:
    Timed() : Dialog(kDef) {}
    void OnInit() override { SetTimer(Hwnd(), 1, 200, nullptr); }
    void OnTimer(UINT id) override
    {
        fired.push_back(id);
        if (fired.size() == 3) {
            KillTimer(Hwnd(), 1);
            EndDialog(5);
        }
    }
    std::vector<UINT> fired;
};

class TimerTest : public uitest::LayerTest {};

TEST_F(TimerTest, TimersFireFromTheLoopUntilKilled)
{
    Timed d;
    EXPECT_EQ(d.RunModal(), 5);  // headless: time skips ahead to each timer
    EXPECT_EQ(d.fired, (std::vector<UINT>{1, 1, 1}));
    EXPECT_FALSE(KillTimer(d.Hwnd(), 1));
}

TEST_F(TimerTest, TimerNeedsAWindowOfThisProgram)
{
    EXPECT_EQ(SetTimer(nullptr, 1, 10, nullptr), 0u);
    Timed d;
    EXPECT_EQ(SetTimer(d.Hwnd(), 0, 10, nullptr), 0u);
    EXPECT_EQ(SetTimer(d.Hwnd(), 9, 10, nullptr), 9u);
    EXPECT_TRUE(KillTimer(d.Hwnd(), 9));
}

TEST_F(TimerTest, HourglassShowsABusyMark)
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

}  // namespace
