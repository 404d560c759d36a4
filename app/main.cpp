// Lanterna's desktop window.
#include "widgets/mainwindow.h"

int main(int argc, char** argv)
{
    return lanterna::RunLanterna(argc, argv);
}
