// How long the preview keeps the window busy. For each page given: the time
// from navigate() to the first drawn frame, and the longest stretch in which
// the event loop handled nothing, watched by a 5 ms timer from the moment the
// page is asked for until two seconds after it is drawn.
//
//   preview_bench PAGE...     (run with QT_QPA_PLATFORM=offscreen)
#include "widgets/fonts.h"
#include "widgets/preview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

struct Figures {
    qint64 firstFrameMs = 0;
    qint64 longestStallMs = 0;
};

Figures Measure(lanterna::TPreview& preview, const QString& page)
{
    Figures figures;
    QElapsedTimer sinceTick;
    QTimer heartbeat;
    heartbeat.setInterval(5);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        figures.longestStallMs = std::max(figures.longestStallMs, sinceTick.restart());
    });

    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    heartbeat.start();
    preview.navigate(page);
    preview.viewport()->grab();
    figures.firstFrameMs = clock.elapsed();
    figures.longestStallMs = std::max(figures.longestStallMs, sinceTick.restart());

    QEventLoop settle;
    QTimer::singleShot(2000, &settle, &QEventLoop::quit);
    settle.exec();
    heartbeat.stop();
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    lanterna::InstallFontStandIns();
    lanterna::TPreview preview;
    preview.resize(510, 205);
    preview.show();
    std::printf("%-28s %12s %14s %16s %14s\n", "page", "bytes", "first frame ms",
                "longest stall ms", "peak RSS MB");
    for (int i = 1; i < argc; ++i) {
        const QString page = QString::fromLocal8Bit(argv[i]);
        const Figures figures = Measure(preview, page);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%-28s %12lld %14lld %16lld %14.1f\n",
                    QFileInfo(page).fileName().toLocal8Bit().constData(),
                    static_cast<long long>(QFileInfo(page).size()),
                    static_cast<long long>(figures.firstFrameMs),
                    static_cast<long long>(figures.longestStallMs), usage.ru_maxrss / 1024.0);
        std::fflush(stdout);
    }
    return 0;
}
