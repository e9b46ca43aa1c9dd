/*
 * Empty view and print commands; contr_stamp answers that no printer is ready.
 */
#include "output/stampa.h"
#include "output/visualizza.h"

int visualizza(int) { return 0; }
void stampa(int, int, const char*) {}
int contr_stamp() { return 0; }
