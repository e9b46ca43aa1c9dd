/*
 * Builds the window title from a code page 437 name and hands it to the host, if one is installed.
 */
#include "platform/title.h"

#include "platform/cp437.h"
#include "platform/host.h"

namespace plat {

std::string title_for(const char* name)
{
    std::string t = "Ligar";
    if (name && *name)
        t += " \xE2\x80\x94 " + cp437_to_utf8(name);
    return t;
}

void title_championship(const char* name)
{
    if (host_installed())
        host().title_changed(title_for(name).c_str());
}

}  // namespace plat
