// Lanterna's window on Windows.
#include "win32/commandline.h"
#include "win32/mainwindow.h"

#include <windows.h>

int main()
{
    return lanterna::win32::RunLanterna(lanterna::win32::NamedPathsOf(GetCommandLineW()));
}
