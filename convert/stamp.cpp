/*
 * Formats a broken-down time as text and wraps such text in the page's generator tag. The stamp of
 * the moment reads the clock at each call, while its separators are looked up once and kept.
 */
#include "convert/stamp.h"

#include <cstdio>

namespace lanterna {

namespace {

std::string TwoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

} // namespace

std::string GeneratorStamp(const std::tm& local, const StampSeparators& separators)
{
    char year[16];
    // tm counts years from 1900 and months from 0: tm_year 126 with tm_mon 0 gives 2026 and 01.
    std::snprintf(year, sizeof year, "%04d", local.tm_year + 1900);
    return TwoDigits(local.tm_mday) + separators.date + TwoDigits(local.tm_mon + 1)
           + separators.date + year + " - " + TwoDigits(local.tm_hour) + separators.time
           + TwoDigits(local.tm_min) + separators.time + TwoDigits(local.tm_sec);
}

std::string CurrentGeneratorStamp()
{
    // Looking the locale up costs file reads; once per process is enough.
    static const StampSeparators separators = LocaleStampSeparators();
    return GeneratorStamp(LocalTimeNow(), separators);
}

std::string GeneratorLine(std::string_view stamp)
{
    return "<META NAME=\"GENERATOR\" CONTENT=\"Lanterna by Vestrand - " + std::string(stamp)
           + "\">";
}

} // namespace lanterna
