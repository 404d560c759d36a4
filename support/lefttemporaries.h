#pragma once
// What killed runs left behind. A page is written under a temporary name
// that says which process writes it (MarkedTemporaryName), and the moment
// between that name and the page's own cannot be closed against a kill
// that no program can catch: a run killed then leaves a complete page under
// the temporary name. Each run removes those from the folders it writes
// pages to, and never touches the files of a process that still runs.

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

namespace lanterna {

// Whether the process numbered `process` still runs. One that has ended
// and only waits for its parent to collect its exit status does not: it
// will never finish a file. A process of another user runs as well.
bool ProcessRuns(std::uint32_t process);

// Removes from `folder` ("" for the current one) every file whose name
// MarkedTemporaryName gives for a process that no longer runs. Anything
// else is left: other names, folders and links of any name, this
// process's own files and those of processes that run. Failures are
// ignored: a file that cannot be removed now is tried again by a later run.
void RemoveLeftTemporaries(const std::string& folder);

// The folders one run writes pages to, each cleared with
// RemoveLeftTemporaries before its first page. Safe to use from several
// threads at once.
class LeftTemporaries {
public:
    // Clears `folder` unless this run has done so already.
    void clearOnce(std::string_view folder);

private:
    std::mutex mutex_;
    std::unordered_set<std::string> cleared_;
};

} // namespace lanterna
