// F9, which the program never reads, as F12 is the window's picture: the
// championship in memory published beside the user's championships. The key
// only sets a request; the platform notices it at its next wait, in the
// program's own thread, and hands it to the hook the application registered.
#pragma once

namespace plat {

using PublishHook = void (*)();
void set_publish_hook(PublishHook hook);

// F9 was pressed (the keyboard BIOS sees it, in every host).
void request_publish();
// The platform's waits call this: a waiting request goes to the hook, which
// may itself wait for input meanwhile.
void publish_check();

void publish_reset();

}  // namespace plat
