// Runs the real ligar-esporta as a user would from a shell, and reads back
// what it wrote: its exit status, standard output and standard error apart,
// and CSV read strictly by RFC 4180.
#pragma once

#include <string>
#include <vector>

#include "support/comando_esterno.h"

namespace prova {

using Esito = EsitoComando;

// In the current folder. limite_file >= 0 caps the size of every file it
// writes, as a full disk would.
Esito esporta(const std::vector<std::string>& argomenti, long limite_file = -1);

using Tabella = std::vector<std::vector<std::string>>;

// Rows of fields. A line end that is not CR LF outside quotes, or a quote
// inside a field that is not quoted, fails the test that reads it.
Tabella leggi_csv(const std::string& testo);

// Text of a page with the entities a page or a browser writes spelt out.
std::string decodifica_html(std::string s);

// The folder's entries, names only, in name order.
std::vector<std::string> elenco(const std::string& cartella = ".");

}  // namespace prova
