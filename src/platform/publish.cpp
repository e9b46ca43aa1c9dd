#include "platform/publish.h"

#include "platform/host_calls.h"
#include "platform/page_work.h"

namespace plat {

namespace {

// A request from outside the program (F9, the page's work) that the
// platform's next wait hands to the application's hook, never within it.
struct Request {
    void (*hook)() = nullptr;
    bool requested = false, in_hook = false;
    bool pending() const { return requested && hook && !in_hook; }
    void check()
    {
        if (!requested || in_hook)
            return;
        requested = false;
        if (!hook)
            return;
        in_hook = true;
        hook();
        in_hook = false;
    }
};

Request publish, page_work;

}  // namespace

void set_publish_hook(PublishHook h) { publish.hook = h; }

void request_publish() { publish.requested = true; }

void publish_check() { publish.check(); }

void publish_reset() { publish = Request{}; }

void set_page_work_hook(PageWorkHook h) { page_work.hook = h; }

void request_page_work() { page_work.requested = true; }

bool page_work_pending() { return page_work.pending(); }

void page_work_check()
{
    if (page_work.pending())
        page_work.check();
}

void page_work_reset() { page_work = Request{}; }

}  // namespace plat
