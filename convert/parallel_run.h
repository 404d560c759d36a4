#pragma once
// A run's entries converted by one thread or several while the search that
// finds them goes on, with the outcomes handed back in the entries' order.

#include "convert/run.h"
#include "convert/sourcesearch.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace lanterna {

struct RunCallbacks {
    // Every outcome, in entry order, on the calling thread.
    std::function<void(const FileOutcome&)> report;
    // Called on the calling thread after the outcomes it reports at a time,
    // and at least every tenth of a second while it waits for one: the
    // number of entries dealt with so far, which are the outcomes reported
    // unless the run was cancelled.
    std::function<void(std::size_t reported)> tick;
    // Asked, from any thread, before each file starts; once it says yes, the
    // files not yet started are left as they are and not reported. Empty:
    // the run is never cancelled.
    std::function<bool()> cancelled = {};
};

// Hands a run's entries, in order, to the sink it is given, and returns when
// it has handed the last.
using EntrySearch = std::function<void(const EntrySink&)>;

// Converts the entries `search` hands over with up to `jobs` threads, the
// calling thread one of them, from the first entry found while the search
// goes on on a thread of its own. Entries that share a page (PageGroups) are
// converted one after the other by one thread, so the page ends up as the
// last of them made it, as in a run of one job. An error that ends the
// search ends the run, with what it found converted, and is thrown again
// here.
void ConvertFoundEntries(const EntrySearch& search, const RunSettings& settings, unsigned jobs,
                         const RunCallbacks& callbacks);

// The same over a list known in full, whose entries are all grouped by page
// before the first file starts, so that the folders the run makes for its
// pages cannot part the spellings of one of them.
void ConvertEntries(const std::vector<RunEntry>& entries, const RunSettings& settings,
                    unsigned jobs, const RunCallbacks& callbacks);

} // namespace lanterna
