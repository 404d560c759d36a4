#pragma once
// What Convert and Convert All decide before and after a run, without a window.

#include "convert/run.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace lanterna {

inline constexpr const char* EmptyListMessage = "Add one or more files to convert.";
inline constexpr const char* NoCurrentEntryMessage =
    "No file in the list is current: click the file to convert.";
inline constexpr const char* NoStyleMessage =
    "No style is selected: choose one in the style list, or untick "
    "\"Font color and Font styles\" to convert without colours.";

// The sources a run converts: every entry for Convert All; for Convert only
// the current entry (`current`, -1 for none), however many are selected.
std::vector<std::string> ConversionRange(const std::vector<std::string>& entries, int current,
                                         bool all);

// What a run's error box shows: a one-line summary ("2 files could not be
// converted.") and every file it could not convert with its reason, one a
// line, as the box's details. Both empty when every page was written.
struct FailureReportText {
    std::string summary;
    std::string details;
};
FailureReportText FailureReport(const std::vector<FileOutcome>& outcomes);

// A run shows its progress window once it has lasted longer than this: a
// window that flashes up for a short run only distracts.
inline constexpr std::chrono::milliseconds ProgressDelay{1000};

// The controls that would start a second run or change the file list or the
// style under a run: off while it goes. The list itself stays on, so pages
// already written can be looked at.
inline constexpr std::array ControlsOffDuringRun{
    "bAdd", "bClear",       "bConvert",     "bConvertAll",  "cColor",
    "cb",   "CorelButton1", "CorelButton3", "CorelButton2",
};

// The progress window's line: "3 of 120 files converted", or after Cancel
// what the run still waits for.
std::string ProgressText(std::size_t done, std::size_t total, bool cancelled);

} // namespace lanterna
