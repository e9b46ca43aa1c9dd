// Tests that touch files run in a folder of their own, removed afterwards.
#pragma once

#include <string>

namespace prova {

class CartellaTemporanea {
public:
    CartellaTemporanea();   // creates it and moves into it
    ~CartellaTemporanea();  // moves back and removes it
    const std::string& percorso() const { return percorso_; }
    CartellaTemporanea(const CartellaTemporanea&) = delete;
    CartellaTemporanea& operator=(const CartellaTemporanea&) = delete;

private:
    std::string percorso_;
    std::string prima_;
};

std::string leggi_file(const std::string& nome);
void scrivi_file(const std::string& nome, const std::string& contenuto);
bool esiste(const std::string& nome);
// A championship's three files, whole and in a row, to see that none changed.
std::string tre_file(const std::string& base);

}  // namespace prova
