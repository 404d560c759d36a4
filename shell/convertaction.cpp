#include "shell/convertaction.h"

#include "shell/mainlayout.h"

namespace lanterna {

static_assert(AllInTable(MainControls, ControlsOffDuringRun));

std::vector<std::string> ConversionRange(const std::vector<std::string>& entries, int current,
                                         bool all)
{
    if (all)
        return entries;
    // The negative test comes first, so -1 gives an empty range and the cast below is sound.
    if (current < 0 || current >= static_cast<int>(entries.size()))
        return {};
    return {entries[static_cast<std::size_t>(current)]};
}

FailureReportText FailureReport(const std::vector<FileOutcome>& outcomes)
{
    std::string failed;
    std::size_t count = 0;
    for (const auto& outcome : outcomes) {
        if (outcome.written())
            continue;
        // The break goes before every failure but the first, so three failures give two breaks and
        // none trails.
        if (count++ > 0)
            failed += "\n";
        failed += FailureLine(outcome);
    }
    if (count == 0)
        return {};
    const std::string summary = count == 1
                                    ? "1 file could not be converted."
                                    : std::to_string(count) + " files could not be converted.";
    return {summary, failed};
}

std::string ProgressText(std::size_t done, std::size_t total, bool cancelled)
{
    if (cancelled)
        return "Cancelling: finishing the files being converted...";
    // The plural follows the total, not the count done: "1 of 3 files converted", but "0 of 1 file
    // converted".
    return std::to_string(done) + " of " + std::to_string(total)
           + (total == 1 ? " file converted" : " files converted");
}

} // namespace lanterna
