#pragma once
// The about box's controls, places, texts and fonts.

#include "shell/layout.h"

#include <array>

namespace lanterna {

inline constexpr WindowSpec AboutWindow{"fAbout", "About box", 289, 409, {"MS Sans Serif", 11}};

inline constexpr const char* AboutText = "Version Beta 1\n"
                                         "\xC2\xA9 2026 Vestrand\n"
                                         "lanterna@vestrand.example";

inline constexpr std::array AboutControls{
    ControlSpec{"Panel1", ControlKind::Panel, nullptr, {8, 8, 275, 340}},
    ControlSpec{"Image1", ControlKind::Image, "Panel1", {2, 2, 271, 336}},
    ControlSpec{
        "Label1", ControlKind::Note, nullptr, {8, 352, 273, 49}, AboutText, "", {"Tahoma", 13}},
    ControlSpec{"CorelButton1", ControlKind::Button, nullptr, {256, 380, 27, 23}, "OK"},
};

// A name of one of the about box's controls, checked when compiled.
using AboutName = ControlName<AboutControls>;

const ControlSpec& AboutControl(std::string_view name);

} // namespace lanterna
