#pragma once
// A link colour taken from a style's own colours that reads against the
// page's background: WCAG's contrast of at least 4.5:1, the level for body
// text.

#include <span>
#include <string>
#include <string_view>

namespace lanterna {

inline constexpr double LeastLinkContrast = 4.5;

// WCAG's relative luminance of "#RRGGBB", from 0 (black) to 1 (white).
double RelativeLuminance(std::string_view color);

// WCAG's contrast ratio of two "#RRGGBB" colours, from 1 to 21, whichever is
// lighter.
double ContrastRatio(std::string_view a, std::string_view b);

// The first of `candidates` ("#RRGGBB", in order of preference) that reaches
// LeastLinkContrast against `background`. When none does, the first is moved
// in lightness, hue and saturation kept, towards black or white, whichever
// contrasts more with the background, just far enough to reach it. Upper-case
// "#RRGGBB"; `candidates` holds at least one.
std::string LinkColour(std::span<const std::string> candidates, std::string_view background);

} // namespace lanterna
