#pragma once
// A run's entries converted by several threads at once, with the outcomes
// handed back in the entries' order, as a run of one job gives them.

#include "convert/sourcesearch.h"
#include "convert/run.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace lanterna {

// Indexes of the entries that share a page, by spelling or by folder
// identity, in entry order; the groups ordered by their first entry. A failed
// entry is a group of its own.
std::vector<std::vector<std::size_t>> GroupByPage(const std::vector<RunEntry>& entries);

struct RunCallbacks {
    // Every outcome, in entry order, on the calling thread.
    std::function<void(const FileOutcome&)> report;
    // Called now and then on the calling thread, at least once per outcome
    // reported: the number of entries dealt with so far, which are the
    // outcomes reported unless the run was cancelled.
    std::function<void(std::size_t reported)> tick;
    // Asked, from any thread, before each file starts; once it says yes, the
    // files not yet started are left as they are and not reported. Empty:
    // the run is never cancelled.
    std::function<bool()> cancelled = {};
};

// How a run's groups are shared out among its threads.
struct RunSharing {
    unsigned jobs = 1;
    // Groups a thread takes at a time; 0 leaves it to DefaultChunkGroups.
    std::size_t chunkGroups = 0;
};

// Groups a thread takes at a time: about eight chunks a thread, so a run of
// a few dozen groups still reaches every thread, and at most 64 groups, so
// the calling thread, which reports between its chunks, reports often and no
// thread is left alone with a long chunk at the end of the run.
std::size_t DefaultChunkGroups(std::size_t groups, unsigned jobs);

// Converts the entries with up to `jobs` threads. Entries that share a page
// are converted one after the other by one thread, so the page ends up as
// the last of them made it, as in a run of one job.
void ConvertEntries(const std::vector<RunEntry>& entries, const RunSettings& settings,
                    unsigned jobs, const RunCallbacks& callbacks);
void ConvertEntries(const std::vector<RunEntry>& entries, const RunSettings& settings,
                    RunSharing sharing, const RunCallbacks& callbacks);

// Hands a run's entries, in order, to the sink it is given, and returns when
// it has handed the last.
using EntrySearch = std::function<void(const EntrySink&)>;

// As ConvertEntries, but over the entries `search` hands over, converted
// from the first one found while the search goes on. With one job, each entry
// is converted as it is handed over, on the calling thread; with more, the
// search runs on a thread of its own, keying each entry's page and grouping
// it with the entries before it as it comes, and `jobs` threads convert. The
// outcomes are reported in entry order on the calling thread; `tick` counts
// the entries dealt with. An error that ends the search ends the run, with
// what it found converted, and is thrown again here.
void ConvertFoundEntries(const EntrySearch& search, const RunSettings& settings, unsigned jobs,
                         const RunCallbacks& callbacks);

} // namespace lanterna
