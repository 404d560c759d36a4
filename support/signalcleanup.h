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

// Held by a thread while it gives a temporary file its name and registers it
// with RemovedOnSignal. A SIGINT or SIGTERM waits for every such thread to be
// done before it removes the files, and no thread starts naming one once the
// process is ending; the holder itself takes neither signal meanwhile. Without
// it, a signal handled on one thread misses the file another thread has just
// named. Not to be nested.
class TemporaryNaming {
public:
    TemporaryNaming();
    ~TemporaryNaming();
    TemporaryNaming(const TemporaryNaming&) = delete;
    TemporaryNaming& operator=(const TemporaryNaming&) = delete;
};

} // namespace lanterna
