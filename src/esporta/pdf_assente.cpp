// A build without Cairo and Pango: the page's print layout is the way to a PDF.
#include "esporta/pdf.h"

const bool pdf_disponibile = false;

bool scrivi_documento_pdf(std::FILE*, const Pubblicazione&) { return false; }
