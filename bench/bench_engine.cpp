// Highlighting and page building in memory, in bytes of source per second,
// on the Free Pascal compiler sources (193 files, about 8.7 MB).
#include "bench/sources.h"
#include "common/markupcheck.h"
#include "convert/highlighter.h"
#include "convert/markup.h"
#include "convert/outputformat.h"
#include "convert/page.h"
#include "convert/sourcelines.h"
#include "support/paths.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace lanterna::bench {
namespace {

// The files are read on the first call and kept for the later benchmarks. Callers fetch them
// before their timed loop, so disk time is not measured.
const std::vector<SourceFile>& Compiler()
{
    static const auto files = LoadPascalFolder(FpcSourceRoot() + "/compiler");
    return files;
}

std::int64_t TotalBytes(const std::vector<SourceFile>& files)
{
    std::int64_t total = 0;
    for (const auto& f : files)
        total += static_cast<std::int64_t>(f.text.size());
    return total;
}

// Bytes per second in binary units, as the library counts them, and MB/s in
// decimal megabytes, the figure the goal is set in.
void ReportThroughput(benchmark::State& state, const std::vector<SourceFile>& files)
{
    // Each iteration handles the whole set once. Ten iterations over 8,700,000 bytes make a
    // counter of 87, and the rate flag divides it by the measured time: 0.5 s gives 174 MB/s.
    const auto bytes = state.iterations() * TotalBytes(files);
    state.SetBytesProcessed(bytes);
    state.counters["MB/s"] =
        benchmark::Counter(static_cast<double>(bytes) / 1e6, benchmark::Counter::kIsRate);
}

// Every compiler source's page: coloured with `markup` (null: a plain page)
// and the `headLines` it needs, in the format and shape of `extras` (null:
// the HTML page, nothing added).
void BuildPages(benchmark::State& state, const MarkupTable* markup,
                const PageExtras* extras = nullptr, std::string_view headLines = {})
{
    const auto& files = Compiler();
    if (files.empty()) {
        state.SkipWithError("no Free Pascal sources: run bench/run.sh");
        return;
    }
    const PageSettings settings{"Tahoma", 3, "#FFFFFF", "#000000"};
    for (auto _ : state) {
        for (const auto& file : files) {
            HighlighterState highlighter;
            std::optional<Colouring> colouring;
            if (markup)
                colouring.emplace(Colouring{*markup, highlighter, headLines});
            auto page = BuildPage({.sourcePath = file.path,
                                   .sourceText = file.text,
                                   .settings = settings,
                                   .stamp = "15/12/2026 - 12:00:00",
                                   .separators = NativePathSeparators,
                                   .colouring = colouring ? &*colouring : nullptr,
                                   .extras = extras});
            benchmark::DoNotOptimize(page);
        }
    }
    ReportThroughput(state, files);
}

// The built-in style's pages in a format with markup of its own (a terminal
// format's sequences, the rich-text document's groups), made of the style's
// looks.
void BuildFormatPages(benchmark::State& state, OutputFormat format)
{
    const auto markup = FormatMarkup(format, test::DefaultStyleLooks());
    if (!markup) {
        state.SkipWithError("the format has no markup of its own");
        return;
    }
    PageExtras extras;
    extras.format = format;
    BuildPages(state, &*markup, &extras, FormatHeadLines(format, test::DefaultStyleLooks()));
}

void BM_ColouredPages(benchmark::State& state)
{
    const auto markup = test::DefaultStyleMarkup();
    BuildPages(state, &markup);
}
void BM_PlainPages(benchmark::State& state)
{
    BuildPages(state, nullptr);
}
// The coloured page's PRE block alone.
void BM_FragmentPages(benchmark::State& state)
{
    const auto markup = test::DefaultStyleMarkup();
    PageExtras extras;
    extras.fragment = true;
    BuildPages(state, &markup, &extras);
}
void BM_AnsiPages(benchmark::State& state)
{
    BuildFormatPages(state, OutputFormat::Ansi);
}
void BM_Ansi256Pages(benchmark::State& state)
{
    BuildFormatPages(state, OutputFormat::Ansi256);
}
void BM_RtfPages(benchmark::State& state)
{
    BuildFormatPages(state, OutputFormat::Rtf);
}

// Runs the highlighter without BuildPage(), so comparing it with BM_ColouredPages shows what the
// rest of the page costs.
void BM_HighlightLinesOnly(benchmark::State& state)
{
    const auto& files = Compiler();
    if (files.empty()) {
        state.SkipWithError("no Free Pascal sources: run bench/run.sh");
        return;
    }
    const auto markup = test::DefaultStyleMarkup();
    for (auto _ : state) {
        for (const auto& file : files) {
            // Hides the benchmark's state inside this loop only; ReportThroughput() below gets the
            // outer one again.
            HighlighterState state;
            LineHighlighter highlighter(markup, state, file.text);
            OutputBuffer out(file.text.size() * 3);
            ForEachSourceLine(file.text,
                              [&](std::string_view line) { highlighter.put(line, out); });
            benchmark::DoNotOptimize(out.take());
        }
    }
    ReportThroughput(state, files);
}

BENCHMARK(BM_ColouredPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FragmentPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnsiPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ansi256Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HighlightLinesOnly)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lanterna::bench

BENCHMARK_MAIN();
