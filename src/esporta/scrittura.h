// The three published formats, each written whole to a stream.
#pragma once

#include <cstdio>

#include "esporta/pubblicazione.h"

// One self-contained Italian page.
void scrivi_pagina_html(std::FILE* f, const Pubblicazione& p);
// One document with every table.
void scrivi_documento_json(std::FILE* f, const Pubblicazione& p);
// One CSV table (a Tabella), its header row first.
void scrivi_tabella_csv(std::FILE* f, const Pubblicazione& p, int tabella);
