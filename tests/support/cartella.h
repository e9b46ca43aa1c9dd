// Tests that touch files run in a folder of their own, removed afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// A new, empty, private folder for a test's files.
std::string cartella_nuova();

// The environment of this process and of what it starts (unset: empty
// value, gone); the C library's time zone follows TZ at once.
void imposta_ambiente(const char* nome, const char* valore);
void togli_ambiente(const char* nome);

std::string leggi_file(const std::string& nome);
void scrivi_file(const std::string& nome, const std::string& contenuto);
bool esiste(const std::string& nome);
// A championship's three files, whole and in a row, to see that none changed.
std::string tre_file(const std::string& base);
// The names in the current folder, sorted, without the folder's lock, which
// the first save makes and every later one leaves there, empty.
std::vector<std::string> nomi_cartella();

// Another copy of the program at work in the current folder: a process that
// holds the folder's lock from its construction until lascia().
class AltraCopia {
public:
    AltraCopia();
    ~AltraCopia() { lascia(); }
    void lascia();
    AltraCopia(const AltraCopia&) = delete;
    AltraCopia& operator=(const AltraCopia&) = delete;

private:
    std::intptr_t pid_ = -1;
    std::intptr_t lascia_ = -1;  // the test's end of what the copy waits on
};

}  // namespace prova
