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

#ifdef _WIN32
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

// The length of the UTF-8 character `text` starts with, or 1 when it does
// not start with one (a byte of a single-byte code page).
std::size_t LeadingCharacterLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
    if (lead >= 0xF5 || length > text.size())
        return 1;
    for (std::size_t n = 1; n < length; ++n)
        if ((static_cast<unsigned char>(text[n]) & 0xC0) != 0x80)
            return 1;
    return length;
}

} // namespace

std::string SeparatorOfFormat(std::string_view format, std::string_view fallback)
{
    for (std::size_t p = 0; p < format.size();) {
        if (format[p] != '%')
            return std::string(format.substr(p, LeadingCharacterLength(format.substr(p))));
        ++p;
        while (p < format.size() && std::string_view("EO-_0^").find(format[p]) != std::string_view::npos)
            ++p;
        // The conversion character itself.
        ++p;
    }
    return std::string(fallback);
}

StampSeparators LocaleStampSeparators()
{
#ifdef _WIN32
    return {LocaleInfo(LOCALE_SDATE, "/"), LocaleInfo(LOCALE_STIME, ":")};
#else
    // The user's own locale, without touching the process-wide one.
    locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0))
        return {};
    StampSeparators separators{SeparatorOfFormat(nl_langinfo_l(D_FMT, user), "/"),
                               SeparatorOfFormat(nl_langinfo_l(T_FMT, user), ":")};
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
