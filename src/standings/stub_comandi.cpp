#include "standings/classifica.h"
#include "standings/storia.h"

int classifica(int) { return 0; }
void grafico(int, int) {}
void classe() {}
int storia(int, int) { return 0; }
