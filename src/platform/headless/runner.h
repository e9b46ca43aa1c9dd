// The ligar-headless command line, and the same for tests in C++.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/headless/headless_host.h"

namespace headless {

// ligar-headless --script FILE [--dir DIR] [--shots DIR] [--trace FILE]
//   [--printer FILE] [--printer-status ready|offline|nopaper] [--time HH:MM:SS]
//   [--no-graphics] [--no-mouse] [--shots-cursor]
// Exit status: the program's exit code, 3 when the run ended idle, 2 for a bad call.
int runner_main(int argc, char** argv, const std::function<int()>& program);

// Runs a program on a script given as text, in the current directory. A script
// that does not parse is a mistake in the test: the process stops with a message.
std::unique_ptr<HeadlessHost> run_script(const std::string& script, const std::function<int()>& program,
                                         const Options& opts = {});

}  // namespace headless
