// Pictures in the program's 16 colours as indexed PNG files.
#pragma once

#include <cstdint>
#include <cstdio>

namespace plat {

// Writes w x h colour indices, row by row, with the program's palette; false
// when the stream refused (the caller closes it).
bool write_png(std::FILE* f, const uint8_t* pixels, int w, int h);

}  // namespace plat
