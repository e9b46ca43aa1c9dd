// Every championship of a folder published at once, as a league keeps its
// categories: a page, two pictures and the CSV tables of each, and an index
// page linking them, the site put in place only whole.
#pragma once

#include "platform/formato.h"

#include <string>

#include "esporta/opzioni.h"
#include "esporta/pubblicazione.h"

// Loads the championship base (code page 437, in the current folder) and
// makes it ready to publish as o asks; false with the reason, in Italian
// and UTF-8, in *motivo.
bool carica_pubblicazione(const char* base, const Opzioni& o, Pubblicazione* p, std::string* motivo);

// A refusal said on standard error, in Italian; ESPORTA_RIFIUTATO.
LIGAR_PRINTF(1, 2) int rifiuta(const char* formato, ...);

// The site of the current folder's championships into the folder sito (a
// path from where the command was given). An ESPORTA_ status, or
// ESPORTA_INCOMPLETO when some championship could not be published.
int pubblica_sito(const Opzioni& o, const std::string& sito);

// What a site folder holds so that a later --sito may replace it.
constexpr const char* SEGNO_DEL_SITO = ".ligar-sito";
