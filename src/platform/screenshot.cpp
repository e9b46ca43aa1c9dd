#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/host_calls.h"

namespace plat {

bool save_screenshot(const uint8_t* pixels, std::time_t when, std::string* name, int* err)
{
    std::tm local{};
    localtime_r(&when, &local);
    char base[32];
    std::strftime(base, sizeof base, "ligar-%Y%m%d-%H%M%S", &local);
    for (int n = 1; n < 1000; n++) {
        std::string candidate = std::string(base) + (n > 1 ? "-" + std::to_string(n) : "") + ".png";
        // Made exclusively: a file of that name, or a link, is never written through.
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            *err = errno;
            return false;
        }
        std::FILE* f = ::fdopen(fd, "wb");
        if (!f) {
            *err = errno;
            ::close(fd);
            ::unlink(candidate.c_str());
            return false;
        }
        errno = 0;
        bool ok = write_png(f, pixels, SCREEN_W, SCREEN_H) && ::fsync(fileno(f)) == 0;
        int e = errno;
        if (std::fclose(f) != 0 && ok) {
            ok = false;
            e = errno;
        }
        if (!ok) {
            ::unlink(candidate.c_str());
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
