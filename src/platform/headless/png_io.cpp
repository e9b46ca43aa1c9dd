/*
 * Opens the target file and leaves the encoding to plat::write_png.
 */
#include "platform/headless/png_io.h"

#include <cstdio>

#include "platform/host_calls.h"

namespace headless {

bool write_png(const std::string& path, const uint8_t* pixels, int w, int h)
{
    std::FILE* f = plat::os::open_stream(path.c_str(), "w");
    if (!f)
        return false;
    bool ok = plat::write_png(f, pixels, w, h);
    // Closing comes first so that it happens even after a failed write.
    return std::fclose(f) == 0 && ok;
}

}  // namespace headless
