/*
 * Compares a screen of colour indices with its stored PNG, or rewrites that PNG when
 * LIGAR_UPDATE_GOLDEN is exactly 1. An empty string means success in both modes, and anything else
 * is a message ready to print. A mismatch also leaves the actual and diff pictures in the system's
 * temporary folder.
 */
#include "support/golden.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/png_io.h"

namespace prova {

std::string confronta_golden(const std::string& nome, const uint8_t* pixels)
{
    const std::string golden = std::string(LIGAR_GOLDEN_DIR) + "/" + nome + ".png";
    const char* update = std::getenv("LIGAR_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(LIGAR_GOLDEN_DIR);
        if (!headless::write_png(golden, pixels))
            return "cannot write " + golden;
        return {};
    }
    std::vector<uint8_t> atteso;
    int w = 0, h = 0;
    if (!headless::read_png(golden, atteso, w, h) || w != SCREEN_W || h != SCREEN_H)
        return "no golden picture " + golden + " (run with LIGAR_UPDATE_GOLDEN=1 to make it)";

    std::vector<uint8_t> diff(atteso.size());
    int differenti = 0, primo_x = -1, primo_y = -1;
    // pixels carries no size of its own, so it must hold at least as many entries as the golden.
    for (size_t i = 0; i < atteso.size(); i++) {
        bool d = atteso[i] != pixels[i];
        // Differences show in light red over a grey shadow of the drawing, which helps to place
        // them.
        diff[i] = d ? LIGHTRED : (pixels[i] == BLACK ? BLACK : DARKGRAY);
        if (d && differenti++ == 0) {
            // Rows lie end to end: with a width of 640, index 1290 is x 10, y 2.
            primo_x = static_cast<int>(i % SCREEN_W);
            primo_y = static_cast<int>(i / SCREEN_W);
        }
    }
    if (differenti == 0)
        return {};
    std::filesystem::path out = std::filesystem::temp_directory_path() / "ligar-golden";
    std::filesystem::create_directories(out);
    std::string actual = (out / (nome + ".actual.png")).string();
    std::string diffp = (out / (nome + ".diff.png")).string();
    headless::write_png(actual, pixels);
    headless::write_png(diffp, diff.data());
    return std::to_string(differenti) + " pixels differ from " + golden + ", first at (" + std::to_string(primo_x) +
           ", " + std::to_string(primo_y) + "); actual " + actual + ", diff " + diffp;
}

}  // namespace prova
