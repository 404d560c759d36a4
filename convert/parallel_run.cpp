#include "convert/parallel_run.h"

#include "convert/publish.h"
#include "support/ascii.h"
#include "support/fileidentity.h"
#include "support/paths.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace lanterna {

namespace {

namespace fs = std::filesystem;

// Where a page lands, the same text for every spelling of its folder. Folders
// are looked up once each: a tree has far fewer folders than files. A
// folder's identity takes one look at it, where its real path took a look at
// every folder above it: some 5,700 calls more for the Free Pascal tree, on
// the search's thread, which shares the cores with the converting ones.
class PageKeys {
public:
    std::string Of(const RunEntry& entry)
    {
        const std::string page = PageOfEntry(entry);
        const std::string folder(FolderPart(page, NativePathSeparators));
        std::string key = FolderKey(folder) + '\n'
                          + std::string(FileNamePart(page, NativePathSeparators));
#ifdef _WIN32
        // File names differ from each other only beyond letter case there.
        key = AsciiLower(std::move(key));
#endif
        return key;
    }

private:
    const std::string& FolderKey(const std::string& folder)
    {
        auto [place, added] = folders_.try_emplace(folder);
        if (added)
            place->second = LookUpFolder(folder.empty() ? std::string(".") : folder);
        return place->second;
    }

    // A folder not there yet, as an output folder's may be, is keyed by its
    // real path, as are all its spellings while it is missing.
    static std::string LookUpFolder(const std::string& folder)
    {
        if (auto identity = FileIdentity(folder))
            return std::move(*identity);
        std::error_code error;
        const fs::path real = fs::weakly_canonical(folder, error);
        return error ? folder : real.string();
    }

    std::unordered_map<std::string, std::string> folders_;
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

// Converts and reports the entry that is `dealtWith` - 1 of a run of one job.
void ConvertInTurn(const RunEntry& entry, std::size_t dealtWith, const RunSettings& settings,
                   const RunCallbacks& callbacks)
{
    if (auto outcome = StartEntry(entry, settings, callbacks.cancelled))
        callbacks.report(*outcome);
    callbacks.tick(dealtWith);
}

void ConvertInTurn(const std::vector<RunEntry>& entries, const RunSettings& settings,
                   const RunCallbacks& callbacks)
{
    for (std::size_t n = 0; n < entries.size(); ++n)
        ConvertInTurn(entries[n], n + 1, settings, callbacks);
}

// Outcomes done in any order, reported in entry order. The run's mutex guards
// it; ReportDone lets go of the mutex while it calls back.
class OutcomesInOrder {
public:
    explicit OutcomesInOrder(std::size_t entries = 0)
        : outcomes_(entries)
        , done_(entries, false)
    {
    }

    void AddEntry()
    {
        outcomes_.emplace_back();
        done_.push_back(false);
    }

    // True when the outcome is the one to report next.
    bool Finish(std::size_t n, std::optional<FileOutcome> outcome)
    {
        outcomes_[n] = std::move(outcome);
        done_[n] = true;
        return n == next_;
    }

    bool NextDone() const { return next_ < done_.size() && done_[next_]; }
    bool AllReported() const { return next_ == done_.size(); }

    // Reports the outcomes done so far in order, then ticks; `lock` is held on
    // return.
    void ReportDone(std::unique_lock<std::mutex>& lock, const RunCallbacks& callbacks)
    {
        while (NextDone()) {
            const std::optional<FileOutcome> outcome = std::move(outcomes_[next_]);
            outcomes_[next_].reset();
            ++next_;
            lock.unlock();
            if (outcome)
                callbacks.report(*outcome);
            lock.lock();
        }
        const std::size_t reported = next_;
        lock.unlock();
        callbacks.tick(reported);
        lock.lock();
    }

private:
    // Deques, so that a run still searched can add entries at the end.
    std::deque<std::optional<FileOutcome>> outcomes_;
    std::deque<bool> done_;
    std::size_t next_ = 0;
};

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
        // Only the outcome the reporter waits for can wake it.
        if (outcomes_.Finish(n, std::move(outcome))) {
            lock.unlock();
            reportable_.notify_one();
        }
    }

    void ReportReady(const RunCallbacks& callbacks)
    {
        std::unique_lock lock(mutex_);
        outcomes_.ReportDone(lock, callbacks);
    }

    void ReportRest(const RunCallbacks& callbacks)
    {
        using namespace std::chrono_literals;
        std::unique_lock lock(mutex_);
        while (!outcomes_.AllReported()) {
            // The timeout keeps the progress line moving while one large file is converted.
            reportable_.wait_for(lock, 100ms, [this] { return outcomes_.NextDone(); });
            outcomes_.ReportDone(lock, callbacks);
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
    OutcomesInOrder outcomes_;
};

// Entries converted while the search still hands them over. Every page has
// a group; an entry whose page has one joins it, and a group is with one
// thread at a time, which takes its entries in turn, so the page ends up as
// the last of them made it. A group that has run out goes back to the queue
// when another entry joins it, and so waits for none but its own. The
// calling thread converts and reports, as in ParallelRun; the search runs on
// a thread of its own, on which the pages' folders are looked up too.
class StreamedRun {
public:
    explicit StreamedRun(const RunSettings& settings)
        : settings_(settings)
    {
    }

    void Run(const EntrySearch& search, unsigned jobs, const RunCallbacks& callbacks)
    {
        cancelled_ = callbacks.cancelled;
        moreWorkers_ = jobs - 1;
        std::exception_ptr searchError;
        {
            // Joined after the search, which starts them.
            std::vector<std::jthread> workers;
            std::jthread searcher([&] { searchError = Search(search, workers); });
            ConvertAndReport(callbacks);
        }
        if (searchError)
            std::rethrow_exception(searchError);
    }

private:
    struct Group {
        std::deque<std::size_t> waiting;
        // Queued or with a thread.
        bool taken = false;
    };

    // A worker is started for a group queued while no thread waits, so a run
    // of a few files starts no more threads than it has pages.
    std::exception_ptr Search(const EntrySearch& search, std::vector<std::jthread>& workers)
    {
        std::exception_ptr error;
        try {
            search([&](RunEntry entry) {
                if (Add(std::move(entry)) && moreWorkers_ > 0) {
                    --moreWorkers_;
                    workers.emplace_back([this] { Work(); });
                }
            });
        } catch (...) {
            error = std::current_exception();
        }
        std::lock_guard lock(mutex_);
        searchDone_ = true;
        changed_.notify_all();
        return error;
    }

    // True when the entry's group was queued and no thread was waiting for it.
    bool Add(RunEntry entry)
    {
        const std::string key = entry.failure.empty() ? keys_.Of(entry) : std::string();
        std::lock_guard lock(mutex_);
        const std::size_t n = entries_.size();
        entries_.push_back(std::move(entry));
        outcomes_.AddEntry();
        const std::size_t group = GroupOf(key);
        groups_[group].waiting.push_back(n);
        if (groups_[group].taken)
            return false;
        groups_[group].taken = true;
        queue_.push_back(group);
        Wake();
        return waiting_ == 0;
    }

    // A failed entry, without a key, is a group of its own.
    std::size_t GroupOf(const std::string& key)
    {
        if (!key.empty()) {
            const auto [place, added] = groupOfPage_.try_emplace(key, groups_.size());
            if (!added)
                return place->second;
        }
        groups_.emplace_back();
        return groups_.size() - 1;
    }

    void Wake()
    {
        if (waiting_ > 0)
            changed_.notify_all();
    }

    // Converts queued groups until the search has ended and none is left,
    // calling `between` with `lock` held after each group and each wait.
    template <class Between>
    void ConvertQueued(std::unique_lock<std::mutex>& lock, Between between)
    {
        while (!queue_.empty() || !searchDone_) {
            if (queue_.empty())
                WaitForChange(lock);
            else
                ConvertGroup(lock);
            between();
        }
    }

    void Work()
    {
        std::unique_lock lock(mutex_);
        ConvertQueued(lock, [] {});
    }

    void ConvertAndReport(const RunCallbacks& callbacks)
    {
        std::unique_lock lock(mutex_);
        ConvertQueued(lock, [&] { outcomes_.ReportDone(lock, callbacks); });
        while (!outcomes_.AllReported()) {
            WaitForChange(lock);
            outcomes_.ReportDone(lock, callbacks);
        }
    }

    void WaitForChange(std::unique_lock<std::mutex>& lock)
    {
        using namespace std::chrono_literals;
        ++waiting_;
        // The timeout keeps the progress line moving while one large file is converted.
        changed_.wait_for(lock, 100ms);
        --waiting_;
    }

    // Takes the first queued group and converts its entries until it has
    // none waiting; `lock` is held on return.
    void ConvertGroup(std::unique_lock<std::mutex>& lock)
    {
        const std::size_t group = queue_.front();
        queue_.pop_front();
        while (!groups_[group].waiting.empty()) {
            const std::size_t n = groups_[group].waiting.front();
            groups_[group].waiting.pop_front();
            const RunEntry& entry = entries_[n];
            lock.unlock();
            std::optional<FileOutcome> outcome = StartEntry(entry, settings_, cancelled_);
            lock.lock();
            if (outcomes_.Finish(n, std::move(outcome)))
                Wake();
        }
        groups_[group].taken = false;
    }

    const RunSettings& settings_;
    std::function<bool()> cancelled_;
    // Only the search's thread uses them.
    PageKeys keys_;
    unsigned moreWorkers_ = 0;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t waiting_ = 0;
    // A deque, so that an entry stays where it is while others are added.
    std::deque<RunEntry> entries_;
    OutcomesInOrder outcomes_;
    std::deque<Group> groups_;
    std::unordered_map<std::string, std::size_t> groupOfPage_;
    std::deque<std::size_t> queue_;
    bool searchDone_ = false;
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

void ConvertFoundEntries(const EntrySearch& search, const RunSettings& settings, unsigned jobs,
                         const RunCallbacks& callbacks)
{
    if (jobs > 1) {
        StreamedRun(settings).Run(search, jobs, callbacks);
        return;
    }
    // One job converts each entry as the search hands it over: one thread
    // needs no queue, and takes a page's sources in entry order anyway.
    std::size_t dealtWith = 0;
    search([&](RunEntry entry) { ConvertInTurn(entry, ++dealtWith, settings, callbacks); });
}

} // namespace lanterna
