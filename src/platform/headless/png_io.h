// Pictures of the framebuffer as 16-colour indexed PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace headless {

// Writes w x h colour indices with the program's palette.
bool write_png(const std::string& path, const uint8_t* pixels, int w = 640, int h = 480);
// Reads an indexed PNG back as colour indices; false when it is not one of ours.
bool read_png(const std::string& path, std::vector<uint8_t>& pixels, int& w, int& h);

}  // namespace headless
