// Windows' console events as the signals a Linux terminal or session sends
// for them, with Linux's numbers, for the same statuses on both systems.
#pragma once

namespace plat {

// Ctrl+C and Ctrl+Break: SIGINT (2); the console closed: SIGHUP (1); the end
// of the session or of the machine: SIGTERM (15).
int console_event_signal(unsigned long event);

}  // namespace plat
