#pragma once
// The program's message boxes as system boxes (MessageBoxA): installed at
// start-up behind the responder of support/boxes.h, which tests replace.

#include "support/boxes.h"

namespace lanterna::win32 {

// The flags of a box of `kind`: the error icon with OK, or the question icon
// with Yes (the default) and No.
unsigned BoxFlags(BoxKind kind);

void InstallWin32Boxes();

} // namespace lanterna::win32
