/*
 * Keeps one hook and one request flag; page_work_check runs the hook once however many requests
 * came before it, and never inside itself.
 */
#include "platform/page_work.h"

#include "platform/host_calls.h"

namespace plat {

namespace {

PageWorkHook hook;
bool requested, in_hook;

}  // namespace

void set_page_work_hook(PageWorkHook h) { hook = h; }

void request_page_work() { requested = true; }

bool page_work_pending() { return requested && hook && !in_hook; }

void page_work_check()
{
    if (!page_work_pending())
        return;
    // Cleared before the call, so a request made while the hook runs stays for a later check.
    requested = false;
    in_hook = true;
    hook();
    in_hook = false;
}

void page_work_reset()
{
    hook = nullptr;
    requested = in_hook = false;
}

}  // namespace plat
