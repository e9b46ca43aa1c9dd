// The main menu: ten buttons polled one after the other, or their hot keys,
// until the user leaves.
#pragma once

[[noreturn]] void menu_principale();
