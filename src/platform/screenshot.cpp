/*
 * Builds a file name from the local time, claims it by creating the file, then writes the PNG
 * through a stream on that same file. Any failure after the creation removes the file again.
 */
#include <cerrno>
#include <cstdio>

#include "platform/host_calls.h"
#include "platform/os_file.h"

namespace plat {

bool save_screenshot(const uint8_t* pixels, std::time_t when, std::string* name, int* err)
{
    std::tm local{};
    localtime_r(&when, &local);
    char base[32];
    std::strftime(base, sizeof base, "ligar-%Y%m%d-%H%M%S", &local);
    // With two pictures already taken in one second the third gets "-3"; after "-999" the search
    // gives up with EEXIST.
    for (int n = 1; n < 1000; n++) {
        std::string candidate = std::string(base) + (n > 1 ? "-" + std::to_string(n) : "") + ".png";
        // Made exclusively: a file of that name, or a link, is never written through.
        os::File fd = os::create_new(candidate.c_str(), 0644);
        if (fd == os::NO_FILE && errno == EEXIST)
            continue;
        if (fd == os::NO_FILE) {
            *err = errno;
            return false;
        }
        std::FILE* f = os::stream_of(fd, true);
        if (!f) {
            *err = errno;
            os::remove(candidate.c_str());
            return false;
        }
        // Cleared first and read before fclose() can change it, so a failed write that sets no
        // errno is reported as EIO.
        errno = 0;
        bool ok = write_png(f, pixels, SCREEN_W, SCREEN_H) && os::sync_stream(f);
        int e = errno;
        if (std::fclose(f) != 0 && ok) {
            ok = false;
            e = errno;
        }
        if (!ok) {
            os::remove(candidate.c_str());
            *err = e ? e : EIO;
            return false;
        }
        *name = candidate;
        return true;
    }
    *err = EEXIST;
    return false;
}

}  // namespace plat
