// Team archives: the line-up of a championship in a ".abc" file.
#pragma once

void salvarchivio(int n, int punti);
// Fills n, points, squ_vis and squadre from "<nome>.abc"; false when it cannot be read.
bool carica_archivio(const char* nome, int* n, int* punti);
