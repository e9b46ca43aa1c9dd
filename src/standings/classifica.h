// The standings screens: the table and the chart.
#pragma once

#include "state/stato.h"

int classifica(int nsquadre);
void grafico(int n, int giornata);
void classe();
