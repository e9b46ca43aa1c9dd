// The floor under the program's figures: the least an SDL2 program with a
// window of the program's size can cost while it waits.
//
//   ligar-bench-pavimento attesa [SCALE]      a 640 x 480 picture at SCALE
//                                             (default 2), blocked in SDL_WaitEvent
//   ligar-bench-pavimento lampeggio [SCALE]   the same, blinking one 8 x 8 cell
//                                             as a text field's cursor does
//                                             (120 ms on, 60 ms off), each
//                                             change sent alone to the window
//
// Both show through the window's own surface, as the program does where GL
// would draw in software. They run until their window is closed or they are
// stopped.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool closing(const SDL_Event& ev)
{
    return ev.type == SDL_QUIT || (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_CLOSE);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || (std::strcmp(argv[1], "attesa") != 0 && std::strcmp(argv[1], "lampeggio") != 0)) {
        std::fprintf(stderr, "uso: ligar-bench-pavimento attesa|lampeggio [SCALA]\n");
        return 2;
    }
    bool blink = std::strcmp(argv[1], "lampeggio") == 0;
    int scale = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "ligar-bench-pavimento: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* w = SDL_CreateWindow("Ligar pavimento", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale,
                                     480 * scale, 0);
    SDL_Surface* s = w ? SDL_GetWindowSurface(w) : nullptr;
    if (!s) {
        std::fprintf(stderr, "ligar-bench-pavimento: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0xAA, 0xAA, 0xAA));
    SDL_UpdateWindowSurface(w);
    // Where a team name field's cursor blinks, at picture pixel (128, 455).
    SDL_Rect cell{128 * scale, 455 * scale, 8 * scale, 8 * scale};
    bool on = false;
    for (;;) {
        SDL_Event ev;
        bool got = blink ? SDL_WaitEventTimeout(&ev, on ? 120 : 60) : SDL_WaitEvent(&ev);
        if (got) {
            if (closing(ev))
                break;
            if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_EXPOSED)
                SDL_UpdateWindowSurface(w);
            continue;
        }
        on = !on;
        SDL_FillRect(s, &cell, on ? SDL_MapRGB(s->format, 0, 0, 0) : SDL_MapRGB(s->format, 0xAA, 0xAA, 0xAA));
        SDL_UpdateWindowSurfaceRects(w, &cell, 1);
    }
    SDL_Quit();
    return 0;
}
