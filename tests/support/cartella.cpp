#include "support/cartella.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace prova {

CartellaTemporanea::CartellaTemporanea()
{
    char modello[] = "/tmp/ligar-prova-XXXXXX";
    char* p = mkdtemp(modello);
    if (!p)
        std::abort();
    percorso_ = p;
    prima_ = std::filesystem::current_path().string();
    std::filesystem::current_path(percorso_);
}

CartellaTemporanea::~CartellaTemporanea()
{
    std::error_code ec;
    std::filesystem::current_path(prima_, ec);
    std::filesystem::permissions(percorso_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(percorso_, ec);
}

std::string leggi_file(const std::string& nome)
{
    std::ifstream in(nome, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void scrivi_file(const std::string& nome, const std::string& contenuto)
{
    std::ofstream out(nome, std::ios::binary);
    out << contenuto;
}

bool esiste(const std::string& nome) { return std::filesystem::exists(nome); }

std::string tre_file(const std::string& base)
{
    return leggi_file(base + ".rsl") + "|" + leggi_file(base + ".cal") + "|" + leggi_file(base + ".rec");
}

}  // namespace prova
