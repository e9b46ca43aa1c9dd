// How long the main screen and the full-screen clear take to draw in the
// headless host (whose animation steps cost no real time), next to the lower
// bound of filling the whole framebuffer once per step of the clear.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/schermi.h"
#include "platform/graphics.h"
#include "platform/headless/runner.h"
#include "ui/toolkit.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename F>
double migliore_ms(int volte, F&& f)
{
    double best = 1e30;
    for (int i = 0; i < volte; i++) {
        auto t0 = Clock::now();
        f();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return best;
}

}  // namespace

int main()
{
    double preparo = 0, clear = 0, riempimenti = 0;
    headless::run_script("", [&] {
        Avvio_Grafica();
        preparo = migliore_ms(50, [] { Preparo_Schermo(); });
        clear = migliore_ms(50, [] { Clear_Video(BLUE); });
        riempimenti = migliore_ms(50, [] {
            uint8_t* fb = plat::framebuffer_mut();
            // The call between fills keeps the compiler from dropping all but the last.
            for (int i = 0; i < 223; i++) {
                std::memset(fb, i & 15, SCHERMO_L * SCHERMO_A);
                plat::framebuffer_damage(0, 0, SCHERMO_L - 1, SCHERMO_A - 1);
            }
        });
        return 0;
    });
    std::printf("Preparo_Schermo          %8.3f ms\n", preparo);
    std::printf("Clear_Video              %8.3f ms\n", clear);
    std::printf("223 framebuffer fills    %8.3f ms  (lower bound for the clear)\n", riempimenti);
    std::printf("Clear_Video / fills      %8.2f\n", clear / riempimenti);
    std::printf("Preparo_Schermo / fills  %8.2f\n", preparo / riempimenti);
    return 0;
}
