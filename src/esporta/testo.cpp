/*
 * Turns the tables' fields, numbers and times into text, and writes text escaped for HTML, JSON or
 * CSV. Fields leave code page 437 through in_utf8, and the three writers take the result, each
 * escaping only what its format reserves and passing other bytes through unchanged.
 */
#include "esporta/testo.h"

#include <cstdio>
#include <cstring>

#include "platform/cp437.h"
#include "platform/ora_locale.h"
#include "state/stato.h"

// A field that fills its whole length has no terminator, so the search stops at lunghezza.
std::string in_utf8(const char* campo, int lunghezza)
{
    const void* fine = std::memchr(campo, '\0', static_cast<size_t>(lunghezza));
    size_t l = fine ? static_cast<size_t>(static_cast<const char*>(fine) - campo) : static_cast<size_t>(lunghezza);
    return plat::cp437_to_utf8(std::string(campo, l));
}

std::string nome_utf8(const char* nome) { return in_utf8(nome, LUNG_NOME); }

// Both kinds of quotes are escaped too, so the text also fits inside an attribute.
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
        // Unsigned, or the bytes of accented letters could be negative and pass for control
        // characters.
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
    // Quoted only when needed, with inner quotes doubled: a"b becomes "a""b".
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
    // A spreadsheet may take such a beginning for a formula: =A1 becomes '=A1. A leading
    // apostrophe gets another, so removing one gives the text back.
    if (!s.empty() && std::strchr("=+-@'", s[0]))
        return "'" + s;
    return s;
}

// Zero comes out as +0, which differenza_testo avoids.
std::string con_segno(int v) { return (v >= 0 ? "+" : "") + std::to_string(v); }

std::string differenza_testo(const RecordSquadra& r)
{
    int d = r.gol_fatti - r.gol_subiti;
    return d == 0 ? "0" : con_segno(d);
}

std::string giornata_testo(int giornata) { return std::to_string(giornata) + "ª giornata"; }

std::string data_testo(long long secondi)
{
    static const char* const mesi[12] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                         "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
    plat::OraLocale o = plat::ora_locale(secondi);
    char s[64];
    // The month counts from 1, the table from 0; only the first of the month takes the ordinal
    // sign.
    std::snprintf(s, sizeof s, "%d%s %s %d, ore %d:%02d", o.giorno, o.giorno == 1 ? "º" : "", mesi[o.mese - 1], o.anno,
                  o.ora, o.minuto);
    return s;
}

std::string data_iso(long long secondi)
{
    plat::OraLocale o = plat::ora_locale(secondi);
    // The offset is in seconds and its sign is printed apart: -12600 gives -03:30.
    int scarto = o.scarto < 0 ? -o.scarto : o.scarto;
    char s[48];
    std::snprintf(s, sizeof s, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", o.anno, o.mese, o.giorno, o.ora, o.minuto,
                  o.secondo, o.scarto < 0 ? '-' : '+', scarto / 3600, scarto / 60 % 60);
    return s;
}
