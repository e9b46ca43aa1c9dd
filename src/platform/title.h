// The window's title names the championship being worked on.
#pragma once

#include <string>

namespace plat {

// The base name of the files it was last loaded from or saved to (code page
// 437), or none (an empty name) while it has no files of its own.
void title_championship(const char* name);
// "Ligar", or "Ligar — name", in UTF-8.
std::string title_for(const char* name);

}  // namespace plat
