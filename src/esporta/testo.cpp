#include "esporta/testo.h"

#include <cstring>

#include "platform/cp437.h"
#include "state/stato.h"

std::string in_utf8(const char* campo, int lunghezza)
{
    const void* fine = std::memchr(campo, '\0', static_cast<size_t>(lunghezza));
    size_t l = fine ? static_cast<size_t>(static_cast<const char*>(fine) - campo) : static_cast<size_t>(lunghezza);
    return plat::cp437_to_utf8(std::string(campo, l));
}

std::string nome_utf8(const char* nome) { return in_utf8(nome, LUNG_NOME); }

void scrivi_html(std::FILE* f, const std::string& s)
{
    for (char c : s) {
        switch (c) {
        case '&': std::fputs("&amp;", f); break;
        case '<': std::fputs("&lt;", f); break;
        case '>': std::fputs("&gt;", f); break;
        case '"': std::fputs("&quot;", f); break;
        case '\'': std::fputs("&#39;", f); break;
        default: std::fputc(c, f);
        }
    }
}

void scrivi_json(std::FILE* f, const std::string& s)
{
    std::fputc('"', f);
    for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            std::fprintf(f, "\\%c", c);
        else if (u < 0x20)
            std::fprintf(f, "\\u%04x", u);
        else
            std::fputc(c, f);
    }
    std::fputc('"', f);
}

void scrivi_csv(std::FILE* f, const std::string& s)
{
    if (s.find_first_of(",\"\r\n") == std::string::npos) {
        std::fputs(s.c_str(), f);
        return;
    }
    std::fputc('"', f);
    for (char c : s) {
        if (c == '"')
            std::fputc('"', f);
        std::fputc(c, f);
    }
    std::fputc('"', f);
}

std::string testo_per_foglio(const std::string& s)
{
    if (!s.empty() && std::strchr("=+-@'", s[0]))
        return "'" + s;
    return s;
}

std::string con_segno(int v) { return (v >= 0 ? "+" : "") + std::to_string(v); }

std::string giornata_testo(int giornata) { return std::to_string(giornata) + "° giornata"; }
