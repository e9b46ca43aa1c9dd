// Drawing code run with graphics started under the headless host, and the
// screen it left: how the tests that look at pixels draw.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/headless_host.h"

namespace prova {

struct Disegno {
    std::vector<uint8_t> fb;  // colour indices, row by row
    viewporttype vp{};        // the viewport the drawing left
    std::unique_ptr<headless::HeadlessHost> host;
    int at(int x, int y) const { return fb[static_cast<size_t>(y * SCREEN_W + x)]; }
};

// Starts graphics, runs f (on the script, for drawings that wait for keys)
// and keeps what it left.
Disegno disegna(const std::function<void()>& f, const std::string& script = "");

// The screen as it is now.
std::vector<uint8_t> schermo_ora();

}  // namespace prova
