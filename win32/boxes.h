#pragma once
// The program's message boxes as system boxes (MessageBoxA): installed at
// start-up behind the responder of support/boxes.h, which tests replace.

#include "support/boxes.h"

#include <cstddef>

namespace lanterna::win32 {

// The flags of a box of `kind`: the error icon with OK, or the question icon
// with Yes (the default) and No.
unsigned BoxFlags(BoxKind kind);

// How many lines of a box's details a system box shows under its text: a
// system box cannot scroll, and this many lines keep it within a 768-pixel
// screen.
inline constexpr std::size_t BoxDetailLines = 20;

void InstallWin32Boxes();

} // namespace lanterna::win32
