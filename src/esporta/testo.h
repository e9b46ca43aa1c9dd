// The championship's texts (code page 437, as the files hold them) written
// out in UTF-8 as each published format spells a text.
#pragma once

#include <cstdio>
#include <string>

// A name or a result field, read no further than its field.
std::string in_utf8(const char* campo, int lunghezza);
std::string nome_utf8(const char* nome);

void scrivi_html(std::FILE* f, const std::string& utf8);  // &, <, >, " and ' as entities
void scrivi_json(std::FILE* f, const std::string& utf8);  // a quoted JSON string
void scrivi_csv(std::FILE* f, const std::string& utf8);   // quoted when RFC 4180 asks for it

// A text of the championship (a team's or the championship's name) as a CSV
// cell: one that begins with =, +, - or @ would be taken for a formula by a
// spreadsheet, so it is written after an apostrophe, which spreadsheets read
// as "this cell is text"; one that begins with an apostrophe gets one too, so
// that a reader takes off one leading apostrophe, always, and has the name.
std::string testo_per_foglio(const std::string& utf8);

// A number as the program's table shows the English average: +2, +0, -3.
std::string con_segno(int v);

// A team's goal difference as league tables write it: +5, 0, -3.
std::string differenza_testo(const struct RecordSquadra& r);

// "14ª giornata": a matchday with its Italian ordinal.
std::string giornata_testo(int giornata);

// A time, in seconds since 1970, in the local time zone (TZ): "1º gennaio
// 2027, ore 9:05" as a page says it, "2027-01-01T09:05:00+01:00" as ISO 8601.
std::string data_testo(long long secondi);
std::string data_iso(long long secondi);
