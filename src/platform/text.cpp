// Placeholder until the embedded fonts land: every glyph is blank and stroked
// texts measure as the 8 x 8 font does.
#include "platform/text.h"

#include <cstring>

namespace plat::text {

namespace {
const uint8_t blank[16] = {};
}

double stroked_scale(int /*font*/, int charsize) { return charsize; }

int width(int /*font*/, int charsize, const char* text)
{
    return static_cast<int>(std::strlen(text)) * 8 * charsize;
}

int height(int /*font*/, int charsize) { return 8 * charsize; }

void draw(int, int, int, int, int, const char*, Plot, void*) {}

const uint8_t* glyph8x8(uint8_t) { return blank; }
const uint8_t* glyph8x16(uint8_t) { return blank; }

}  // namespace plat::text
