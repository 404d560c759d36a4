// Lanterna's window on Windows.
#include "win32/mainwindow.h"

int main()
{
    return lanterna::win32::RunLanterna();
}
