// A person's hands at the real window, through XTest, for the benchmarks
// that time it: keys by their keysym, the pointer onto a picture pixel.
#pragma once

#include <X11/Xlib.h>

#include "vista.h"

namespace mani {

// A key pressed and released at once, as xdotool does, with Shift when the
// layout puts the keysym on the shifted level. False when no key has it.
bool premi(vista::Finestra& f, KeySym ks);
// The pointer onto picture pixel (x, y), as the X server moves it.
void muovi(vista::Finestra& f, int x, int y);

}  // namespace mani
