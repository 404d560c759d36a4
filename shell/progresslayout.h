#pragma once
// The progress window of a long conversion: its controls, places and texts.

#include "shell/layout.h"

#include <array>

namespace lanterna {

inline constexpr WindowSpec ProgressWindow{"fProgress", "Converting", 300, 92, {"Tahoma", 11}};

inline constexpr std::array ProgressControls{
    ControlSpec{"lProgress", ControlKind::Label, nullptr, {10, 10, 280, 16}},
    ControlSpec{"pbProgress", ControlKind::ProgressBar, nullptr, {10, 30, 280, 18}},
    ControlSpec{"bCancel", ControlKind::Button, nullptr, {113, 60, 75, 23}, "Cancel"},
};

// A name of one of the progress window's controls, checked when compiled.
using ProgressName = ControlName<ProgressControls>;

const ControlSpec& ProgressControl(std::string_view name);

} // namespace lanterna
