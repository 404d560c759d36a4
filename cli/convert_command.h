#pragma once
// lanterna-convert from arguments to exit status, with its output going to
// the streams given, so it runs the same inside a test as in the program.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lanterna::cli {

enum ExitStatus : int { AllWritten = 0, SomethingFailed = 1, BadUsage = 2 };

// Arguments without the program name.
int RunConvertCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The style a coloured run uses without --style: the last one chosen in the
// main window while it is still a stored style, else style 0.
std::int32_t StyleWithoutOption(std::optional<std::int32_t> lastStyle, std::int32_t styleCount);

// One line per stored style, "  N  Name", under a heading.
std::string StoredStylesText(const std::vector<std::string>& names);

} // namespace lanterna::cli
