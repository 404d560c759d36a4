#include "win32/boxes.h"

#include <windows.h>

namespace lanterna::win32 {

unsigned BoxFlags(BoxKind kind)
{
    return kind == BoxKind::Question ? MB_ICONQUESTION | MB_YESNO : MB_ICONERROR;
}

void InstallWin32Boxes()
{
    SetSystemBoxes([](const BoxRequest& request) {
        // Owned by the active window, or modal for the whole task when none is.
        HWND owner = GetActiveWindow();
        const UINT flags = BoxFlags(request.kind) | (owner ? 0U : MB_TASKMODAL);
        const std::string text = TextWithDetailLines(request, BoxDetailLines);
        const int answer = MessageBoxA(owner, text.c_str(), request.title.c_str(), flags);
        return static_cast<BoxAnswer>(answer == IDYES ? IDYES : answer == IDNO ? IDNO : IDOK);
    });
}

} // namespace lanterna::win32
