#include "platform/wake.h"
#include "platform/host_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>

namespace plat {

namespace {

int pipe_ends[2] = {-1, -1};
std::atomic<int> write_end{-1};

}  // namespace

void wake_host()
{
    int fd = write_end.load(std::memory_order_acquire);
    if (fd < 0)
        return;
    char c = 'w';
    // A full pipe already says it; the handler must not block or fail.
    ssize_t r = write(fd, &c, 1);
    (void)r;
}

int wake_host_fd()
{
    if (pipe_ends[0] < 0 && pipe2(pipe_ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return -1;
    write_end.store(pipe_ends[1], std::memory_order_release);
    return pipe_ends[0];
}

void wake_host_drain()
{
    if (pipe_ends[0] < 0)
        return;
    char buf[64];
    while (read(pipe_ends[0], buf, sizeof buf) > 0) {
    }
}

}  // namespace plat
