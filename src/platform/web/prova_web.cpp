// What a driver of the page (the browser tests, the benchmarks) reads to
// type as a patient person does: whether the program has taken the keys and
// clicks it was given and looks for input again, and where the cursor
// covers the picture. It only
// reads and never waits, so the page may call it while the program sleeps
// in a wait; it keeps what it says in memory of its own, as the program's
// stack is then the sleeping program's.
#include <emscripten/emscripten.h>

#include "platform/host_calls.h"

namespace {
int stato[9];
plat::Rect cursore;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const int* ligar_web_prova()
{
    stato[0] = plat::keyboard_pending();
    stato[1] = plat::mouse_buttons();
    stato[2] = plat::cursor_rect(cursore) ? 1 : 0;
    stato[3] = cursore.x0;
    stato[4] = cursore.y0;
    stato[5] = cursore.x1;
    stato[6] = cursore.y1;
    stato[7] = static_cast<int>(plat::framebuffer_generation() & 0x7fffffff);
    stato[8] = static_cast<int>(plat::input_looks() & 0x7fffffff);
    return stato;
}
