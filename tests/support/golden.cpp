/*
 * Compares a drawn screen or a run of bytes with the copy kept under LIGAR_GOLDEN_DIR, and returns
 * an empty string on a match or a message for the test to show. In update mode the kept copy is
 * overwritten and nothing is compared. Otherwise a mismatch leaves the actual data under the
 * system's temporary folder.
 */
#include "support/golden.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/png_io.h"

namespace prova {

namespace {

bool aggiorna()
{
    const char* update = std::getenv("LIGAR_UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

// Where the actual picture or file of a difference goes.
std::filesystem::path fuori(const std::string& nome)
{
    // The name may hold subfolders, so the parent folders are made as well.
    std::filesystem::path out = std::filesystem::temp_directory_path() / "ligar-golden" / nome;
    std::filesystem::create_directories(out.parent_path());
    return out;
}

}  // namespace

std::string confronta_golden(const std::string& nome, const uint8_t* pixels)
{
    const std::string golden = std::string(LIGAR_GOLDEN_DIR) + "/" + nome + ".png";
    if (aggiorna()) {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        if (!headless::write_png(golden, pixels))
            return "cannot write " + golden;
        return {};
    }
    std::vector<uint8_t> atteso;
    int w = 0, h = 0;
    // The size is checked first because pixels carries no length: the loop below reads as many
    // entries as atteso holds.
    if (!headless::read_png(golden, atteso, w, h) || w != SCREEN_W || h != SCREEN_H)
        return "no golden picture " + golden + " (run with LIGAR_UPDATE_GOLDEN=1 to make it)";

    std::vector<uint8_t> diff(atteso.size());
    int differenti = 0, primo_x = -1, primo_y = -1;
    for (size_t i = 0; i < atteso.size(); i++) {
        bool d = atteso[i] != pixels[i];
        // In the diff picture light red marks a mismatch, while dark gray keeps the matching
        // drawing visible as a backdrop.
        diff[i] = d ? LIGHTRED : (pixels[i] == BLACK ? BLACK : DARKGRAY);
        // The count is zero before the increment only at the first mismatch; an index of SCREEN_W
        // + 5 then gives x = 5, y = 1.
        if (d && differenti++ == 0) {
            primo_x = static_cast<int>(i % SCREEN_W);
            primo_y = static_cast<int>(i / SCREEN_W);
        }
    }
    if (differenti == 0)
        return {};
    std::string actual = fuori(nome + ".actual.png").string();
    std::string diffp = fuori(nome + ".diff.png").string();
    headless::write_png(actual, pixels);
    headless::write_png(diffp, diff.data());
    return std::to_string(differenti) + " pixels differ from " + golden + ", first at (" + std::to_string(primo_x) +
           ", " + std::to_string(primo_y) + "); actual " + actual + ", diff " + diffp;
}

std::string confronta_byte(const std::string& nome, const std::string& byte)
{
    const std::string atteso_p = std::string(LIGAR_GOLDEN_DIR) + "/" + nome;
    if (aggiorna()) {
        std::filesystem::create_directories(std::filesystem::path(atteso_p).parent_path());
        std::ofstream f(atteso_p, std::ios::binary);
        f << byte;
        // Flushing before the check brings out a write error that buffering could hide until the
        // stream is destroyed.
        return f.flush() ? std::string() : "cannot write " + atteso_p;
    }
    std::ifstream in(atteso_p, std::ios::binary);
    if (!in)
        return "nothing kept as " + atteso_p + " (run with LIGAR_UPDATE_GOLDEN=1 to keep it)";
    std::string atteso((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (atteso == byte)
        return {};
    size_t i = 0;
    // Stops at the first unequal byte or at the end of the shorter one: "abc" against "abcd" gives
    // 3.
    while (i < atteso.size() && i < byte.size() && atteso[i] == byte[i])
        i++;
    std::string actual = fuori(nome + ".actual").string();
    std::ofstream(actual, std::ios::binary) << byte;
    return nome + " differs from " + atteso_p + " from byte " + std::to_string(i) + " (" + std::to_string(byte.size()) +
           " bytes, " + std::to_string(atteso.size()) + " kept); actual " + actual;
}

}  // namespace prova
