#pragma once
// Named temporary files that SIGINT and SIGTERM must not leave behind. A
// SIGKILL cannot be caught, which is why new files start without a name
// where the file system allows it.

#include <string>

namespace lanterna {

// While it lives, a SIGINT or SIGTERM of the process removes the file
// `path` before the process ends as the signal says. Signals the program
// handles itself are left to it. Does nothing on Windows.
class RemovedOnSignal {
public:
    explicit RemovedOnSignal(const std::string& path);
    ~RemovedOnSignal();
    RemovedOnSignal(const RemovedOnSignal&) = delete;
    RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

private:
    int slot_ = -1;
};

} // namespace lanterna
