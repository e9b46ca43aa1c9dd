// ligar-esporta: a championship published as a web page, CSV tables or a
// JSON document. Refusals are said on standard error, in Italian.
#pragma once

// The exit status: 0 done, 1 the championship or the request refused (and
// nothing written), 2 a command line that cannot be understood, 3 a site
// published without the championships that could not be.
constexpr int ESPORTA_FATTO = 0;
constexpr int ESPORTA_RIFIUTATO = 1;
constexpr int ESPORTA_USO = 2;
// --sito: the site written, without a championship that could not be loaded.
constexpr int ESPORTA_INCOMPLETO = 3;

int ligar_esporta(int argc, char** argv);
