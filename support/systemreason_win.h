#pragma once
// The system's own words for a Windows error code, as a reason a message
// about a file gives after the file's name.

#include <windows.h>

#include <string>

namespace lanterna {

// FormatMessage's text for `error`, without the line break it ends with;
// "error N" when the system has no text for it.
std::string SystemMessage(DWORD error);

// SystemMessage without its closing full stop, for after a file's name.
std::string SystemReason(DWORD error);

} // namespace lanterna
