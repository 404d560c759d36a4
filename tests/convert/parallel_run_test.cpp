// Several jobs give what one job gives: the same pages, reported in the same order.
#include "convert/parallel_run.h"
#include "convert/sourcesearch.h"
#include "common/markupcheck.h"
#include "common/tempdir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace lanterna {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

// `text` followed by `n` in decimal.
std::string Numbered(std::string text, int n)
{
    text += std::to_string(n);
    return text;
}

constexpr const char* FixedStamp = "15/12/2026 - 12:00:00";

// Stamps pages with FixedStamp, holding the run's first page until other
// threads have begun `others` pages. The pages after the held one are then
// done before it however the machine schedules the threads, so outcomes
// reported as they are done would come out of entry order.
class FirstPageHeld {
public:
    explicit FirstPageHeld(std::size_t others)
        : others_(others)
    {
    }

    StampProvider Stamp()
    {
        return [this] { return Hold(); };
    }

    // False when the first page was let go because the others never came.
    bool ReleasedByOthers()
    {
        const std::lock_guard lock(mutex_);
        return released_;
    }

private:
    std::string Hold()
    {
        std::unique_lock lock(mutex_);
        if (!holder_) {
            holder_ = std::this_thread::get_id();
            // The bound only turns a run that never shares its work out into
            // a failure instead of a hang.
            released_ = othersBegun_.wait_for(lock, std::chrono::seconds(60),
                                              [this] { return begun_ >= others_; });
        } else if (*holder_ != std::this_thread::get_id()) {
            ++begun_;
            othersBegun_.notify_all();
        }
        return FixedStamp;
    }

    const std::size_t others_;
    std::mutex mutex_;
    std::condition_variable othersBegun_;
    std::optional<std::thread::id> holder_;
    std::size_t begun_ = 0;
    bool released_ = false;
};

// A tree with pages shared by two or three sources, converted with a fixed
// stamp so pages of different runs compare byte for byte.
class JobsTest : public testing::Test {
protected:
    static constexpr std::size_t Sources = 40 + 10 + 5;
    static constexpr std::size_t MostSourcesOfOnePage = 3;

    JobsTest()
    {
        const std::string unit1 = ReadFileBytes(test::DataFile("unit1.pas"));
        for (int n = 0; n < 40; ++n) {
            const fs::path folder = dir_.path() / Numbered("f", n % 5);
            fs::create_directories(folder);
            // Sizes differ a lot, some files are large, so jobs finish out of order.
            std::string text;
            const int copies = n % 7 == 3 ? 400 : 1 + (n * 7) % 13;
            for (int copy = 0; copy < copies; ++copy)
                text += unit1;
            WriteFileBytes(folder / (Numbered("u", n) + ".pas"), text);
            if (n % 4 == 0)
                WriteFileBytes(folder / (Numbered("u", n) + ".dpr"),
                               Numbered("program P", n) + ";");
            if (n % 8 == 0)
                WriteFileBytes(folder / (Numbered("u", n) + ".PP"), Numbered("{ third ", n) + " }");
        }
        settings_.style = StyleSnapshot{PageSettings{"Tahoma", 3, "#FFFFFF", "#000000"},
                                        test::DefaultStyleMarkup()};
        settings_.stamp = [] { return std::string(FixedStamp); };
    }

    // Pages by path after a run, and the outcomes in the order reported.
    std::pair<std::map<std::string, std::string>, std::vector<std::string>> Run(unsigned jobs)
    {
        return Run(FindSources({dir_.path().string()}, {"pas", "dpr", "pp"}), jobs, settings_);
    }

    std::pair<std::map<std::string, std::string>, std::vector<std::string>> Run(
        const std::vector<RunEntry>& entries, unsigned jobs, const RunSettings& settings)
    {
        return RunWith([&](const RunCallbacks& callbacks) {
            ConvertEntries(entries, settings, jobs, callbacks);
            return entries.size();
        });
    }

    // The same, with the entries handed over by `search` while the run goes on.
    std::pair<std::map<std::string, std::string>, std::vector<std::string>> RunFound(
        const EntrySearch& search, unsigned jobs)
    {
        return RunWith([&](const RunCallbacks& callbacks) {
            std::size_t found = 0;
            ConvertFoundEntries(
                [&](const EntrySink& take) {
                    search([&](RunEntry entry) {
                        ++found;
                        take(std::move(entry));
                    });
                },
                settings_, jobs, callbacks);
            return found;
        });
    }

    // `run` runs with the callbacks given and returns the number of entries.
    std::pair<std::map<std::string, std::string>, std::vector<std::string>> RunWith(
        const std::function<std::size_t(const RunCallbacks&)>& run)
    {
        for (const auto& entry : fs::recursive_directory_iterator(dir_.path()))
            if (entry.path().extension() == ".htm")
                fs::remove(entry.path());
        std::vector<std::string> reported;
        std::size_t lastTick = 0;
        const std::size_t entries =
            run({[&](const FileOutcome& o) {
                     reported.push_back(o.sourcePath + " " + o.pagePath + " " + o.failure);
                 },
                 [&](std::size_t reportedSoFar) {
                     EXPECT_GE(reportedSoFar, lastTick);
                     EXPECT_EQ(reportedSoFar, reported.size());
                     lastTick = reportedSoFar;
                 }});
        EXPECT_EQ(lastTick, entries);
        std::map<std::string, std::string> pages;
        for (const auto& entry : fs::recursive_directory_iterator(dir_.path()))
            if (entry.path().extension() == ".htm")
                pages[entry.path().string()] = ReadFileBytes(entry.path());
        return {pages, reported};
    }

    TempDir dir_;
    RunSettings settings_;
};

TEST_F(JobsTest, EveryNumberOfJobsGivesTheSamePagesInTheSameOrder)
{
    const auto [onePages, oneOrder] = Run(1);
    ASSERT_EQ(onePages.size(), 40u);
    ASSERT_EQ(oneOrder.size(), 40u + 10u + 5u);
    for (const unsigned jobs : {2u, 3u, 8u, 64u}) {
        SCOPED_TRACE(jobs);
        const auto [pages, order] = Run(jobs);
        EXPECT_EQ(order, oneOrder);
        EXPECT_TRUE(pages == onePages);
    }
}

// With the run's first page held back, a later page is always done first.
TEST_F(JobsTest, OutcomesComeInEntryOrderWhenLaterPagesAreDoneFirst)
{
    auto entries = FindSources({dir_.path().string()}, {"pas", "dpr", "pp"});
    // A source gone by its turn: an outcome made without a page.
    entries.insert(entries.begin() + 3, RunEntry{(dir_.path() / "gone.pas").string(), {}});
    const auto [onePages, oneOrder] = Run(entries, 1, settings_);
    ASSERT_EQ(oneOrder.size(), Sources + 1);
    for (const unsigned jobs : {2u, 3u, 8u}) {
        SCOPED_TRACE(jobs);
        // The held thread holds the sources of one page, and the others
        // convert every other source.
        FirstPageHeld held(Sources - MostSourcesOfOnePage);
        RunSettings settings = settings_;
        settings.stamp = held.Stamp();
        const auto [pages, order] = Run(entries, jobs, settings);
        EXPECT_TRUE(held.ReleasedByOthers());
        EXPECT_EQ(order, oneOrder);
        EXPECT_TRUE(pages == onePages);
    }
}

// A run of a few dozen groups reaches a second thread without being asked to:
// the first page is let go only when another thread begins one.
TEST_F(JobsTest, SmallRunIsSharedOutAmongTheJobs)
{
    const auto [onePages, oneOrder] = Run(1);
    FirstPageHeld held(1);
    RunSettings settings = settings_;
    settings.stamp = held.Stamp();
    const auto [pages, order] =
        Run(FindSources({dir_.path().string()}, {"pas", "dpr", "pp"}), 2, settings);
    EXPECT_TRUE(held.ReleasedByOthers());
    EXPECT_EQ(order, oneOrder);
    EXPECT_TRUE(pages == onePages);
}

TEST_F(JobsTest, PageSharedBySourcesIsTheLastOnesInTheRun)
{
    // By byte order the capitals come first: u0.PP, then u0.dpr, then u0.pas.
    for (const unsigned jobs : {1u, 4u}) {
        const auto [pages, order] = Run(jobs);
        const std::string page = pages.at((dir_.path() / "f0" / "u0.htm").string());
        EXPECT_NE(page.find("Unit1"), std::string::npos) << jobs;
        EXPECT_EQ(page.find("program"), std::string::npos) << jobs;
        EXPECT_EQ(page.find("third"), std::string::npos) << jobs;
    }
}

// Pages shared far apart in the run: a file named after the folder that
// holds it, a folder named again, the same folder reached through a link,
// and a source that is not there.
TEST_F(JobsTest, RunOverEntriesStillSearchedGivesThePagesAndOrderOfARunOverTheList)
{
    const std::string root = dir_.path().string();
    std::vector<std::string> paths{root, (dir_.path() / "f0" / "u0.dpr").string(),
                                   (dir_.path() / "gone.pas").string(),
                                   (dir_.path() / "f1").string()};
#ifndef _WIN32
    const TempDir elsewhere;
    fs::create_directory_symlink(dir_.path() / "f2", elsewhere.path() / "f2");
    paths.push_back((elsewhere.path() / "f2").string());
#endif
    const auto entries = FindSources(paths, {"pas", "dpr", "pp"});
    const auto [listedPages, listedOrder] = Run(entries, 1, settings_);
    ASSERT_EQ(listedOrder.size(), entries.size());
    EXPECT_NE(listedPages.at((dir_.path() / "f0" / "u0.htm").string()).find("program"),
              std::string::npos);
    for (const unsigned jobs : {1u, 2u, 3u}) {
        SCOPED_TRACE(jobs);
        const auto [pages, order] = RunFound(
            [&](const EntrySink& take) {
                SearchSources(paths, {"pas", "dpr", "pp"}, take);
            },
            jobs);
        EXPECT_EQ(order, listedOrder);
        EXPECT_TRUE(pages == listedPages);
    }
}

// The search stops after the first source until its page is reported, then
// hands over a source of the same page: the run must have converted the
// first without waiting for the search to end, and the second still wins.
TEST(ConvertFoundEntries, ConvertsWhileTheSearchIsHeldAndTheLaterSourceOfAPageWins)
{
    TempDir dir;
    const std::string first = (dir.path() / "a.pas").string();
    const std::string second = (dir.path() / "a.dpr").string();
    const std::string other = (dir.path() / "b.pas").string();
    WriteFileBytes(first, "unit First;");
    WriteFileBytes(second, "program Second;");
    WriteFileBytes(other, "unit Other;");
    const std::string page = (dir.path() / "a.htm").string();
    for (const unsigned jobs : {1u, 2u, 3u}) {
        SCOPED_TRACE(jobs);
        fs::remove(page);
        std::mutex mutex;
        std::condition_variable reportedOne;
        std::vector<std::string> reported;
        bool pageBeforeSearchEnded = false;
        ConvertFoundEntries(
            [&](const EntrySink& take) {
                take({first, {}});
                std::unique_lock lock(mutex);
                // The bound only turns a run that waits for the search into
                // a failure instead of a hang.
                reportedOne.wait_for(lock, std::chrono::seconds(60),
                                     [&] { return !reported.empty(); });
                pageBeforeSearchEnded = fs::exists(page);
                lock.unlock();
                take({second, {}});
                take({other, {}});
            },
            RunSettings{}, jobs,
            {[&](const FileOutcome& outcome) {
                 const std::lock_guard lock(mutex);
                 reported.push_back(outcome.sourcePath + " " + outcome.pagePath);
                 reportedOne.notify_all();
             },
             [](std::size_t) {}});
        EXPECT_TRUE(pageBeforeSearchEnded);
        EXPECT_EQ(reported,
                  (std::vector<std::string>{first + " " + page, second + " " + page,
                                            other + " " + PagePath(other, NativePathSeparators)}));
        EXPECT_NE(ReadFileBytes(page).find("Second"), std::string::npos);
    }
}

TEST(ConvertFoundEntries, ErrorThatEndsTheSearchComesAfterWhatItFoundIsConverted)
{
    TempDir dir;
    const std::string source = (dir.path() / "a.pas").string();
    WriteFileBytes(source, "begin end.");
    for (const unsigned jobs : {1u, 2u}) {
        SCOPED_TRACE(jobs);
        std::vector<std::string> reported;
        const auto run = [&] {
            ConvertFoundEntries(
                [&](const EntrySink& take) {
                    take({source, {}});
                    throw std::runtime_error("walk failed");
                },
                RunSettings{}, jobs,
                {[&](const FileOutcome& outcome) { reported.push_back(outcome.pagePath); },
                 [](std::size_t) {}});
        };
        try {
            run();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "walk failed");
        }
        EXPECT_EQ(reported, std::vector<std::string>{PagePath(source, NativePathSeparators)});
    }
}

// A file found by the search can be gone by the time its turn comes.
TEST(ConvertEntries, SourceThatVanishesBeforeItsTurnFailsAndTheOthersAreConverted)
{
    TempDir dir;
    const auto Put = [&](const std::string& relative) {
        const fs::path path = (dir.path() / relative).make_preferred();
        fs::create_directories(path.parent_path());
        WriteFileBytes(path, "begin end.");
        return path.string();
    };
    const auto Folder = [&](const std::string& relative) {
        return (dir.path() / relative).make_preferred().string();
    };
    const std::string first = Put("src/a.pas");
    const std::string gone = Put("src/b.pas");
    const std::string last = Put("src/c.pas");
    const auto entries = FindSources({Folder("src")}, DefaultSourceExtensions());
    fs::remove(gone);

    std::vector<FileOutcome> outcomes;
    for (const unsigned jobs : {1u, 2u}) {
        outcomes.clear();
        ConvertEntries(
            entries, RunSettings{}, jobs,
            {[&](const FileOutcome& outcome) { outcomes.push_back(outcome); }, [](std::size_t) {}});
        ASSERT_EQ(outcomes.size(), 3u);
        EXPECT_TRUE(outcomes[0].written());
        EXPECT_EQ(outcomes[1].failure, "Cannot open file " + gone + ": " + std::strerror(ENOENT));
        EXPECT_TRUE(outcomes[2].written());
        EXPECT_FALSE(fs::exists(Folder("src/b.htm")));
        EXPECT_TRUE(fs::exists(Folder("src/c.htm")));
    }
}

// A cancel lets the files already started finish and leaves the others alone.
TEST(ConvertEntries, CancelledRunConvertsOnlyTheFilesStartedBeforeAndReportsOnlyThem)
{
    TempDir dir;
    for (int n = 0; n < 20; ++n)
        WriteFileBytes(dir.path() / (Numbered("u", n) + ".pas"), "begin end.");
    const auto entries = FindSources({dir.path().string()}, DefaultSourceExtensions());
    for (const unsigned jobs : {1u, 2u, 8u}) {
        SCOPED_TRACE(jobs);
        for (const auto& entry : entries)
            fs::remove(PagePath(entry.path, NativePathSeparators));
        std::atomic<int> asked = 0;
        std::vector<FileOutcome> reported;
        std::size_t lastTick = 0;
        ConvertEntries(entries, RunSettings{}, jobs,
                       {[&](const FileOutcome& outcome) { reported.push_back(outcome); },
                        [&](std::size_t dealtWith) { lastTick = dealtWith; },
                        [&] { return asked++ >= 3; }});
        ASSERT_EQ(reported.size(), 3u);
        EXPECT_EQ(lastTick, entries.size());
        std::size_t pages = 0;
        for (const auto& entry : entries)
            pages += fs::exists(PagePath(entry.path, NativePathSeparators));
        EXPECT_EQ(pages, 3u);
        for (const auto& outcome : reported)
            EXPECT_TRUE(fs::exists(outcome.pagePath)) << outcome.sourcePath;
    }
}

#ifndef _WIN32
// Two entries reach one page through a folder still missing, one through a
// link to the folder above it, with hundreds of pages of other folders
// listed between them. The first file to start makes the folder, as its
// page would, and is held until the other threads have begun every other
// folder's page. An entry grouped only after the folder was made would find
// it there and be given a page of its own, done by another thread while the
// first source, the larger by far, is still converted, and the earlier
// source's page would win.
TEST(ConvertEntries, EveryEntryIsGroupedByPageBeforeTheFirstFileStarts)
{
    TempDir dir;
    const fs::path out = dir.path() / "out";
    fs::create_directories(out / "a");
    fs::create_directory_symlink("a", out / "link");
    const std::string unit1 = ReadFileBytes(test::DataFile("unit1.pas"));
    std::string large;
    for (int copy = 0; copy < 400; ++copy)
        large += unit1;
    WriteFileBytes(dir.path() / "first.pas", large);
    WriteFileBytes(dir.path() / "second.pas", "program Second;");
    WriteFileBytes(dir.path() / "other.pas", "unit Other;");
    const std::string page = (out / "a" / "sub" / "p.htm").string();
    std::vector<RunEntry> entries{{(dir.path() / "first.pas").string(), {}, {}, page}};
    constexpr std::size_t Others = 300;
    for (std::size_t n = 0; n < Others; ++n)
        entries.push_back({(dir.path() / "other.pas").string(),
                           {},
                           {},
                           (out / Numbered("f", static_cast<int>(n)) / "p.htm").string()});
    entries.push_back(
        {(dir.path() / "second.pas").string(), {}, {}, (out / "link" / "sub" / "p.htm").string()});
    for (const unsigned jobs : {2u, 3u}) {
        SCOPED_TRACE(jobs);
        fs::remove_all(out / "a" / "sub");
        std::mutex mutex;
        std::condition_variable othersBegun;
        bool first = true;
        std::size_t begun = 0;
        bool released = false;
        std::size_t written = 0;
        ConvertEntries(entries, RunSettings{}, jobs,
                       {[&](const FileOutcome& outcome) { written += outcome.written(); },
                        [](std::size_t) {},
                        [&] {
                            std::unique_lock lock(mutex);
                            if (first) {
                                first = false;
                                fs::create_directories(out / "a" / "sub");
                                // The bound only turns a run that never shares
                                // its work out into a failure instead of a hang.
                                released = othersBegun.wait_for(lock, std::chrono::seconds(60),
                                                                [&] { return begun >= Others; });
                            } else {
                                ++begun;
                                othersBegun.notify_all();
                            }
                            return false;
                        }});
        EXPECT_TRUE(released);
        ASSERT_EQ(written, Others + 2);
        EXPECT_NE(ReadFileBytes(page).find("Second"), std::string::npos);
    }
}

// The umask belongs to the whole process: jobs that set it to read it could
// leave it 0 behind, and give pages made meanwhile every permission bit.
TEST(ConvertEntries, ManyJobsGiveNewPagesTheUmasksBitsAndLeaveTheUmaskAlone)
{
    const mode_t mask = umask(0);
    umask(mask);
    TempDir dir;
    for (int n = 0; n < 300; ++n)
        WriteFileBytes(dir.path() / (Numbered("u", n) + ".pas"), "begin end.");
    const auto entries = FindSources({dir.path().string()}, DefaultSourceExtensions());
    std::size_t written = 0;
    ConvertEntries(
        entries, RunSettings{}, 8,
        {[&](const FileOutcome& outcome) { written += outcome.written(); }, [](std::size_t) {}});
    ASSERT_EQ(written, 300u);

    const mode_t maskAfter = umask(0);
    umask(maskAfter);
    EXPECT_EQ(maskAfter, mask);
    for (int n = 0; n < 300; ++n) {
        const std::string page = (dir.path() / (Numbered("u", n) + ".htm")).string();
        struct stat info { };
        ASSERT_EQ(stat(page.c_str(), &info), 0) << page;
        EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask) << page;
    }
}
#endif

} // namespace
} // namespace lanterna
