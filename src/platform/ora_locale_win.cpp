#include "platform/ora_locale.h"

#include <ctime>

namespace plat {

// Windows' C runtime keeps no offset in its struct tm: it is the local time
// read back as if it were UTC, less the moment itself.
OraLocale ora_locale(long long secondi)
{
    std::time_t t = static_cast<std::time_t>(secondi);
    std::tm tm{};
    localtime_s(&tm, &t);
    std::tm copia = tm;
    long long scarto = static_cast<long long>(_mkgmtime(&copia)) - secondi;
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(scarto)};
}

}  // namespace plat
