// Lanterna's desktop window.
#include "app/mainwindow.h"

int main(int argc, char** argv)
{
    return lanterna::RunLanterna(argc, argv);
}
