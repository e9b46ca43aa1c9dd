/*
 * Splits a moment into local date and time through the C library, which also supplies the UTC
 * offset.
 */
#include "platform/ora_locale.h"

#include <ctime>

namespace plat {

OraLocale ora_locale(long long secondi)
{
    std::time_t t = static_cast<std::time_t>(secondi);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {
        tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(tm.tm_gmtoff)};
}

}  // namespace plat
