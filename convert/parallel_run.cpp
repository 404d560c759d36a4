#include "convert/parallel_run.h"

#include "convert/pagegroups.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace lanterna {

namespace {

FileOutcome ConvertEntry(const RunEntry& entry, const RunSettings& settings)
{
    return entry.failure.empty() ? ConvertFile(entry.path, settings, entry.page)
                                 : FileOutcome{entry.path, {}, entry.failure};
}

// Nothing when the run was cancelled before the entry's turn.
std::optional<FileOutcome> StartEntry(const RunEntry& entry, const RunSettings& settings,
                                      const std::function<bool()>& cancelled)
{
    if (cancelled && cancelled())
        return std::nullopt;
    return ConvertEntry(entry, settings);
}

// Outcomes done in any order, reported in entry order. The run's mutex guards
// it; ReportDone lets go of the mutex while it calls back.
class OutcomesInOrder {
public:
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

// An entry and the number of its page (PageGroups).
using GroupedSink = std::function<void(RunEntry, std::size_t group)>;
using GroupedSearch = std::function<void(const GroupedSink&)>;

// Entries converted while the search still hands them over. Every page has
// a group; an entry whose page has one joins it, and a group is with one
// thread at a time, which takes its entries in turn, so the page ends up as
// the last of them made it. A group that has run out goes back to the queue
// when another entry joins it, and so waits for none but its own. The
// search runs on a thread of its own. The calling thread converts groups like the other threads,
// and between them reports the outcomes that are ready in order: a reporter of its own would be
// woken for nearly every page, and with as many threads as cores each wake-up would push a worker
// off its core.
class SharedRun {
public:
    explicit SharedRun(const RunSettings& settings)
        : settings_(settings)
    {
    }

    void Run(const GroupedSearch& search, unsigned jobs, const RunCallbacks& callbacks)
    {
        cancelled_ = callbacks.cancelled;
        moreWorkers_ = std::max(1u, jobs) - 1;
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

    std::exception_ptr Search(const GroupedSearch& search, std::vector<std::jthread>& workers)
    {
        std::exception_ptr error;
        try {
            search([&](RunEntry entry, std::size_t group) {
                if (Add(std::move(entry), group) && moreWorkers_ > 0) {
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

    // True when the entry's group was queued with more groups in the queue
    // than threads waiting to take one: a run of a few files starts no more
    // threads than it has pages.
    bool Add(RunEntry entry, std::size_t group)
    {
        std::lock_guard lock(mutex_);
        const std::size_t n = entries_.size();
        entries_.push_back(std::move(entry));
        outcomes_.AddEntry();
        if (group == groups_.size())
            groups_.emplace_back();
        groups_[group].waiting.push_back(n);
        if (groups_[group].taken)
            return false;
        groups_[group].taken = true;
        queue_.push_back(group);
        Wake();
        return queue_.size() > waiting_;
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
    // Only the search's thread uses it.
    unsigned moreWorkers_ = 0;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t waiting_ = 0;
    // A deque, so that an entry stays where it is while others are added.
    std::deque<RunEntry> entries_;
    OutcomesInOrder outcomes_;
    std::deque<Group> groups_;
    std::deque<std::size_t> queue_;
    bool searchDone_ = false;
};

} // namespace

void ConvertFoundEntries(const EntrySearch& search, const RunSettings& settings, unsigned jobs,
                         const RunCallbacks& callbacks)
{
    // The pages' folders are looked up on the search's thread.
    PageGroups pages;
    SharedRun(settings).Run(
        [&](const GroupedSink& take) {
            search([&](RunEntry entry) {
                const std::size_t group = pages.GroupOf(entry);
                take(std::move(entry), group);
            });
        },
        jobs, callbacks);
}

void ConvertEntries(const std::vector<RunEntry>& entries, const RunSettings& settings,
                    unsigned jobs, const RunCallbacks& callbacks)
{
    // Every page is numbered before the first file starts: a page's folder
    // made by a file already started would give a spelling of it looked up
    // afterwards, through a link say, another number than the spellings
    // looked up while it was missing, and two threads could write the page
    // at once.
    PageGroups pages;
    std::vector<std::size_t> groups;
    groups.reserve(entries.size());
    for (const auto& entry : entries)
        groups.push_back(pages.GroupOf(entry));
    SharedRun(settings).Run(
        [&](const GroupedSink& take) {
            for (std::size_t n = 0; n < entries.size(); ++n)
                take(entries[n], groups[n]);
        },
        jobs, callbacks);
}

} // namespace lanterna
