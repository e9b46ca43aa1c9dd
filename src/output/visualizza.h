// Views of the teams, the whole calendar and single rounds.
#pragma once

int visualizza(int nsquadre);
// The whole-calendar view as "Campionato Completo" opens it, from round 1,
// until its "ESC".
void vista_calendario_completo(int nsquadre);
