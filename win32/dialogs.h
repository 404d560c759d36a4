#pragma once
// The system's common dialogs the windows use: the open-file dialog, the
// colour dialog and the list of installed screen fonts. The colour dialog
// goes through a responder, like the message boxes, so a test can answer it.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lanterna::win32 {

// GetOpenFileNameA with `filters` ("Name (patterns)"), the first active,
// default extension "pas", several files at once, folder and file must
// exist, resizable, no read-only box. The chosen files in the dialog's order;
// none when cancelled.
std::vector<std::string> RunOpenDialog(HWND owner, const std::vector<std::string>& filters,
                                       const std::string& folder);

// The filter text GetOpenFileNameA takes: each "Name (patterns)" as
// "Name\0patterns\0", ending in one more "\0".
std::string FilterText(const std::vector<std::string>& filters);
// The files of a multiple-selection answer: one full path, or the folder
// followed by names, each ended by "\0".
std::vector<std::string> ChosenFiles(const char* answer);

using ColorResponder = std::function<std::optional<std::int32_t>(std::int32_t preset)>;
// Installs `responder` in place of ChooseColorA; returns the one it replaces.
ColorResponder SetColorResponder(ColorResponder responder);
// The colour dialog, preset to `preset` (0x00BBGGRR), custom colours shown.
std::optional<std::int32_t> RunColorDialog(HWND owner, std::int32_t preset);

// The installed screen font faces, sorted without regard to case, each once.
std::vector<std::string> InstalledScreenFonts();

} // namespace lanterna::win32
