#pragma once
// A gate that threads of a run pass through, held shut by a test to keep the
// run going as long as it needs, deterministically: no sleeping, no big files.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace lanterna::test {

class Gate {
public:
    // Counts the caller, then waits while the gate is shut.
    void pass()
    {
        std::unique_lock lock(mutex_);
        ++arrivals_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    void shut()
    {
        const std::lock_guard lock(mutex_);
        open_ = false;
    }
    void open()
    {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    std::size_t arrivals() const
    {
        const std::lock_guard lock(mutex_);
        return arrivals_;
    }
    // True once `count` callers have come, false after half a minute.
    bool awaitArrivals(std::size_t count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30),
                                 [&] { return arrivals_ >= count; });
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    std::size_t arrivals_ = 0;
};

} // namespace lanterna::test
