#pragma once
// What Convert and Convert All decide before and after a run, without a window.

#include "convert/run.h"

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

// One message for every file a run could not convert, each with its reason;
// empty when every page was written.
std::string FailureReport(const std::vector<FileOutcome>& outcomes);

} // namespace lanterna
