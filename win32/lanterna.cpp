#include "win32/boxes.h"
#include "win32/loop.h"
#include "win32/mainwindow.h"

#include <ole2.h>

namespace lanterna::win32 {

int RunLanterna()
{
    // The preview's WebBrowser control needs OLE on this, the only, thread.
    const bool ole = SUCCEEDED(OleInitialize(nullptr));
    InstallWin32Boxes();
    int exitCode = 0;
    {
        TfPri window;
        window.quitWhenClosed();
        window.show();
        exitCode = RunMessageLoop();
    }
    if (ole)
        OleUninitialize();
    return exitCode;
}

} // namespace lanterna::win32
