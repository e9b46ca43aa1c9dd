// An A4 document of the championship: the standings with every column, the
// matchday's results and the next matches, the whole calendar. Its text is
// text (selectable, searchable); a table's heading is never left at the foot
// of a page without its rows. Drawn with Cairo and Pango where the build has
// them (LIGAR_CON_PDF); elsewhere the page's print layout is the way to a PDF.
#pragma once

#include <cstdio>

#include "esporta/pubblicazione.h"

// Whether this build writes PDF.
extern const bool pdf_disponibile;

// Dated as the championship was last changed (p.aggiornamento), so that the
// same championship gives the same bytes. False when the stream refused it,
// or without PDF in the build.
bool scrivi_documento_pdf(std::FILE* f, const Pubblicazione& p);
