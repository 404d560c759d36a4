#pragma once
// Dots per inch: the layout tables give pixels at 96, and a window shows
// them at its monitor's DPI. The functions of later Windows versions are
// looked up when called, so the program still starts where they are missing.

#include <windows.h>

namespace lanterna::win32 {

// The DPI the layout tables are written for.
inline constexpr int BaseDpi = 96;

// Tells the system the windows scale themselves on every monitor, so it
// does not stretch their bitmaps; where it cannot be told, the manifest's
// declaration stands.
void DeclarePerMonitorDpiAwareness();

// The DPI `window` is shown at; the screen's for nullptr.
int DpiOf(HWND window);

// `pixels` at BaseDpi as pixels at `dpi`, and back.
int ScaledToDpi(int pixels, int dpi);
int UnscaledFromDpi(int pixels, int dpi);

} // namespace lanterna::win32
