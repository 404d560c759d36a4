#include "cli/convert_command.h"

#include "cli/options.h"
#include "convert/parallel_run.h"
#include "convert/cssmarkup.h"
#include "cli/progress.h"
#include "cli/pagedeclarations.h"
#include "cli/sharedpages.h"
#include "cli/standardinput.h"
#include "convert/indexpage.h"
#include "convert/indexrows.h"
#include "convert/indextrails.h"
#include "convert/pagefile.h"
#include "convert/publish.h"
#include "convert/sourcesearch.h"
#include "convert/run.h"
#include "convert/sitelook.h"
#include "styles/snapshot.h"
#include "styles/store.h"
#include "styles/stylefile.h"
#include "styles/styleshare.h"
#include "cli/styleread.h"
#include "cli/sharecommand.h"
#include "support/registry.h"
#include "support/wholenumber.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <ios>
#include <iterator>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>

namespace lanterna::cli {

namespace {

// Styles count from 0: with three stored, 0 to 2 pass and 3 does not.
bool IsStoredStyle(std::int32_t number, std::int32_t styleCount)
{
    return number >= 0 && number < styleCount;
}

// Names are read only for a name or a refusal: reading a missing name leaves
// an empty key behind.
std::optional<std::int32_t> StyleOfText(const std::string& text, std::int32_t count)
{
    if (!IsStyleNumberText(text))
        return StyleNamed(text, ReadStyleNames(count));
    const auto number = ParseWholeNumber(text);
    return number && IsStoredStyle(*number, count) ? number : std::nullopt;
}

std::int32_t ChosenStyle(const Options& options, std::int32_t count)
{
    if (!options.style)
        return StyleWithoutOption(ReadLastStyle(), count);
    return StoredStyleOf(*options.style, count);
}

StyleSnapshot SnapshotOfChosenStyle(const Options& options, std::int32_t count)
{
    // Stays outside the try: a refusal from ChosenStyle has no style number to put before its
    // message.
    const std::int32_t style = ChosenStyle(options, count);
    try {
        return TakeStyleSnapshot(style);
    } catch (const ERegistryException& error) {
        // Thrown again as the same type, now beginning with the number, as in "style 3: ...".
        throw ERegistryException("style " + std::to_string(style) + ": " + error.what());
    }
}

std::vector<std::string> AbsoluteFiles(const std::vector<std::string>& files)
{
    // Read once, so that all relative files are resolved against the same folder.
    const auto currentFolder = std::filesystem::current_path();
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const auto& file : files)
        paths.push_back(MakeAbsolute(file, currentFolder));
    return paths;
}

bool IsMissing(const std::string& path)
{
    // A broken link is there: it fails when read, naming the link.
    std::error_code error;
    // symlink_status looks at the link itself, not its target. An error other than absence gives
    // another file type, so such a path goes on and is not called missing.
    return std::filesystem::symlink_status(path, error).type()
           == std::filesystem::file_type::not_found;
}

bool IsFolder(const std::string& path)
{
    // Links are followed, so a link to a folder counts as one. An error gives false, and the path
    // is then handled as a file.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// The entries of one argument: a missing path and a folder without sources
// fail, so that a typing mistake does not pass as a run with nothing to do.
void SearchArgument(const std::string& path, const std::vector<std::string>& extensions,
                    const EntrySink& take)
{
    if (IsMissing(path)) {
        take({path, MissingPathReason});
        return;
    }
    // A file named outright is taken whatever its extension; `extensions` narrows only the search
    // of folders. Its root stays unset.
    if (!IsFolder(path)) {
        take({path, {}});
        return;
    }
    bool found = false;
    // Passes each entry on at once, after giving it the argument as its root, which the index
    // later receives with the page. `found` only records that at least one came.
    SearchSources({path}, extensions, [&](RunEntry entry) {
        entry.root = path;
        found = true;
        take(std::move(entry));
    });
    if (!found)
        take({path, NoSourcesReason(extensions)});
}

unsigned DefaultJobs()
{
    // hardware_concurrency may return 0 when the number of cores is unknown, and a run needs at
    // least one job.
    return std::max(1u, std::thread::hardware_concurrency());
}

// Where a run prints.
struct OutcomePrinterSetup {
    // The streams are held by reference here and in OutcomePrinter, so they must outlive both.
    std::ostream& out;
    std::ostream& err;
    Terminals terminals;
};

// Prints outcomes as they come, keeping the progress line out of their way.
class OutcomePrinter {
public:
    // Progress goes to standard error, so it can show while standard output is sent to a file. It
    // is off under --quiet or when standard error is not a terminal.
    OutcomePrinter(const Options& options, OutcomePrinterSetup setup, std::size_t total)
        : quiet_(options.quiet)
        , outIsTerminal_(setup.terminals.out)
        , out_(setup.out)
        , err_(setup.err)
        , progress_(setup.err, setup.terminals.err && !options.quiet, total,
                    ProgressLine::Clock::now())
    {
    }

    void Report(const FileOutcome& outcome)
    {
        if (!outcome.written()) {
            progress_.Clear();
            err_ << FailureLine(outcome) << '\n';
            allWritten_ = false;
        } else if (shared_.Written(outcome.sourcePath, outcome.pagePath) && !quiet_) {
            if (outIsTerminal_)
                progress_.Clear();
            out_ << outcome.pagePath << '\n';
        }
    }

    // Every page the run wrote for more than one source, once all are in.
    void ReportSharedPages()
    {
        const auto messages = shared_.Messages();
        if (!messages.empty())
            progress_.Clear();
        for (const auto& message : messages)
            err_ << message << '\n';
    }

    // An index or another page written after the run's own.
    void ReportWritten(const std::string& path)
    {
        progress_.Clear();
        if (!quiet_)
            out_ << path << '\n';
    }

    // For failures that have no FileOutcome, such as an index that could not be written. They
    // count towards the exit status just the same.
    void ReportFailure(const std::string& line)
    {
        progress_.Clear();
        err_ << line << '\n';
        allWritten_ = false;
    }

    void Tick(std::size_t reported) { progress_.Update(reported, ProgressLine::Clock::now()); }

    // The run's size, while it is still being searched.
    void SetTotal(std::size_t total) { progress_.SetTotal(total); }

    // Call it last: it removes the progress line and settles the status.
    int Finish()
    {
        progress_.Clear();
        return allWritten_ ? AllWritten : SomethingFailed;
    }

private:
    const bool quiet_;
    const bool outIsTerminal_;
    std::ostream& out_;
    std::ostream& err_;
    ProgressLine progress_;
    SharedPages shared_;
    // Once false it stays false, so one failure among many pages still gives SomethingFailed.
    bool allWritten_ = true;
};

// What every page gets from the user's choices alone.
PageExtras ExtrasOfChoices(const PageChoices& choices)
{
    PageExtras extras;
    static_cast<PageChoices&>(extras) = choices;
    return extras;
}

// The folder of the one index of an output folder, or nothing for an index
// per tree.
std::optional<std::string> IndexOutputFolder(const Options& options)
{
    if (!options.outputDir)
        return std::nullopt;
    return OutputFolderOf(*options.outputDir);
}

// The index may not take the place of anything the run reads or writes.
std::optional<std::string> IndexRefusal(const std::string& index,
                                        const std::vector<RunEntry>& entries)
{
    for (const auto& entry : entries) {
        // Compared as exact text, so the index path and the entry paths must be in the same
        // absolute, normalised form. Failed entries are checked here as well.
        if (entry.path == index)
            return IndexReplacesSourceMessage;
        // An entry that already failed in the search gets no page, so there is none for the index
        // to replace.
        if (entry.failure.empty() && PageOfEntry(entry) == index)
            return IndexReplacesPageMessage;
    }
    return std::nullopt;
}

// The pages the run is about to write whose index it will write too, as
// the indexes will list them: a page of a tree whose index is refused has no
// index to lead back to.
std::vector<PublishedPage> PagesWithAnIndex(const std::vector<RunEntry>& entries,
                                            const std::optional<std::string>& outputFolder)
{
    std::unordered_map<std::string, bool> refusedIndex;
    std::vector<PublishedPage> pages;
    for (const auto& entry : entries) {
        if (!entry.failure.empty())
            continue;
        PublishedPage page{entry.path, entry.root, PageOfEntry(entry)};
        const std::string tree = IndexTreeOf(page, outputFolder);
        auto [known, added] = refusedIndex.try_emplace(tree, false);
        if (added)
            known->second =
                IndexRefusal((std::filesystem::path(tree) / IndexFileName).string(), entries)
                    .has_value();
        if (!known->second)
            pages.push_back(std::move(page));
    }
    return pages;
}

PageExtras ExtrasOf(const Options& options, const std::vector<RunEntry>& entries,
                    PageDeclarations& declarations)
{
    PageExtras extras = ExtrasOfChoices(options.page);
    if (options.links) {
        const UnitLinks links(entries);
        extras.unitLink = UnitLinkFunction(links);
        extras.includeLink = [links](std::string_view sourcePath, std::string_view name) {
            return links.Include(sourcePath, name);
        };
    }
    if (options.index) {
        const auto outputFolder = IndexOutputFolder(options);
        extras.trail = IndexTrails(PagesWithAnIndex(entries, outputFolder), outputFolder);
        if (options.page.declarationAnchors)
            extras.declarations = declarations.sink();
    }
    return extras;
}

void WriteIndexes(const Options& options, const RunSettings& settings,
                  const std::vector<RunEntry>& entries, const std::vector<PublishedPage>& pages,
                  OutcomePrinter& printer)
{
    const PageSettings page = settings.style ? settings.style->settings : PageSettings::Plain();
    const std::string linkColour =
        options.page.site ? PageLinkColour(page, settings.style ? &settings.style->looks : nullptr)
                          : std::string();
    for (const auto& plan : PlanIndexes(pages, IndexOutputFolder(options))) {
        try {
            if (const auto refusal = IndexRefusal(plan.path, entries))
                throw std::runtime_error(*refusal);
            if (settings.leftTemporaries)
                settings.leftTemporaries->clearOnce(FolderPart(plan.path, NativePathSeparators));
            WritePageFile(plan.path, BuildIndexPage({.plan = plan,
                                                     .settings = page,
                                                     .stamp = settings.stamp(),
                                                     .titleFromName = options.page.titleFromName,
                                                     .charset = options.page.charset,
                                                     .site = options.page.site,
                                                     .linkColour = linkColour,
                                                     .title = options.indexTitle,
                                                     .sections = ListsByFolder(plan.items)}));
            printer.ReportWritten(plan.path);
        } catch (const std::exception& error) {
            printer.ReportFailure(plan.path + ": " + error.what());
        }
    }
}

bool WeighsEveryEntry(const Options& options)
{
    return options.outputDir || options.links || options.index || options.keepExtension;
}

// The entries of a run of a publishing option that weighs every entry
// against the others (pages under one folder, links between units, the
// index): the search ends before the first file starts. Nothing for every
// other run, which converts its first source while the folders are still
// searched for the rest.
std::optional<std::vector<RunEntry>> EntriesWeighedFirst(const Options& options,
                                                         const std::vector<std::string>& paths)
{
    if (!WeighsEveryEntry(options))
        return std::nullopt;
    auto entries = RunEntriesOf(paths, options.extensions);
    const PageNaming naming = options.keepExtension ? PageNaming::KeepExtension
                                                    : PageNaming::ReplaceExtension;
    if (options.outputDir)
        PlaceUnder(entries, OutputFolderOf(*options.outputDir), naming,
                   FormatExtension(options.page.format));
    else if (options.keepExtension)
        PlaceBeside(entries, FormatExtension(options.page.format));
    return entries;
}

int ConvertArguments(const Options& options, RunSettings& settings,
                     const std::vector<std::string>& paths, OutcomePrinterSetup printerSetup)
{
    const auto listed = EntriesWeighedFirst(options, paths);
    PageDeclarations declarations;
    settings.extras = ExtrasOf(options, listed.value_or(std::vector<RunEntry>{}), declarations);
    OutcomePrinter printer(options, printerSetup, 0);
    std::atomic<std::size_t> found = listed ? listed->size() : 0;
    std::vector<PublishedPage> pages;
    std::size_t next = 0;
    const RunCallbacks callbacks{[&](const FileOutcome& outcome) {
                                     const std::size_t n = next++;
                                     if (options.index && outcome.written())
                                         pages.push_back({(*listed)[n].path, (*listed)[n].root,
                                                          outcome.pagePath,
                                                          declarations.take((*listed)[n].path)});
                                     printer.Report(outcome);
                                 },
                                 [&](std::size_t reported) {
                                     printer.SetTotal(found.load(std::memory_order_relaxed));
                                     printer.Tick(reported);
                                 }};
    const unsigned jobs = options.jobs.value_or(DefaultJobs());
    if (listed) {
        ConvertEntries(*listed, settings, jobs, callbacks);
    } else {
        ConvertFoundEntries(
            [&](const EntrySink& take) {
                SearchRunEntries(paths, options.extensions, [&](RunEntry entry) {
                    found.fetch_add(1, std::memory_order_relaxed);
                    take(std::move(entry));
                });
            },
            settings, jobs, callbacks);
    }
    printer.ReportSharedPages();
    if (options.index)
        WriteIndexes(options, settings, *listed, pages, printer);
    return printer.Finish();
}

// Where a run writes when its results go to standard output.
struct FilterSetup {
    std::ostream& out;
    std::ostream& err;
    FilterStreams streams;
};

inline constexpr const char* CannotWriteStandardOutput = "Cannot write standard output";

// The result of `text` on standard output, written as it is built, by a
// thread of its own for a large source as a page file is. A write that fails
// stops the result there: what went out before it stays out.
void WriteResult(const std::string& path, std::string_view text, const RunSettings& settings,
                 std::ostream& out)
{
    const PageSink write = [&out](std::string_view piece) {
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        if (!out)
            throw std::runtime_error(CannotWriteStandardOutput);
    };
    PutRunPage(path, text, settings, write, WriterForSource(text.size()));
    if (!out.flush())
        throw std::runtime_error(CannotWriteStandardOutput);
}

// What a run to standard output reads its sources with.
struct FilterReaders {
    SourceReader files;
    StandardInputReader standardInput;
};

// The result of one source, started once the source is read whole, so a
// source that cannot be read leaves nothing of itself on the output; one
// whose output fails partway leaves what was written. False when it failed.
bool FilterOne(const std::string& path, const RunSettings& settings, const FilterSetup& setup,
               FilterReaders& readers)
{
    try {
        const std::string_view text =
            path == StandardInputName ? readers.standardInput.read(
                setup.streams.in, setup.streams.inSize ? setup.streams.inSize() : std::nullopt)
                                      : readers.files.read(path);
        WriteResult(path, text, settings, setup.out);
        return true;
    } catch (const std::exception& error) {
        setup.err << FailureLine({path, {}, error.what()}) << '\n';
        return false;
    }
}

// Every FILE's result on standard output in the order given, a folder's
// sources in the order of their search; failures on standard error. One
// source at a time: each result goes out whole before the next is read.
int ConvertToOutput(const Options& options, RunSettings& settings, const FilterSetup& setup)
{
    settings.extras = ExtrasOfChoices(options.page);
    if (setup.streams.keepBytes)
        setup.streams.keepBytes();
    const auto currentFolder = std::filesystem::current_path();
    FilterReaders readers;
    bool allWritten = true;
    const auto take = [&](const RunEntry& entry) {
        if (!entry.failure.empty()) {
            setup.err << FailureLine({entry.path, {}, entry.failure}) << '\n';
            allWritten = false;
        } else if (!FilterOne(entry.path, settings, setup, readers)) {
            allWritten = false;
        }
    };
    for (const auto& file : options.files) {
        if (file == StandardInputName)
            take(RunEntry{file, {}});
        else
            SearchRunEntries({MakeAbsolute(file, currentFolder)}, options.extensions, take);
    }
    return allWritten ? AllWritten : SomethingFailed;
}

// A terminal format colours unless --color turns it off; auto colours a page
// file always and standard output only when it is a terminal. The page and
// the rich-text document always colour.
bool Colours(const Options& options, Terminals terminals)
{
    if (options.page.format == OutputFormat::Html || options.page.format == OutputFormat::Rtf)
        return true;
    switch (options.color) {
    case ColorChoice::Always:
        return true;
    case ColorChoice::Never:
        return false;
    case ColorChoice::Auto:
        break;
    }
    return !WritesOnStandardOutput(options) || terminals.out;
}

int Convert(const Options& options, std::ostream& out, std::ostream& err, Terminals terminals,
            FilterStreams filter)
{
    RunSettings settings;
    if (!options.plain && Colours(options, terminals))
        settings.style = InOneReadOfTheStyles(
            [&](std::int32_t count) { return SnapshotOfChosenStyle(options, count); });
    if (WritesOnStandardOutput(options))
        return ConvertToOutput(options, settings, {out, err, filter});
    const auto paths = AbsoluteFiles(options.files);
    const OutcomePrinterSetup printerSetup{out, err, terminals};
    return ConvertArguments(options, settings, paths, printerSetup);
}

int PrintCss(const Options& options, std::ostream& out)
{
    const StyleSnapshot style = InOneReadOfTheStyles(
        [&](std::int32_t count) { return SnapshotOfChosenStyle(options, count); });
    if (options.page.site)
        out << SitePageRules(style.settings, PageLinkColour(style.settings, &style.looks), "\n");
    out << StyleSheetRules(style.looks, "\n", options.page.syntax);
    return AllWritten;
}

int ListStyles(std::ostream& out)
{
    // The whole text is built inside the read and printed after it, so a failed read prints no
    // partial list.
    out << InOneReadOfTheStyles(
        [](std::int32_t count) { return StyleListText(ReadStyleNames(count)); });
    return AllWritten;
}

} // namespace

std::int32_t StoredStyleOf(const std::string& text, std::int32_t count)
{
    if (const auto style = StyleOfText(text, count))
        return *style;
    throw UsageError("there is no style " + Printable(text) + "\n"
                     + StoredStylesText(ReadStyleNames(count)));
}

std::int32_t StyleWithoutOption(std::optional<std::int32_t> lastStyle, std::int32_t styleCount)
{
    // No last style, a negative one or one past the end gives 0: a last style of 5 with three
    // stored becomes 0.
    return lastStyle && IsStoredStyle(*lastStyle, styleCount) ? *lastStyle : 0;
}

bool IsStyleNumberText(const std::string& text)
{
    // all_of is true for an empty range, so empty text needs its own test. "-1" and "+1" hold more
    // than digits and are looked up as names.
    return !text.empty()
           && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::int32_t> StyleNamed(const std::string& name,
                                       const std::vector<std::string>& names)
{
    return FirstStyleNamed(name, names);
}

std::string StoredStylesText(const std::vector<std::string>& names)
{
    if (names.empty())
        return "No styles are stored.";
    std::string text = "Stored styles:";
    // An unnamed style shows its number alone: "Default" and an empty name give "  0  Default" and
    // "  1". Breaks come before each line, not after the last, because UsageErrorText adds its
    // own.
    for (std::size_t n = 0; n < names.size(); ++n)
        text += "\n  " + std::to_string(n) + (names[n].empty() ? "" : "  " + names[n]);
    return text;
}

std::string NoSourcesReason(const std::vector<std::string>& extensions)
{
    std::string searched;
    for (const auto& extension : extensions)
        searched += (searched.empty() ? "." : ", .") + extension;
    return "no sources found (searched for " + searched + ")";
}

std::string OutputFolderOf(const std::string& outputDir)
{
    // Resolved anew on each call. ConvertListed and WriteIndexes both call it, so the current
    // folder must not change during a run.
    return MakeAbsolute(outputDir, std::filesystem::current_path());
}

void SearchRunEntries(const std::vector<std::string>& paths,
                      const std::vector<std::string>& extensions, const EntrySink& take)
{
    // Arguments are searched one after another and duplicates are kept: a file named twice gives
    // two entries.
    for (const auto& path : paths)
        SearchArgument(path, extensions, take);
}

std::vector<RunEntry> RunEntriesOf(const std::vector<std::string>& paths,
                                   const std::vector<std::string>& extensions)
{
    std::vector<RunEntry> entries;
    // Uses the same search as ConvertWhileSearching, so both kinds of run see the same entries in
    // the same order.
    SearchRunEntries(paths, extensions,
                     [&](RunEntry entry) { entries.push_back(std::move(entry)); });
    return entries;
}

std::string StyleListText(const std::vector<std::string>& names)
{
    std::string text;
    // The tab is written even for an unnamed style, so a reader can split each line at its first
    // tab.
    for (std::size_t n = 0; n < names.size(); ++n)
        text += std::to_string(n) + '\t' + names[n] + '\n';
    return text;
}

int RunConvertCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      Terminals terminals, FilterStreams filter)
{
    try {
        const Options options = ParseOptions(args);
        if (options.help) {
            out << UsageText();
            return AllWritten;
        }
        if (options.version) {
            out << VersionText();
            return AllWritten;
        }
        if (options.listStyles)
            return ListStyles(out);
        if (options.exportStyle)
            return ExportStyle(*options.exportStyle, out, filter.keepBytes);
        if (options.importStyle)
            return ImportStyle(*options.importStyle, options.replace, out);
        if (options.printCss)
            return PrintCss(options, out);
        return Convert(options, out, err, terminals, filter);
    } catch (const UsageError& error) {
        err << UsageErrorText(error.what());
        return BadUsage;
    } catch (const EStyleFileDamaged& error) {
        // The message quotes the file's own bytes.
        err << ProgramName << ": " << Printable(error.what()) << '\n';
        return SomethingFailed;
    } catch (const std::exception& error) {
        err << ProgramName << ": " << error.what() << '\n';
        return SomethingFailed;
    }
}

} // namespace lanterna::cli
