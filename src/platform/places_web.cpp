#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/datafile.h"
#include "platform/places.h"

namespace plat {

// The page's folder of championships, which the page keeps in the browser's
// storage: made on the first visit, with the sample championship in it.
bool enter_championships_folder(std::string* where)
{
    namespace fs = std::filesystem;
    const char* named = std::getenv("LIGAR_CARTELLA");
    const char* home = std::getenv("HOME");
    std::string folder = named && *named ? named : std::string(home && *home ? home : "/home/web_user") + "/Ligar";
    std::error_code e;
    if (!fs::exists(folder, e)) {
        if (!make_folders(folder))
            return false;
        for (const auto& f : fs::directory_iterator(installed_data_dir() + "/esempio", e))
            if (f.is_regular_file(e))
                fs::copy_file(f.path(), fs::path(folder) / f.path().filename(), e);
    }
    if (::chdir(folder.c_str()) != 0)
        return false;
    *where = folder;
    return true;
}

}  // namespace plat
