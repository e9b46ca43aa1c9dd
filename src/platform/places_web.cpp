// The user's folders in a browser. The page keeps the whole home folder
// (the championships, the settings, the state folder with its recoveries)
// in the browser's storage (ligar_archivio.js): before the program starts
// it is filled from there, and the program works on it in memory; each save
// then puts it back there whole, and is done only once the storage has it.
// Only one page of the program at a time writes the storage.
#include <emscripten.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/datafile.h"
#include "platform/fileset.h"
#include "platform/places.h"
#include "platform/quit.h"

// The page's side (ligar_archivio.js); what the storage answers.
extern "C" {
// Waits (the page goes on meanwhile) until the storage holds the folder.
int ligar_web_sync(void);
// The same, started only: the page is being left and cannot wait.
int ligar_web_sync_start(void);
// Whether this page is the one that writes the storage.
int ligar_web_writer(void);
}

namespace plat {

namespace {

enum Answer { KEPT = 0, NOT_WRITER = 1, FULL = 2, FAILED = 3 };

bool leaving = false;

bool may_write() { return ligar_web_writer() != 0; }

FileError keep()
{
    switch (leaving ? ligar_web_sync_start() : ligar_web_sync()) {
    case KEPT: return FileError::None;
    case NOT_WRITER: return FileError::Busy;
    case FULL: return FileError::NoSpace;
    default: return FileError::Io;
    }
}

const FolderStorage browser_storage{may_write, keep};

}  // namespace

// The page's folder of championships: made on the first visit, with the
// sample championship in it.
bool enter_championships_folder(std::string* where)
{
    namespace fs = std::filesystem;
    set_folder_storage(&browser_storage);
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
        // Kept from the first visit on, so that the next one finds it as it is.
        if (may_write())
            keep();
    }
    if (::chdir(folder.c_str()) != 0)
        return false;
    *where = folder;
    return true;
}

}  // namespace plat

// The page is being left: the work in memory saved as a recovery, as a
// logout saves it, from wherever the program waits; the storage's write is
// started, since nothing here may wait for it.
extern "C" EMSCRIPTEN_KEEPALIVE void ligar_web_keep_work(void)
{
    plat::leaving = true;
    plat::keep_work_now();
    plat::leaving = false;
}
