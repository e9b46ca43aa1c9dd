// The headless host's promises: input delivered only when the program waits,
// clicks the driver holds, typed-ahead keys and bursts, the end of a run, the recordings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/headless/runner.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/process.h"
#include "platform/timing.h"
#include "support/cartella.h"

namespace {

using headless::run_script;
using headless::RunEnd;

// Runs small programs under the headless host, each with a short script of input, and checks what
// the program received and what the host recorded. The script and the program take turns: an event
// is held until the program waits for input, unless the script types it ahead or in a burst. Time
// is virtual and advances with delays and with reads, so a loop that merely polls still moves
// towards its end. Several programs loop forever on purpose and rely on the host to end them as
// idle, and values captured by reference survive that end.
TEST(Headless, KeysWaitForAProgramThatDiscardsWhatItDoesNotTake)
{
    // Like an edit field: after each key it drops whatever else is waiting.
    std::string got;
    auto h = run_script("key a\nkey b\nahead c\nkey d\n", [&] {
        // Stops at three keys, so a surviving c would give "abc" instead of "abd".
        while (got.size() < 3) {
            while (!kbhit())
                delay(50);
            got.push_back(static_cast<char>(getch()));
            // This is where c goes: it is typed ahead without waiting for the program, so it is
            // already in the buffer when b has been taken.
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
        // Three extended keys give two codes each and Esc gives one, seven in all; an eighth getch
        // would find no more input.
        for (int i = 0; i < 7; i++)
            got.push_back(getch());
        return 0;
    });
    EXPECT_EQ(got, (std::vector<int>{0, 59, 0, 75, 0, 45, 27}));
}

// Reads of the mouse, one after the other, that see the left button down,
// counted from the first that does, until one sees it up.
int letture_premuto(int pausa_ms = 0, int* x = nullptr, int* y = nullptr)
{
    // The four variables stand for the driver's registers and are passed by reference. Reset comes
    // first, and ax gets its function number again before every read.
    int16_t ax = plat::MOUSE_RESET, bx = 0, cx = 0, dx = 0;
    plat::mouse_driver(ax, bx, cx, dx);
    int n = 0;
    for (;;) {
        ax = plat::MOUSE_READ;
        plat::mouse_driver(ax, bx, cx, dx);
        // Bit 0 is the left button. Reads before the press are not counted, and if no press comes
        // the loop is left to the host to end.
        if (bx & 1) {
            // n is tested before it is raised, so the position is that of the first pressed read.
            // A caller that passes x must pass y too, since only x is tested for null.
            if (n++ == 0 && x) {
                *x = cx;
                *y = dx;
            }
        } else if (n) {
            return n;
        }
        // With no pause the clock moves by the reads alone.
        if (pausa_ms)
            delay(static_cast<unsigned>(pausa_ms));
    }
}

TEST(Headless, AClickIsAPressAndItsReleaseThatTheDriverHoldsForTheReadsAfterIt)
{
    int x = -1, y = -1, letture = 0;
    auto h = run_script("click 40 150\n", [&] {
        letture = letture_premuto(0, &x, &y);
        return 0;
    });
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 150);
    EXPECT_EQ(letture, 24);  // each read a millisecond: the reads end the hold before its 100 ms
    EXPECT_EQ(h->end(), RunEnd::Returned);
}

TEST(Headless, RunEndsIdleFiveSecondsAfterTheScript)
{
    auto h = run_script("key x\n", [] {
        getch();
        // Never finishes by itself: once the script is used up, the host ends the run from inside
        // getch.
        for (;;)
            getch();
        // Not reached, but it gives the lambda its int return type.
        return 0;
    });
    EXPECT_EQ(h->end(), RunEnd::Idle);
    EXPECT_GE(h->now_ms(), 5000u);
    EXPECT_LT(h->now_ms(), 5100u);
}

TEST(Headless, UnreadInputEndsTheRunIdleInsteadOfHanging)
{
    struct Caso {
        const char* script;
        // A part of the idle reason to look for, not the whole message.
        const char* motivo;
    };
    // The program reads only the mouse, as the team picker does.
    const Caso casi[] = {
        {"key x\nkey y\n", "line 1 (key x): the key was never read"},
        {"ahead x\nkey y\nclick 10 10\n", "a key nobody read"},
        {"ahead x\n", "a key nobody read"},
        {"burst 10 abc\n", "the key was never read"},
    };
    for (const Caso& c : casi) {
        auto h = run_script(c.script, [] {
            int16_t ax = 0, bx = 0, cx = 0, dx = 0;
            // Each read takes virtual time, so this loop reaches the idle limit although it never
            // calls delay.
            for (;;) {
                ax = plat::MOUSE_READ;
                plat::mouse_driver(ax, bx, cx, dx);
            }
            return 0;
        });
        EXPECT_EQ(h->end(), RunEnd::Idle) << c.script;
        EXPECT_NE(h->idle_reason().find(c.motivo), std::string::npos) << c.script << ": " << h->idle_reason();
        EXPECT_LT(h->now_ms(), 6000u) << c.script;
    }
    // and a click into a program that reads only the keyboard
    auto h = run_script("click 10 10\n", [] {
        // getch does not look at the mouse, so the click stays undelivered and becomes the reason
        // for the idle end.
        for (;;)
            getch();
        return 0;
    });
    EXPECT_EQ(h->end(), RunEnd::Idle);
    EXPECT_NE(h->idle_reason().find("click was never read"), std::string::npos) << h->idle_reason();
}

TEST(Headless, ABurstTypesAtItsPaceAndAFullBufferDropsTheRest)
{
    struct Caso {
        const char* script;
        unsigned attesa;  // ms the program is busy before it reads
        int in_attesa;    // keys waiting then
        std::string letti;
    };
    // In the second case twenty letters come 1 ms apart while the program is busy for 100 ms. The
    // buffer holds 15, a to o, and p to t are lost for good, not delivered later.
    const Caso casi[] = {
        {"burst 10 abcdef\n", 35, 4, "abcdef"},  // a at once, b at 10, c at 20, d at 30
        {"burst 1 abcdefghijklmnopqrst\n", 100, 15, "abcdefghijklmno"},
    };
    for (const Caso& c : casi) {
        int in_attesa = -1;
        std::string letti;
        run_script(c.script, [&] {
            // Ends when the first key arrives, so the busy time below is counted from that key and
            // not from the start of the run.
            while (!kbhit()) {
            }
            delay(c.attesa);
            // Counted before any getch, which would make room for more of the burst.
            in_attesa = plat::keyboard_pending();
            // Reads until the host ends the run; letti keeps what came before.
            for (;;)
                letti.push_back(static_cast<char>(getch()));
            return 0;
        });
        EXPECT_EQ(in_attesa, c.in_attesa) << c.script;
        EXPECT_EQ(letti, c.letti) << c.script;
    }
}

TEST(Headless, AWaitForInputEndsAtAKeyOrAClickAndOtherwiseLasts)
{
    std::vector<std::pair<bool, uint64_t>> attese;  // ended by input, after how long
    run_script("key a\nclick 5 5\n", [&] {
        // The three rounds meet the key, the click and no input at all, in that order.
        for (int i = 0; i < 3; i++) {
            uint64_t t0 = plat::clock_ms();
            bool input = delay_until_input(500);
            attese.push_back({input, plat::clock_ms() - t0});
            // A key left in the buffer would end the next wait at once.
            while (kbhit())
                getch();
            // Reads the click through to its release, so that the third wait finds no input left
            // over.
            if (i == 1)
                letture_premuto();
        }
        return 0;
    });
    ASSERT_EQ(attese.size(), 3u);
    EXPECT_TRUE(attese[0].first);
    EXPECT_LE(attese[0].second, 3u);
    EXPECT_TRUE(attese[1].first);
    EXPECT_LE(attese[1].second, 3u);
    EXPECT_FALSE(attese[2].first);
    // An exact figure is possible because the clock is virtual and does not depend on the machine.
    EXPECT_EQ(attese[2].second, 500u);
}

TEST(Headless, ExitCodeAndTonesAreRecorded)
{
    auto h = run_script("", [] {
        sound(659);
        delay(20);
        // Starting a second tone closes the first, so the two make two records of 20 ms without a
        // nosound between them.
        sound(880);
        delay(20);
        nosound();
        // Ends the run here: the code is 4 and not the 0 returned below.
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
        // The first picture is taken while the program waits here, before x is delivered, so it
        // shows red.
        getch();
        setfillstyle(SOLID_FILL, BLUE);
        bar(0, 0, 10, 10);
        // No key is left for this wait, but the second picture is taken during it, after the blue
        // bar.
        getch();
        return 0;
    });
    ASSERT_NE(h->shot("first"), nullptr);
    ASSERT_NE(h->shot("second"), nullptr);
    // Pixel 0 is the top left corner, which both bars cover.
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
    run_script(
        "",
        [&] {
            gettime(&before);
            // One second from 23:59:59 carries through seconds, minutes and hours to midnight.
            delay(1000);
            gettime(&after);
            return 0;
        },
        o);
    EXPECT_EQ(before.hour, 23);
    EXPECT_EQ(before.second, 59);
    EXPECT_EQ(after.hour, 0);
    EXPECT_EQ(after.minute, 0);
    EXPECT_EQ(after.second, 0);
}

TEST(Headless, CtrlBreakAndCtrlCReachTheHandlerAndNothingEnds)
{
    // Static because the handler is a plain function without captures; set to 0 again below since
    // its value outlives one run of the test.
    static int calls;
    calls = 0;
    int key = -1;
    auto h = run_script("key Ctrl-Break\nkey Ctrl-C\n", [&] {
        ctrlbrk([] {
            calls++;
            // By the library's convention a handler that returns 0 ends the program, so a nonzero
            // value lets it go on.
            return 1;
        });
        // Ctrl-Break calls the handler but leaves no code, so this one read passes over it and
        // returns the 3 of Ctrl-C.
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
    // Emptied so that the count below is of this script alone, whatever the refused ones left.
    ev.clear();
    EXPECT_TRUE(headless::parse_script("# comment\n\ntype Già\nkey Space\nwait 10\n", ev, err)) << err;
    // The comment and the blank line give no event. "Già" gives three, one for each character
    // although à takes two bytes in UTF-8; the space and the wait make five.
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_TRUE(ev[2].key.text);
    EXPECT_EQ(ev[2].key.codepoint, U'à');
    EXPECT_TRUE(ev[3].key.text);
    EXPECT_EQ(ev[3].key.codepoint, U' ');
}

// The command-line runner keeps nothing of a run in memory: what it draws,
// sounds, writes and pictures goes to the trace and the shots' files only.
TEST(Headless, ARunThatKeepsNothingStillTracesEverything)
{
    prova::CartellaTemporanea tmp;
    headless::Options o;
    o.keep_records = false;
    o.trace_file = tmp.percorso() + "/t.jsonl";
    auto h = run_script(
        "shot uno\nkey a\n",
        [] {
            int d = VGA, m = VGAHI;
            initgraph(&d, &m, "");
            for (int i = 0; i < 100; i++)
                outtextxy(10, 10, "Cant\x97");
            sound(440);
            delay(30);
            nosound();
            console_write("x");
            getch();
            return 0;
        },
        o);
    EXPECT_TRUE(h->texts().empty());
    EXPECT_TRUE(h->tones().empty());
    EXPECT_TRUE(h->shots().empty());
    EXPECT_TRUE(h->console().empty());
    // The host is released before its trace file is read, so that nothing it still has to write is
    // missed.
    h.reset();
    std::string trace = prova::leggi_file("t.jsonl");
    size_t testi = 0;
    // Stepping one past each match is needed, or find would return the same place forever.
    for (size_t at = 0; (at = trace.find("\"text\":\"Cantù\"", at)) != std::string::npos; at++)
        testi++;
    EXPECT_EQ(testi, 100u);
    EXPECT_NE(trace.find("\"ev\":\"tone\""), std::string::npos);
    EXPECT_NE(trace.find("\"ev\":\"shot\""), std::string::npos);
    EXPECT_NE(trace.find("\"ev\":\"console\""), std::string::npos);
}

}  // namespace
