// Draws the main window as a user first meets it after converting a unit,
// into a PNG, for the documentation. Run by scripts/screenshots.sh under Xvfb.
#include "widgets/fonts.h"
#include "widgets/messagebox.h"
#include "widgets/mainwindow.h"
#include "common/privatehive.h"
#include "common/tempdir.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    lanterna::test::PrivateHive hive;
    lanterna::test::TempDir folder;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lanterna");
    lanterna::InstallFontStandIns();
    lanterna::InstallQtBoxes();

    const std::string unit = folder.file("Unit1.pas");
    std::filesystem::copy_file(lanterna::test::DataFile("unit1.pas"), unit);
    lanterna::MainWindowSetup setup;
    setup.startPageFolder = folder.path().string();
    setup.chooseFiles = [&] { return std::vector<std::string>{unit}; };
    lanterna::TfPri window(setup);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.findChild<QPushButton*>("bAdd")->click();
    window.findChild<QPushButton*>("bConvert")->click();
    QApplication::processEvents();
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
