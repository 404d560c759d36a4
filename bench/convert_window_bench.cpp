// How long Convert All holds the main window. The window gets every source
// below FOLDER through Add, then Convert All is clicked; from the click until
// the run has ended a 5 ms timer watches for the longest stretch in which the
// event loop handled nothing. Before the run went to its own thread that
// stretch was the whole run, so the figure to compare the stall with is the
// run's length. The stall in which the window ends the run is printed apart:
// most of it is the preview drawing the current entry's page, which
// bench/preview.sh measures for itself.
//
//   convert_window_bench FOLDER   (with QT_QPA_PLATFORM=offscreen and a
//                                  private LANTERNA_REGISTRY)
#include "convert/sourcesearch.h"
#include "support/boxes.h"
#include "widgets/fonts.h"
#include "widgets/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

struct Figures {
    qint64 runMs = 0;
    // The longest stall from the click until the run had ended on its thread.
    qint64 longestStallMs = 0;
    // The stall in which the window ended the run: its page shown in the
    // preview, the cursor back, the failures reported.
    qint64 endStallMs = 0;
};

Figures ConvertAll(lanterna::TfPri& window)
{
    Figures figures;
    QElapsedTimer sinceTick;
    QTimer heartbeat;
    heartbeat.setInterval(5);
    QEventLoop run;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 stall = sinceTick.restart();
        if (window.converting()) {
            figures.longestStallMs = std::max(figures.longestStallMs, stall);
            return;
        }
        figures.endStallMs = stall;
        run.quit();
    });
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    heartbeat.start();
    window.findChild<QPushButton*>("bConvertAll")->click();
    figures.longestStallMs = sinceTick.restart();
    run.exec();
    figures.runMs = clock.elapsed();
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: convert_window_bench FOLDER\n");
        return 2;
    }
    lanterna::InstallFontStandIns();
    int failureBoxes = 0;
    lanterna::SetBoxResponder([&](const lanterna::BoxRequest&) {
        ++failureBoxes;
        return lanterna::BoxAnswer::Ok;
    });
    std::vector<std::string> sources;
    for (const auto& entry : lanterna::FindSources({argv[1]}, lanterna::DefaultSourceExtensions()))
        sources.push_back(entry.path);

    QTemporaryDir startFolder;
    lanterna::MainWindowSetup setup;
    setup.startPageFolder = startFolder.path().toStdString();
    setup.chooseFiles = [&] { return sources; };
    lanterna::TfPri window(setup);
    window.show();
    window.findChild<QPushButton*>("bAdd")->click();

    const Figures figures = ConvertAll(window);
    std::printf("%8s %10s %18s %14s %12s %8s\n", "files", "run ms", "longest stall ms",
                "end stall ms", "stall/run", "boxes");
    std::printf("%8zu %10lld %18lld %14lld %12.4f %8d\n", sources.size(),
                static_cast<long long>(figures.runMs),
                static_cast<long long>(figures.longestStallMs),
                static_cast<long long>(figures.endStallMs),
                static_cast<double>(figures.longestStallMs) / std::max<qint64>(1, figures.runMs),
                failureBoxes);
    return 0;
}
