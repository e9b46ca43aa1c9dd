// A moment, in seconds since 1970, as the calendar and the clock of the
// local time zone (TZ) show it: what a published page says it was updated at.
#pragma once

namespace plat {

struct OraLocale {
    int anno, mese, giorno;  // mese from 1
    int ora, minuto, secondo;
    int scarto;  // seconds east of UTC
};

OraLocale ora_locale(long long secondi);

}  // namespace plat
