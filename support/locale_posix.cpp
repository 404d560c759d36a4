/*
 * Reads the separators from the date and time formats of the user's locale, and the local time
 * from the system clock.
 */
#include "support/locale.h"

#include <langinfo.h>
#include <locale.h>

namespace lanterna {

StampSeparators LocaleStampSeparators()
{
    // The user's own locale, without touching the process-wide one.
    locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0))
        return {};
    // The format texts belong to the locale object, so the separators are copied out before it is
    // freed.
    StampSeparators separators{SeparatorOfFormat(nl_langinfo_l(D_FMT, user), "/"),
                               SeparatorOfFormat(nl_langinfo_l(T_FMT, user), ":")};
    freelocale(user);
    return separators;
}

std::tm LocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

} // namespace lanterna
