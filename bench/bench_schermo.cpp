// How long the main screen and the full-screen clear take to draw in the
// headless host (whose animation steps cost no real time), next to the work
// they really do: every run of pixels they write, written again by plain
// memset and column loops, with nothing else around it.
//
//   ligar-bench-schermo [RUNS]      (default 50)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/schermi.h"
#include "platform/graphics.h"
#include "platform/headless/runner.h"
#include "ui/toolkit.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    int x, y, len;
    bool vertical;
};

std::vector<Run> runs;
long pixels = 0;

void seen(int x, int y, int len, bool vertical)
{
    runs.push_back({x, y, len, vertical});
    pixels += len;
}

struct Spread {
    double min, median, max;
};

template <typename F>
Spread times_ms(int n, F&& f)
{
    std::vector<double> t;
    for (int i = 0; i < n; i++) {
        auto t0 = Clock::now();
        f();
        t.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(t.begin(), t.end());
    return {t.front(), t[t.size() / 2], t.back()};
}

// The same runs of pixels, in the same order, as the cheapest code writes them.
void replay(const std::vector<Run>& what, uint8_t colour)
{
    uint8_t* fb = plat::framebuffer_mut();
    for (const Run& r : what) {
        uint8_t* p = fb + r.y * SCREEN_W + r.x;
        if (r.vertical)
            for (int k = 0; k < r.len; k++, p += SCREEN_W)
                *p = colour;
        else if (r.len == 1)
            *p = colour;
        else
            std::memset(p, colour, static_cast<size_t>(r.len));
    }
    // Keeps the compiler from dropping the writes of all runs but the last.
    plat::framebuffer_damage(0, 0, 0, 0);
}

struct Figures {
    const char* name;
    long pixels;
    size_t runs;
    Spread drawn, floor;
};

template <typename F>
Figures measure(const char* name, int n, F&& draw)
{
    runs.clear();
    pixels = 0;
    plat::observe_writes(seen);
    draw();
    plat::observe_writes(nullptr);
    std::vector<Run> mine = runs;
    Figures f{name, pixels, mine.size(), times_ms(n, draw), {}};
    int i = 0;
    f.floor = times_ms(n, [&] { replay(mine, static_cast<uint8_t>(i++ & 15)); });
    return f;
}

}  // namespace

int main(int argc, char** argv)
{
    int n = argc > 1 ? std::max(3, std::atoi(argv[1])) : 50;
    std::vector<Figures> all;
    headless::run_script("", [&] {
        Avvio_Grafica();
        all.push_back(measure("Preparo_Schermo", n, [] { Preparo_Schermo(); }));
        all.push_back(measure("Clear_Video", n, [] { Clear_Video(BLUE); }));
        return 0;
    });
    std::printf("%d runs each; min / median / max in ms\n", n);
    for (const Figures& f : all) {
        std::printf("%-16s %9ld pixels in %6zu runs (%.1f screens)\n", f.name, f.pixels, f.runs,
                    static_cast<double>(f.pixels) / (SCREEN_W * SCREEN_H));
        std::printf("  drawn          %8.3f / %8.3f / %8.3f\n", f.drawn.min, f.drawn.median, f.drawn.max);
        std::printf("  its runs alone %8.3f / %8.3f / %8.3f\n", f.floor.min, f.floor.median, f.floor.max);
        std::printf("  drawn / runs   %8.2f best over best, %.2f median over median\n", f.drawn.min / f.floor.min,
                    f.drawn.median / f.floor.median);
    }
    return 0;
}
