#include "platform/publish.h"

namespace plat {

namespace {

PublishHook hook;
bool requested, in_hook;

}  // namespace

void set_publish_hook(PublishHook h) { hook = h; }

void request_publish() { requested = true; }

void publish_check()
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

void publish_reset()
{
    hook = nullptr;
    requested = in_hook = false;
}

}  // namespace plat
