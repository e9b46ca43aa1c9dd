// Work that the page around the program brings it (files from the computer
// to be written into the championships' folder): it must run in the
// program's own thread, where a save may wait for the storage. The host
// only says that there is some (host_calls.h); the platform hands it to the
// hook the application registered at the program's next wait, as it does a
// request to end, and the waits end for it as they do for one.
// (publish.cpp keeps both kinds of request.)
#pragma once

namespace plat {

using PageWorkHook = void (*)();
void set_page_work_hook(PageWorkHook hook);

bool page_work_pending();
// The platform's waits call this: waiting work goes to the hook, which may
// itself save and wait meanwhile.
void page_work_check();

void page_work_reset();

}  // namespace plat
