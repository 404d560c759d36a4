/*
 * Wraps the system's file, colour and font functions so that callers deal in strings, vectors and
 * optionals. For opening files, the filters and start folder are first put into the form the
 * dialog takes, and its answer is then split into full paths. The colour dialog asks the installed
 * responder first and shows nothing when there is one.
 */
#include "win32/dialogs.h"

#include "win32/loop.h"

#include <commdlg.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace lanterna::win32 {

namespace {

ColorResponder& Responder()
{
    static ColorResponder responder;
    return responder;
}

int CALLBACK AddFace(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM list)
{
    // Faces starting with "@" are the vertical variants of another face.
    if (font->lfFaceName[0] != '@')
        reinterpret_cast<std::vector<std::string>*>(list)->push_back(font->lfFaceName);
    return 1;
}

bool LessIgnoringCase(const std::string& a, const std::string& b)
{
    return lstrcmpiA(a.c_str(), b.c_str()) < 0;
}

// The system's dialog takes a start folder of fewer than MAX_PATH characters
// (Wine's crashes on a longer one): a deeper folder starts it in the deepest
// of the folders above it that fits.
std::string StartFolder(std::string folder)
{
    while (folder.size() >= MAX_PATH) {
        // A path without a backslash cannot be shortened, and the empty result makes RunOpenDialog
        // pass no start folder.
        const auto cut = folder.find_last_of('\\');
        if (cut == std::string::npos)
            return {};
        folder.resize(cut);
    }
    return folder;
}

} // namespace

std::string FilterText(const std::vector<std::string>& filters)
{
    std::string text;
    for (const std::string& filter : filters) {
        // "Pascal (*.pas *.inc)" becomes the name "Pascal" and the patterns "*.pas;*.inc". Each
        // filter must contain " (" and end in ")", as the cut relies on both.
        const auto open = filter.rfind(" (");
        const std::string name = filter.substr(0, open);
        std::string patterns = filter.substr(open + 2, filter.size() - open - 3);
        // The system dialog parts patterns at semicolons.
        std::replace(patterns.begin(), patterns.end(), ' ', ';');
        // The nulls are added as characters; a literal "\0" would count as an empty string and add
        // nothing.
        text += name + '\0' + patterns + '\0';
    }
    text += '\0';
    return text;
}

std::vector<std::string> ChosenFiles(const char* answer)
{
    std::vector<std::string> parts;
    // The empty string after the last part ends the walk, so the buffer must close with two nulls.
    for (const char* part = answer; *part; part += std::strlen(part) + 1)
        parts.emplace_back(part);
    if (parts.size() <= 1)
        return parts;
    std::string folder = parts.front();
    if (folder.back() != '\\')
        folder += '\\';
    std::vector<std::string> files;
    for (std::size_t i = 1; i < parts.size(); ++i)
        files.push_back(folder + parts[i]);
    return files;
}

std::vector<std::string> RunOpenDialog(HWND owner, const std::vector<std::string>& filters,
                                       const std::string& folder)
{
    const std::string filterText = FilterText(filters);
    const std::string start = StartFolder(folder);
    // Zero-filled, so the dialog starts with no file name. All the chosen names share this one
    // buffer; when they do not fit, the call fails and the result is empty.
    std::string answer(65536, '\0');
    OPENFILENAMEA open{};
    open.lStructSize = sizeof open;
    open.hwndOwner = owner;
    open.lpstrFilter = filterText.c_str();
    open.nFilterIndex = 1;
    open.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
    open.lpstrFile = answer.data();
    open.nMaxFile = static_cast<DWORD>(answer.size());
    open.lpstrDefExt = "pas";
    open.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST
                 | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    const FocusReturn focusReturn;
    if (!GetOpenFileNameA(&open))
        return {};
    return ChosenFiles(answer.c_str());
}

ColorResponder SetColorResponder(ColorResponder responder)
{
    return std::exchange(Responder(), std::move(responder));
}

std::optional<std::int32_t> RunColorDialog(HWND owner, std::int32_t preset)
{
    if (Responder())
        return Responder()(preset);
    // Static, so colours the user mixes are still there the next time the dialog opens.
    static COLORREF custom[16] = {};
    CHOOSECOLORA choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = owner;
    choose.rgbResult = static_cast<COLORREF>(preset & 0xFFFFFF);
    choose.lpCustColors = custom;
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    const FocusReturn focusReturn;
    if (!ChooseColorA(&choose))
        return std::nullopt;
    return static_cast<std::int32_t>(choose.rgbResult);
}

std::vector<std::string> InstalledScreenFonts()
{
    std::vector<std::string> faces;
    LOGFONTA any{};
    // This asks for every character set, and a face is reported once for each it supports, hence
    // the duplicates removed below.
    any.lfCharSet = DEFAULT_CHARSET;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExA(screen, &any, AddFace, reinterpret_cast<LPARAM>(&faces), 0);
    ReleaseDC(nullptr, screen);
    std::sort(faces.begin(), faces.end(), LessIgnoringCase);
    // unique drops only neighbours, so its test must ignore case just as the sort does.
    faces.erase(std::unique(faces.begin(), faces.end(),
                            [](const std::string& a, const std::string& b) {
                                return lstrcmpiA(a.c_str(), b.c_str()) == 0;
                            }),
                faces.end());
    return faces;
}

} // namespace lanterna::win32
