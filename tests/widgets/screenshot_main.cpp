// Draws the main window as a user first meets it after converting a unit,
// into a PNG, for the documentation. Run by scripts/screenshots.sh under Xvfb.
// The unit goes into PROJECT-FOLDER when one is given, so that the list shows
// a path as a user's would read, not a temporary folder's.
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
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [PROJECT-FOLDER]\n", argv[0]);
        return 2;
    }
    lanterna::test::PrivateHive hive;
    lanterna::test::TempDir folder;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lanterna");
    lanterna::InstallFontStandIns();
    lanterna::InstallQtBoxes();

    const std::filesystem::path project = argc == 3 ? argv[2] : folder.path();
    std::filesystem::create_directories(project);
    const std::string unit = (project / "Unit1.pas").string();
    std::filesystem::copy_file(lanterna::test::DataFile("unit1.pas"), unit,
                               std::filesystem::copy_options::overwrite_existing);
    lanterna::MainWindowSetup setup;
    setup.startPageFolder = folder.path().string();
    setup.chooseFiles = [&] { return std::vector<std::string>{unit}; };
    lanterna::TfPri window(setup);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.findChild<QPushButton*>("bAdd")->click();
    window.findChild<QPushButton*>("bConvert")->click();
    if (!QTest::qWaitFor([&] { return !window.converting(); }))
        return 1;
    QApplication::processEvents();
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
