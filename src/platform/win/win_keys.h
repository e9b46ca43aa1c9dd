// Windows' keys as the PC keyboard's: the platform's keys are the PC's scan
// codes (set 1), which Windows reports with every key.
#pragma once

#include <cstdint>

namespace win {

// The PC key for a key that went down (its virtual key, its scan code and
// whether it is one of the extended keys), or 0 for one the PC keyboard
// lacks or that types only text.
uint8_t pc_key(unsigned vk, unsigned scan, bool extended);

// The keys that change others, as Windows holds them with the message at
// hand. The right Alt is AltGr (it makes @ # [ ] on an Italian keyboard) and
// no Alt; with it, the Ctrl that Windows reports along is no Ctrl.
struct Held {
    bool shift = false, ctrl = false, left_alt = false, right_alt = false;
};
Held held_now();
// As the platform counts them.
unsigned modifiers(const Held& held);

// A key went down, into the platform's keyboard with the modifiers held.
void key_typed(unsigned vk, unsigned scan, bool extended, const Held& held);
// One UTF-16 unit of a character typed (WM_CHAR); a character beyond 16 bits
// comes in two, the first kept in high until the second.
void text_typed(wchar_t unit, wchar_t& high, const Held& held);

}  // namespace win
