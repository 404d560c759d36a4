// Test main of the suites with windows: a private hive, as everywhere, and a
// QApplication that draws nowhere unless a display is asked for.
#include "widgets/fonts.h"
#include "widgets/messagebox.h"
#include "common/privatehive.h"
#include "common/runresult.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    lanterna::test::PrivateHive hive;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lanterna");
    lanterna::InstallFontStandIns();
    lanterna::InstallQtBoxes();
    return lanterna::test::SuiteExitCode(RUN_ALL_TESTS());
}
