/*
 * Moves the whole process into a fresh folder while one object lives, so relative names given to
 * the file helpers land there. The old directory is noted before the move and restored before the
 * delete. Names travel as UTF-8 and are converted through plat::os.
 */
#include "support/cartella.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/os_file.h"

namespace prova {

CartellaTemporanea::CartellaTemporanea()
{
    percorso_ = cartella_nuova();
    prima_ = plat::os::utf8_of(std::filesystem::current_path());
    std::filesystem::current_path(plat::os::path_of(percorso_));
}

CartellaTemporanea::~CartellaTemporanea()
{
    // Errors land in ec, because an exception leaving a destructor would end the process.
    std::error_code ec;
    std::filesystem::current_path(plat::os::path_of(prima_), ec);
    // Without owner rights, a folder that a test made read-only could not be emptied.
    std::filesystem::permissions(plat::os::path_of(percorso_), std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(plat::os::path_of(percorso_), ec);
}

std::string leggi_file(const std::string& nome)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(plat::os::path_of(nome), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void scrivi_file(const std::string& nome, const std::string& contenuto)
{
    std::ofstream out(plat::os::path_of(nome), std::ios::binary);
    out << contenuto;
}

bool esiste(const std::string& nome) { return std::filesystem::exists(plat::os::path_of(nome)); }

std::string tre_file(const std::string& base)
{
    return leggi_file(base + ".rsl") + "|" + leggi_file(base + ".cal") + "|" + leggi_file(base + ".rec");
}

std::vector<std::string> nomi_cartella()
{
    std::vector<std::string> v;
    for (const auto& e : std::filesystem::directory_iterator("."))
        if (e.path().filename() != ".ligar-blocco")
            v.push_back(plat::os::utf8_of(e.path().filename()));
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace prova
