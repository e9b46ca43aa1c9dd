// Printed reports.
#pragma once

void stampa(int nsquadre, int ngiornate, const char* file);
int contr_stamp();
