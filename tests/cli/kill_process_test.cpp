// A run killed at any moment leaves every page either as it was or complete:
// never a half-written page where a good one was, and no temporary file
// after the signals a program can catch.
#include "cli/convert_program_fixture.h"

#include <algorithm>
#include <csignal>
#include <cstring>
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
        fs::create_directory(src_);
        // Large sources, so a kill often lands while a page is being written.
        std::string text;
        while (text.size() < 1'000'000)
            text += ReadFileBytes(DataFile("unit1.pas"));
        for (int n = 0; n < SourceCount; ++n)
            WriteFileBytes(src_ / Name(n, ".pas"), Numbered(text + "{ ", n) + " }");
        const auto result = Run({"--jobs", "2", src_.string()});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        for (int n = 0; n < SourceCount; ++n)
            complete_.push_back(Unstamped(ReadFileBytes(Page(n))));
    }

    static std::string Name(int n, const char* extension)
    {
        return Numbered("u", 100 + n) + extension;
    }
    fs::path Page(int n) const { return src_ / Name(n, ".htm"); }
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

    // Kills the run once `replaced` pages are new (or right away for 0).
    // True when the signal ended the run, false when the run was over first.
    bool KillAfter(int replaced, const char* jobs, int signal) const
    {
        ChildProcess run(ProcessSetup{ConvertProgram,
                                      {"--jobs", jobs, src_.string()},
                                      {"LANTERNA_REGISTRY=" + hive_},
                                      dir_.path().string()});
        while (!run.HasEnded() && ReplacedPages() < replaced)
            std::this_thread::yield();
        run.Kill(signal);
        return run.Wait().exitCode == -1;
    }

    // A SIGKILL can land in the moment between naming a replacement and
    // renaming it over the page, which no code can close: a name left then
    // holds a complete new page, and is removed for the next round.
    void ExpectEveryPageOldOrComplete(bool killed) const
    {
        for (int n = 0; n < SourceCount; ++n) {
            const std::string page = ReadFileBytes(Page(n));
            if (page != OldPage(n)) {
                EXPECT_TRUE(Unstamped(page) == complete_[n])
                    << Page(n) << ": " << page.size() << " bytes";
            }
        }
        std::vector<fs::path> leftovers;
        for (const auto& entry : fs::directory_iterator(src_)) {
            const std::string name = entry.path().filename().string();
            if (!name.ends_with(".pas") && !name.ends_with(".htm"))
                leftovers.push_back(entry.path());
        }
        for (const auto& leftover : leftovers) {
            EXPECT_TRUE(killed) << "left behind: " << leftover;
            const std::string page = Unstamped(ReadFileBytes(leftover));
            EXPECT_NE(std::find(complete_.begin(), complete_.end(), page), complete_.end())
                << "incomplete page left behind: " << leftover;
            fs::remove(leftover);
        }
    }

    const fs::path src_ = dir_.path() / "src";
    std::vector<std::string> complete_;
};

TEST_F(KilledRunTest, EveryPageIsTheOldOneOrACompleteNewOne)
{
    // A kill that comes after the run's end proves nothing: some must land
    // while pages are still being written.
    int landed = 0;
    const struct {
        int signal;
        std::vector<int> replaced;
    } kills[] = {
        {SIGKILL, {0, 1, 2, 4, 7, 11, 15}},
        // How a user stops a run: Ctrl+C, or a service manager's stop.
        {SIGTERM, {0, 4, 11}},
        {SIGINT, {0, 4, 11}},
    };
    for (const auto& [signal, afterPages] : kills) {
        for (const char* jobs : {"1", "2"}) {
            for (const int replaced : afterPages) {
                SCOPED_TRACE(std::string(strsignal(signal)) + ", jobs " + jobs + ", after "
                             + std::to_string(replaced));
                PutOldPages();
                landed += KillAfter(replaced, jobs, signal) ? 1 : 0;
                ExpectEveryPageOldOrComplete(signal == SIGKILL);
            }
        }
    }
    EXPECT_GT(landed, 0);
    RecordProperty("KillsThatLandedMidRun", landed);
}

} // namespace
} // namespace lanterna::test
