// For the tests that put a host's keys beside the script's keys of the
// headless host: the keyboard's buffer read out, the Breaks it counted, and
// the keys a script names, each on an empty keyboard.
#pragma once

#include <vector>

#include "platform/headless/script.h"
#include "platform/host_calls.h"
#include "platform/keyboard.h"

namespace prova {

using Codici = std::vector<int>;

inline int rotture = 0;
inline int conta_rottura()
{
    rotture++;
    return 1;
}

// An empty keyboard that counts its Breaks.
inline void tastiera_vuota()
{
    plat::keyboard_reset();
    ctrlbrk(conta_rottura);
}

// What the program reads of the buffer, to its end.
inline Codici letti()
{
    Codici out;
    while (plat::keyboard_pending())
        out.push_back(getch());
    return out;
}

// What the program reads of the key a script names; {-1} for a name the
// scripts have not.
inline Codici dal_copione(const char* nome)
{
    tastiera_vuota();
    headless::Keystroke k;
    if (!headless::parse_key(nome, k))
        return {-1};
    headless::press(k);
    return letti();
}

}  // namespace prova
