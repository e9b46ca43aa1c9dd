// The end of the program. The program leaves through here, never through exit().
#pragma once

[[noreturn]] void program_exit(int code);
