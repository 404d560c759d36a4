#pragma once
// The paths named on the program's command line.

#include <string>
#include <vector>

namespace lanterna::win32 {

// The paths named after the program in `commandLine` (as GetCommandLineW
// gives it: the program first, names with spaces in double quotes), each
// made a full path against the current folder, as the file list keeps the
// dialog's paths, in the system's code page like every path of the windows.
std::vector<std::string> NamedPathsOf(const wchar_t* commandLine);

} // namespace lanterna::win32
