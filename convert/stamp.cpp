#include "convert/stamp.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#include <locale.h>
#endif

namespace lanterna {

namespace {

#ifndef _WIN32
// The first character of a strftime format that is neither a conversion nor
// a modifier: "%d.%m.%Y" gives ".", "%H:%M:%S" gives ":".
std::string SeparatorOf(const char* format, const char* fallback)
{
    for (const char* p = format; p && *p; ++p) {
        if (*p == '%') {
            if (*++p == '\0')
                break;
            while (*p == 'E' || *p == 'O' || *p == '-' || *p == '_' || *p == '0' || *p == '^')
                ++p;
            if (*p == '\0')
                break;
            continue;
        }
        return std::string(1, *p);
    }
    return fallback;
}
#else
std::string LocaleInfo(LCTYPE type, const char* fallback)
{
    char buffer[16] = {};
    const int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer, sizeof buffer);
    return n > 1 ? std::string(buffer) : std::string(fallback);
}
#endif

std::string TwoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

} // namespace

StampSeparators LocaleStampSeparators()
{
#ifdef _WIN32
    return {LocaleInfo(LOCALE_SDATE, "/"), LocaleInfo(LOCALE_STIME, ":")};
#else
    // The user's own locale, without touching the process-wide one.
    locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0))
        return {};
    StampSeparators separators{SeparatorOf(nl_langinfo_l(D_FMT, user), "/"),
                               SeparatorOf(nl_langinfo_l(T_FMT, user), ":")};
    freelocale(user);
    return separators;
#endif
}

std::string GeneratorStamp(const std::tm& local, const StampSeparators& separators)
{
    char year[16];
    std::snprintf(year, sizeof year, "%04d", local.tm_year + 1900);
    return TwoDigits(local.tm_mday) + separators.date + TwoDigits(local.tm_mon + 1)
        + separators.date + year + " - " + TwoDigits(local.tm_hour) + separators.time
        + TwoDigits(local.tm_min) + separators.time + TwoDigits(local.tm_sec);
}

std::string CurrentGeneratorStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // Looking the locale up costs file reads; once per process is enough.
    static const StampSeparators separators = LocaleStampSeparators();
    return GeneratorStamp(local, separators);
}

std::string GeneratorLine(std::string_view stamp)
{
    return "<META NAME=\"GENERATOR\" CONTENT=\"Lanterna by Vestrand - " + std::string(stamp) + "\">";
}

} // namespace lanterna
