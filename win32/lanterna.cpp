#include "win32/boxes.h"
#include "win32/dpi.h"
#include "win32/loop.h"
#include "win32/mainwindow.h"

#include <ole2.h>

#include <exception>
#include <utility>

namespace lanterna::win32 {

int RunLanterna(std::vector<std::string> namedPaths)
{
    // The preview's WebBrowser control needs OLE on this, the only, thread.
    const bool ole = SUCCEEDED(OleInitialize(nullptr));
    InstallWin32Boxes();
    DeclarePerMonitorDpiAwareness();
    int exitCode = 1;
    try {
        TfPri window({.namedPaths = std::move(namedPaths)});
        window.quitWhenClosed();
        window.show();
        exitCode = RunMessageLoop();
    } catch (const std::exception& error) {
        // Only the window itself failing to appear gets here.
        ReportError(error.what());
    }
    if (ole)
        OleUninitialize();
    return exitCode;
}

} // namespace lanterna::win32
