#pragma once
// The generator line every written page carries, and its date-time stamp.

#include "support/locale.h"

#include <ctime>
#include <string>
#include <string_view>

namespace lanterna {

// "dd/mm/yyyy - hh:mm:ss" with the given separators in place of "/" and ":".
std::string GeneratorStamp(const std::tm& local, const StampSeparators& separators);

// The stamp of this moment, local time, with the locale's separators.
std::string CurrentGeneratorStamp();

// <META NAME="GENERATOR" CONTENT="Lanterna by Vestrand - STAMP">
std::string GeneratorLine(std::string_view stamp);

} // namespace lanterna
