/*
 * Runs a conversion on its own thread, which collects outcomes and counts them in an atomic the
 * window can poll. A failure of the run itself is kept and rethrown by outcomes().
 */
#include "shell/backgroundrun.h"

#include "convert/parallel_run.h"

#include <algorithm>
#include <utility>

namespace lanterna {

namespace {

std::vector<RunEntry> EntriesOf(const std::vector<std::string>& sources)
{
    std::vector<RunEntry> entries;
    entries.reserve(sources.size());
    for (const auto& source : sources)
        entries.push_back({source, {}});
    return entries;
}

} // namespace

BackgroundRun::BackgroundRun(const std::vector<std::string>& sources, RunSettings settings,
                             unsigned jobs)
    : total_(sources.size())
    , settings_(std::move(settings))
    , thread_([this, entries = EntriesOf(sources), jobs] { run(entries, jobs); })
{
}

BackgroundRun::~BackgroundRun()
{
    // thread_ is the last member, so it is joined before the members the run uses are destroyed.
    cancel();
}

void BackgroundRun::run(const std::vector<RunEntry>& entries, unsigned jobs)
{
    try {
        ConvertEntries(entries, settings_, jobs,
                       {[this](const FileOutcome& outcome) {
                            outcomes_.push_back(outcome);
                            ++done_;
                        },
                        [](std::size_t) {}, [this] { return cancelled(); }});
    } catch (...) {
        error_ = std::current_exception();
    }
    // Stored last: whoever reads true through finished() also sees the complete outcomes_ and
    // error_.
    finished_.store(true, std::memory_order_release);
}

std::vector<FileOutcome> BackgroundRun::outcomes()
{
    // Call only once: a second join would throw, and the outcomes are moved out.
    thread_.join();
    if (error_)
        std::rethrow_exception(error_);
    return std::move(outcomes_);
}

unsigned JobsPerCore()
{
    // hardware_concurrency() may answer 0 when the count is unknown.
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace lanterna
