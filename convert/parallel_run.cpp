#include "convert/parallel_run.h"

#include "convert/publish.h"
#include "support/paths.h"
#include "support/ascii.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace lanterna {

namespace {

namespace fs = std::filesystem;

// Where a page lands, the same text for every spelling of its folder. Folders
// are looked up once each: a tree has far fewer folders than files.
class PageKeys {
public:
    std::string Of(const RunEntry& entry)
    {
        const std::string page = PageOfEntry(entry);
        const std::string folder(FolderPart(page, NativePathSeparators));
        std::string key = RealFolder(folder) + '\n'
                          + std::string(FileNamePart(page, NativePathSeparators));
#ifdef _WIN32
        // File names differ from each other only beyond letter case there.
        key = AsciiLower(std::move(key));
#endif
        return key;
    }

private:
    const std::string& RealFolder(const std::string& folder)
    {
        auto [place, added] = real_.try_emplace(folder);
        if (added) {
            std::error_code error;
            const fs::path real = fs::weakly_canonical(folder.empty() ? "." : folder, error);
            place->second = error ? folder : real.string();
        }
        return place->second;
    }

    std::unordered_map<std::string, std::string> real_;
};

FileOutcome FailedEntry(const RunEntry& entry)
{
    return {entry.path, {}, entry.failure};
}

FileOutcome ConvertEntry(const RunEntry& entry, const RunSettings& settings)
{
    return entry.failure.empty() ? ConvertFile(entry.path, settings, entry.page)
                                 : FailedEntry(entry);
}

// Nothing when the run was cancelled before the entry's turn.
std::optional<FileOutcome> StartEntry(const RunEntry& entry, const RunSettings& settings,
                                      const std::function<bool()>& cancelled)
{
    if (cancelled && cancelled())
        return std::nullopt;
    return ConvertEntry(entry, settings);
}

void ConvertInTurn(const std::vector<RunEntry>& entries, const RunSettings& settings,
                   const RunCallbacks& callbacks)
{
    for (std::size_t n = 0; n < entries.size(); ++n) {
        if (auto outcome = StartEntry(entries[n], settings, callbacks.cancelled))
            callbacks.report(*outcome);
        callbacks.tick(n + 1);
    }
}

// Workers take whole groups. The calling thread is one of them, and between
// its groups reports the outcomes that are ready in order: a reporter of its
// own would be woken for nearly every page, and with as many threads as cores
// each wake-up would push a worker off its core.
class ParallelRun {
public:
    ParallelRun(const std::vector<RunEntry>& entries, const RunSettings& settings)
        : entries_(entries)
        , settings_(settings)
        , groups_(GroupByPage(entries))
        , outcomes_(entries.size())
        , done_(entries.size(), false)
    {
    }

    void Run(RunSharing sharing, const RunCallbacks& callbacks)
    {
        cancelled_ = callbacks.cancelled;
        chunkGroups_ = sharing.chunkGroups != 0 ? sharing.chunkGroups
                                                : DefaultChunkGroups(groups_.size(), sharing.jobs);
        const std::size_t threads = std::min<std::size_t>(sharing.jobs, groups_.size());
        std::vector<std::jthread> workers;
        workers.reserve(threads);
        for (std::size_t n = 1; n < threads; ++n)
            workers.emplace_back([this] { Work(); });
        while (ConvertNextChunk())
            ReportReady(callbacks);
        ReportRest(callbacks);
    }

private:
    void Work()
    {
        while (ConvertNextChunk()) { }
    }

    bool ConvertNextChunk()
    {
        const std::size_t first = chunkGroups_ * nextChunk_++;
        if (first >= groups_.size())
            return false;
        const std::size_t end = std::min(first + chunkGroups_, groups_.size());
        for (std::size_t g = first; g < end; ++g)
            for (const std::size_t n : groups_[g])
                Finish(n, StartEntry(entries_[n], settings_, cancelled_));
        return true;
    }

    void Finish(std::size_t n, std::optional<FileOutcome> outcome)
    {
        std::unique_lock lock(mutex_);
        outcomes_[n] = std::move(outcome);
        done_[n] = true;
        // Only the outcome the reporter waits for can wake it.
        if (n == nextReport_) {
            lock.unlock();
            reportable_.notify_one();
        }
    }

    // Reports the outcomes done so far in order; `lock` is held on return.
    void ReportDone(std::unique_lock<std::mutex>& lock, const RunCallbacks& callbacks)
    {
        while (nextReport_ < entries_.size() && done_[nextReport_]) {
            const std::optional<FileOutcome> outcome = std::move(outcomes_[nextReport_]);
            outcomes_[nextReport_].reset();
            ++nextReport_;
            lock.unlock();
            if (outcome)
                callbacks.report(*outcome);
            lock.lock();
        }
        const std::size_t reported = nextReport_;
        lock.unlock();
        callbacks.tick(reported);
        lock.lock();
    }

    void ReportReady(const RunCallbacks& callbacks)
    {
        std::unique_lock lock(mutex_);
        ReportDone(lock, callbacks);
    }

    void ReportRest(const RunCallbacks& callbacks)
    {
        using namespace std::chrono_literals;
        std::unique_lock lock(mutex_);
        while (nextReport_ < entries_.size()) {
            // The timeout keeps the progress line moving while one large file is converted.
            reportable_.wait_for(lock, 100ms, [this] { return done_[nextReport_]; });
            ReportDone(lock, callbacks);
        }
    }

    const std::vector<RunEntry>& entries_;
    const RunSettings& settings_;
    const std::vector<std::vector<std::size_t>> groups_;
    std::size_t chunkGroups_ = 1;
    std::atomic<std::size_t> nextChunk_{0};
    std::function<bool()> cancelled_;

    std::mutex mutex_;
    std::condition_variable reportable_;
    std::vector<std::optional<FileOutcome>> outcomes_;
    std::vector<bool> done_;
    std::size_t nextReport_ = 0;
};

} // namespace

std::vector<std::vector<std::size_t>> GroupByPage(const std::vector<RunEntry>& entries)
{
    PageKeys keys;
    std::unordered_map<std::string, std::size_t> groupOfPage;
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t n = 0; n < entries.size(); ++n) {
        if (!entries[n].failure.empty()) {
            groups.push_back({n});
            continue;
        }
        const auto [place, added] = groupOfPage.try_emplace(keys.Of(entries[n]), groups.size());
        if (added)
            groups.emplace_back();
        groups[place->second].push_back(n);
    }
    return groups;
}

std::size_t DefaultChunkGroups(std::size_t groups, unsigned jobs)
{
    constexpr std::size_t ChunksPerThread = 8;
    constexpr std::size_t MostGroups = 64;
    const std::size_t threads = std::max(1u, jobs);
    return std::clamp<std::size_t>(groups / (threads * ChunksPerThread), 1, MostGroups);
}

void ConvertEntries(const std::vector<RunEntry>& entries, const RunSettings& settings,
                    unsigned jobs, const RunCallbacks& callbacks)
{
    ConvertEntries(entries, settings, RunSharing{jobs}, callbacks);
}

void ConvertEntries(const std::vector<RunEntry>& entries, const RunSettings& settings,
                    RunSharing sharing, const RunCallbacks& callbacks)
{
    if (sharing.jobs <= 1)
        ConvertInTurn(entries, settings, callbacks);
    else
        ParallelRun(entries, settings).Run(sharing, callbacks);
}

} // namespace lanterna
