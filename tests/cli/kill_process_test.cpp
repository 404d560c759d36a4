// A run killed at any moment leaves every page either as it was or complete:
// never a half-written page where a good one was. The signals a program can
// catch leave no temporary file; a SIGKILL may leave one, a complete page
// under a name that says which run left it, and the next run writing pages
// in that folder removes it.
#include "cli/convert_program_fixture.h"
#include "support/replacefile.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace lanterna::test {
namespace {

constexpr int SourceCount = 16;

// `text` followed by `n` in decimal.
std::string Numbered(std::string text, int n)
{
    text += std::to_string(n);
    return text;
}

class KilledRunTest : public ConvertProgramTest {
protected:
    void SetUp() override
    {
        for (const auto& folder : folders_)
            fs::create_directories(folder);
        // Large sources, so a kill often lands while a page is being written.
        std::string text;
        while (text.size() < 1'000'000)
            text += ReadFileBytes(DataFile("unit1.pas"));
        for (int n = 0; n < SourceCount; ++n)
            WriteFileBytes(FolderOf(n) / Name(n, ".pas"), Numbered(text + "{ ", n) + " }");
        const auto result = Run({"--jobs", "2", src_.string()});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        for (int n = 0; n < SourceCount; ++n)
            complete_.push_back(Unstamped(ReadFileBytes(Page(n))));
    }

    static std::string Name(int n, const char* extension)
    {
        return Numbered("u", 100 + n) + extension;
    }
    // A tree: the sources take turns among its folders.
    fs::path FolderOf(int n) const
    {
        return folders_[static_cast<std::size_t>(n) % folders_.size()];
    }
    fs::path Page(int n) const { return FolderOf(n) / Name(n, ".htm"); }
    static std::string OldPage(int n) { return Numbered("old page ", n) + "\r\n"; }

    // The page without its generator line, the one line that differs between runs.
    static std::string Unstamped(std::string page)
    {
        std::size_t start = 0;
        for (std::size_t line = 0; line < GeneratorLine; ++line) {
            const std::size_t end = page.find("\r\n", start);
            if (end == std::string::npos)
                return page;
            start = end + 2;
        }
        const std::size_t end = page.find("\r\n", start);
        if (end != std::string::npos)
            page.erase(start, end + 2 - start);
        return page;
    }

    void PutOldPages() const
    {
        for (int n = 0; n < SourceCount; ++n)
            WriteFileBytes(Page(n), OldPage(n));
    }

    int ReplacedPages() const
    {
        int replaced = 0;
        std::error_code error;
        for (int n = 0; n < SourceCount; ++n)
            replaced += fs::file_size(Page(n), error) != OldPage(n).size() ? 1 : 0;
        return replaced;
    }

    struct KilledRun {
        // Ended, and not collected.
        std::unique_ptr<ChildProcess> process;
        // False when the run was over before the signal came.
        bool killed;
    };

    // Starts a run and kills it once `replaced` pages are new (or right
    // away for 0); returns once it has ended.
    KilledRun KillAfter(int replaced, const char* jobs, int signal) const
    {
        ProcessSetup setup{ConvertProgram,
                           {"--jobs", jobs, src_.string()},
                           {"LANTERNA_REGISTRY=" + hive_},
                           dir_.path().string()};
        setup.memoryLimit = RunMemoryLimit;
        auto run = std::make_unique<ChildProcess>(setup);
        while (!run->HasEnded() && ReplacedPages() < replaced)
            std::this_thread::yield();
        run->Kill(signal);
        const bool killed = run->AwaitEnd();
        return {std::move(run), killed};
    }

    // Everything in the tree but sources and pages.
    std::vector<fs::path> Temporaries() const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(src_)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_directory() && !name.ends_with(".pas") && !name.ends_with(".htm"))
                found.push_back(entry.path());
        }
        return found;
    }

    void ExpectEveryPageOldOrComplete() const
    {
        for (int n = 0; n < SourceCount; ++n) {
            const std::string page = ReadFileBytes(Page(n));
            if (page != OldPage(n)) {
                EXPECT_TRUE(Unstamped(page) == complete_[n])
                    << Page(n) << ": " << page.size() << " bytes";
            }
        }
    }

    // A SIGKILL can land in the moment between naming a replacement and
    // renaming it over the page, which no code can close: a name left then
    // holds a complete new page and names the run that left it. Any other
    // signal leaves none; what earlier SIGKILLs left may wait for a run
    // that gets as far as its folder.
    void ExpectTemporariesLeftOnlyByKills(const std::set<std::uint32_t>& killed) const
    {
        for (const auto& temporary : Temporaries()) {
            const auto maker = TemporaryMaker(temporary.filename().string());
            EXPECT_TRUE(maker && killed.count(*maker) > 0) << "left behind: " << temporary;
            const std::string page = Unstamped(ReadFileBytes(temporary));
            EXPECT_NE(std::find(complete_.begin(), complete_.end(), page), complete_.end())
                << "incomplete page left behind: " << temporary;
        }
    }

    const fs::path src_ = dir_.path() / "src";
    const std::vector<fs::path> folders_{src_, src_ / "a", src_ / "a" / "b", src_ / "c"};
    std::vector<std::string> complete_;
};

TEST_F(KilledRunTest, EveryPageIsTheOldOneOrACompleteNewOneAndTheNextRunLeavesNoTemporary)
{
    // Random moments, the same in every run of the test: the outcome must
    // not depend on where a kill lands.
    std::mt19937 random(26);
    std::uniform_int_distribution<int> pagesBeforeKill(0, SourceCount - 1);
    struct Kill {
        int signal;
        int replaced;
        const char* jobs;
    };
    std::vector<Kill> kills;
    for (int n = 0; n < 16; ++n)
        kills.push_back({SIGKILL, pagesBeforeKill(random), n % 2 == 0 ? "1" : "2"});
    // How a user stops a run: Ctrl+C, or a service manager's stop.
    for (const int signal : {SIGTERM, SIGINT}) {
        for (const int replaced : {0, 4, 11}) {
            for (const char* jobs : {"1", "2"})
                kills.push_back({signal, replaced, jobs});
        }
    }

    // Killed runs stay uncollected to the end, so that no other process
    // takes their numbers while their temporaries may still be there.
    std::vector<std::unique_ptr<ChildProcess>> runs;
    std::set<std::uint32_t> killedBySigkill;
    int landed = 0;
    std::size_t temporariesSeen = 0;
    for (const auto& [signal, replaced, jobs] : kills) {
        SCOPED_TRACE(std::string(strsignal(signal)) + ", jobs " + jobs + ", after "
                     + std::to_string(replaced));
        PutOldPages();
        KilledRun run = KillAfter(replaced, jobs, signal);
        const bool killed = run.killed;
        if (signal == SIGKILL)
            killedBySigkill.insert(static_cast<std::uint32_t>(run.process->Pid()));
        runs.push_back(std::move(run.process));
        ExpectEveryPageOldOrComplete();
        ExpectTemporariesLeftOnlyByKills(killedBySigkill);
        temporariesSeen = std::max(temporariesSeen, Temporaries().size());
        landed += killed ? 1 : 0;
    }
    // A kill that comes after the run's end proves nothing: some must land
    // while pages are still being written.
    EXPECT_GT(landed, 0);
    RecordProperty("KillsThatLandedMidRun", landed);
    RecordProperty("MostTemporariesLeft", static_cast<int>(temporariesSeen));

    const auto result = Run({"--jobs", "2", src_.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Temporaries(), std::vector<fs::path>{});
    for (int n = 0; n < SourceCount; ++n)
        EXPECT_TRUE(Unstamped(ReadFileBytes(Page(n))) == complete_[n]) << Page(n);
}

} // namespace
} // namespace lanterna::test
