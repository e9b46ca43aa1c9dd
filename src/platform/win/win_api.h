// Windows' own header as this host includes it: without the min and max
// macros, and without its names for the modifiers of hot keys, which are the
// platform's for the keyboard.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#undef MOD_ALT
#undef MOD_SHIFT
