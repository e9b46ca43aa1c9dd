// A host may sleep with no deadline at all while the program waits for the
// user. A signal that asks the program to end (a logout, a shutdown) must
// still end that sleep at once, so that the program sees the request at its
// next look for input: the signal's handler calls wake_host(), which only
// writes a byte to a pipe that the host watches, and so is safe in a handler.
#pragma once

namespace plat {

// Safe to call from a signal handler. Does nothing before a host asked for the pipe.
void wake_host();

// The end of the pipe a host watches is in platform/host_calls.h.

}  // namespace plat
