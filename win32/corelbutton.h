#pragma once
// TCorelButton: every push button of the program is an owner-drawn system
// button with a flat look: the button face with a thin edge, raised while the
// mouse is over it, sunken while pressed, a dark frame when it is the default
// or the focused button, a greyed caption when disabled.

#include <windows.h>

namespace lanterna::win32 {

// Set on the default button of its window.
inline constexpr const char* DefaultButtonProperty = "LanternaDefault";

// Watches the mouse over `button`, so it can be drawn raised.
void TrackHover(HWND button);
bool IsHovered(HWND button);

// Draws the button of `item` in its current state.
void DrawCorelButton(const DRAWITEMSTRUCT& item);

} // namespace lanterna::win32
