// A picture of the screen as the user asks for it: a PNG file of its own in
// the current folder (the championships' folder), never over another file.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace plat {

// "ligar-AAAAMMGG-HHMMSS.png" for that time, with "-2", "-3" ... before the
// extension for the later pictures of one second. Writes the 640 x 480
// colour indices there and gives the file's name; on failure, nothing is
// left behind and *err has the system's error.
bool save_screenshot(const uint8_t* pixels, std::time_t when, std::string* name, int* err);

}  // namespace plat
