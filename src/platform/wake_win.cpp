#include "platform/host_calls.h"
#include "platform/wake.h"

#include <windows.h>

#include <atomic>

namespace plat {

namespace {

std::atomic<HANDLE> event{nullptr};

}  // namespace

// From any thread (a console's control handler runs on one of its own).
void wake_host()
{
    if (HANDLE e = event.load(std::memory_order_acquire))
        ::SetEvent(e);
}

// Windows has no pipe to watch beside a window's messages: a host waits on
// wake_host_event() instead.
int wake_host_fd() { return -1; }

void* wake_host_event()
{
    if (!event.load(std::memory_order_acquire)) {
        HANDLE e = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
        HANDLE none = nullptr;
        if (e && !event.compare_exchange_strong(none, e))
            ::CloseHandle(e);
    }
    return event.load(std::memory_order_acquire);
}

void wake_host_drain()
{
    if (HANDLE e = event.load(std::memory_order_acquire))
        ::ResetEvent(e);
}

}  // namespace plat
