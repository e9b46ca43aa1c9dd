// The headless host's promises: input delivered only when the program waits,
// clicks held 100 ms, typed-ahead keys, the end of a run, the recordings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/process.h"
#include "platform/timing.h"
#include "platform/headless/runner.h"

namespace {

using headless::RunEnd;
using headless::run_script;

TEST(Headless, KeysWaitForAProgramThatDiscardsWhatItDoesNotTake)
{
    // Like an edit field: after each key it drops whatever else is waiting.
    std::string got;
    auto h = run_script("key a\nkey b\nahead c\nkey d\n", [&] {
        while (got.size() < 3) {
            while (!kbhit())
                delay(50);
            got.push_back(static_cast<char>(getch()));
            while (kbhit())
                getch();
        }
        return 0;
    });
    EXPECT_EQ(got, "abd");  // the typed-ahead c is lost, the patient keys are not
    EXPECT_EQ(h->end(), RunEnd::Returned);
}

TEST(Headless, ExtendedKeysArriveAsZeroAndScanCode)
{
    std::vector<int> got;
    run_script("key F1\nkey Left\nkey Alt-X\nkey Esc\n", [&] {
        for (int i = 0; i < 7; i++)
            got.push_back(getch());
        return 0;
    });
    EXPECT_EQ(got, (std::vector<int>{0, 59, 0, 75, 0, 45, 27}));
}

TEST(Headless, ClickHoldsTheButtonForAHundredMilliseconds)
{
    uint64_t down_at = 0, up_at = 0;
    int x = -1, y = -1;
    run_script("click 40 150\n", [&] {
        int16_t ax = 0, bx = 0, cx = 0, dx = 0;
        plat::mouse_driver(ax, bx, cx, dx);
        for (;;) {
            ax = 3;
            plat::mouse_driver(ax, bx, cx, dx);
            if ((bx & 1) && !down_at) {
                down_at = plat::clock_ms();
                x = cx;
                y = dx;
            }
            if (down_at && !(bx & 1)) {
                up_at = plat::clock_ms();
                return 0;
            }
        }
    });
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 150);
    EXPECT_GE(up_at - down_at, 100u);
    EXPECT_LE(up_at - down_at, 102u);
}

TEST(Headless, RunEndsIdleFiveSecondsAfterTheScript)
{
    auto h = run_script("key x\n", [] {
        getch();
        for (;;)
            getch();
        return 0;
    });
    EXPECT_EQ(h->end(), RunEnd::Idle);
    EXPECT_GE(h->now_ms(), 5000u);
    EXPECT_LT(h->now_ms(), 5100u);
}

TEST(Headless, AKeyNobodyReadsEndsTheRunInsteadOfHanging)
{
    auto h = run_script("key x\nkey y\n", [] {
        int16_t ax = 0, bx = 0, cx = 0, dx = 0;
        for (;;) {
            ax = 3;
            plat::mouse_driver(ax, bx, cx, dx);  // never looks at the keyboard
        }
        return 0;
    });
    EXPECT_EQ(h->end(), RunEnd::Idle);
    EXPECT_NE(h->idle_reason().find("never read"), std::string::npos);
}

TEST(Headless, ExitCodeAndTonesAreRecorded)
{
    auto h = run_script("", [] {
        sound(659);
        delay(20);
        sound(880);
        delay(20);
        nosound();
        program_exit(4);
        return 0;
    });
    EXPECT_EQ(h->end(), RunEnd::Exited);
    EXPECT_EQ(h->exit_code(), 4);
    ASSERT_EQ(h->tones().size(), 2u);
    EXPECT_EQ(h->tones()[0].hz, 659u);
    EXPECT_EQ(h->tones()[0].ms, 20u);
    EXPECT_EQ(h->tones()[1].hz, 880u);
}

TEST(Headless, ShotPicturesTheScreenTheProgramWaitsOn)
{
    auto h = run_script("shot first\nkey x\nshot second\n", [] {
        int driver = VGA, mode = VGAHI;
        initgraph(&driver, &mode, "");
        setfillstyle(SOLID_FILL, RED);
        bar(0, 0, 10, 10);
        getch();
        setfillstyle(SOLID_FILL, BLUE);
        bar(0, 0, 10, 10);
        getch();
        return 0;
    });
    ASSERT_NE(h->shot("first"), nullptr);
    ASSERT_NE(h->shot("second"), nullptr);
    EXPECT_EQ(h->shot("first")->pixels[0], RED);
    EXPECT_EQ(h->shot("second")->pixels[0], BLUE);
}

TEST(Headless, TimeOfDayFollowsTheVirtualClock)
{
    headless::Options o;
    o.start_hour = 23;
    o.start_minute = 59;
    o.start_second = 59;
    time_of_day before{}, after{};
    run_script("", [&] {
        gettime(&before);
        delay(1000);
        gettime(&after);
        return 0;
    }, o);
    EXPECT_EQ(before.hour, 23);
    EXPECT_EQ(before.second, 59);
    EXPECT_EQ(after.hour, 0);
    EXPECT_EQ(after.minute, 0);
    EXPECT_EQ(after.second, 0);
}

TEST(Headless, CtrlBreakAndCtrlCReachTheHandlerAndNothingEnds)
{
    static int calls;
    calls = 0;
    int key = -1;
    auto h = run_script("key Ctrl-Break\nkey Ctrl-C\n", [&] {
        ctrlbrk([] { calls++; return 1; });
        key = getch();
        return 0;
    });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(key, 3);
    EXPECT_EQ(h->end(), RunEnd::Returned);
}

TEST(HeadlessScript, BadLinesAreRefusedWithTheirNumber)
{
    std::vector<headless::ScriptEvent> ev;
    std::string err;
    EXPECT_FALSE(headless::parse_script("key Enter\nclick 10\n", ev, err));
    EXPECT_NE(err.find("line 2"), std::string::npos);
    EXPECT_FALSE(headless::parse_script("key Banana\n", ev, err));
    EXPECT_FALSE(headless::parse_script("fly 1 2\n", ev, err));
    ev.clear();
    EXPECT_TRUE(headless::parse_script("# comment\n\ntype Già\nkey Space\nwait 10\n", ev, err)) << err;
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[2].key.ascii, 0x85);  // à in code page 437
    EXPECT_EQ(ev[3].key.ascii, ' ');
}

}  // namespace
