/*
 * Asks Windows for the user's separators directly, with no format to parse, and for the local
 * time.
 */
#include "support/locale.h"

#include <windows.h>

namespace lanterna {

namespace {

std::string LocaleInfo(LCTYPE type, const char* fallback)
{
    char buffer[16] = {};
    const int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer, sizeof buffer);
    // The count includes the closing NUL: 0 is a failure and 1 an empty setting.
    return n > 1 ? std::string(buffer) : std::string(fallback);
}

} // namespace

StampSeparators LocaleStampSeparators()
{
    return {LocaleInfo(LOCALE_SDATE, "/"), LocaleInfo(LOCALE_STIME, ":")};
}

std::tm LocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    return local;
}

} // namespace lanterna
