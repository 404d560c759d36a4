// Peak memory of converting one large file in memory, as a multiple of its
// size: bench_peak_memory [FILE] (default: cp936.pas of the Free Pascal tree).
#include "bench/sources.h"
#include "common/markupcheck.h"
#include "convert/highlighter.h"
#include "convert/markup.h"
#include "convert/page.h"
#include "support/paths.h"

#include <cstdio>
#include <sys/resource.h>

namespace {

// The high-water mark of resident memory, in kilobytes on Linux. It never falls, so memory already
// freed before the call still counts.
long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace lanterna;
    const std::string path =
        argc > 1 ? argv[1] : bench::FpcSourceRoot() + "/packages/rtl-unicode/src/inc/cp936.pas";
    // Read before the source is loaded, so the growth covers the source text, the markup and the
    // page together.
    const long before = PeakKilobytes();
    SourceReader reader;
    const std::string_view text = reader.read(path);
    const MarkupTable markup = test::DefaultStyleMarkup();
    HighlighterState state;
    Colouring colouring{markup, state};
    const PageSettings settings{"Tahoma", 3, "#FFFFFF", "#000000"};
    const PageText page = BuildPage({.sourcePath = path,
                                     .sourceText = text,
                                     .settings = settings,
                                     .stamp = "15/12/2026 - 12:00:00",
                                     .separators = NativePathSeparators,
                                     .colouring = &colouring});
    // The mark also holds buffers that were released while the page was being built.
    const long peak = PeakKilobytes();
    // Brought to the kilobytes of the peak figures, so the ratio has no unit: a source of 2048000
    // bytes is 2000 KB, and a growth of 9000 KB prints as 4.50 x.
    const double sourceKb = static_cast<double>(text.size()) / 1024.0;
    std::printf("source %.1f KB, page %.1f KB, peak growth %ld KB = %.2f x source\n", sourceKb,
                static_cast<double>(page.size()) / 1024.0, peak - before,
                static_cast<double>(peak - before) / sourceKb);
    return 0;
}
