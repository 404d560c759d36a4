#include "shell/convertaction.h"

namespace lanterna {

std::vector<std::string> ConversionRange(const std::vector<std::string>& entries, int current,
                                         bool all)
{
    if (all)
        return entries;
    if (current < 0 || current >= static_cast<int>(entries.size()))
        return {};
    return {entries[static_cast<std::size_t>(current)]};
}

std::string FailureReport(const std::vector<FileOutcome>& outcomes)
{
    std::string failed;
    std::size_t count = 0;
    for (const auto& outcome : outcomes) {
        if (outcome.written())
            continue;
        ++count;
        failed += "\n" + FailureLine(outcome);
    }
    if (count == 0)
        return {};
    const std::string heading = count == 1
                                    ? "1 file could not be converted:"
                                    : std::to_string(count) + " files could not be converted:";
    return heading + "\n" + failed;
}

} // namespace lanterna
