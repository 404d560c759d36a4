#include "app/mainwindow.h"
namespace lanterna { int RunLanterna(int, char**) { return 0; } }
