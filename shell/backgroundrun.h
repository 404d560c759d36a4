#pragma once
// A conversion run on a thread of its own, so the window that started it
// keeps handling its events. The window asks now and then how far it is and
// collects the outcomes once it has finished.

#include "convert/run.h"
#include "convert/sourcesearch.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <string>
#include <thread>
#include <vector>

namespace lanterna {

class BackgroundRun {
public:
    // Starts converting `sources` with up to `jobs` threads.
    BackgroundRun(const std::vector<std::string>& sources, RunSettings settings, unsigned jobs);
    // Cancels the run and waits for the files being converted.
    ~BackgroundRun();
    BackgroundRun(const BackgroundRun&) = delete;
    BackgroundRun& operator=(const BackgroundRun&) = delete;

    std::size_t total() const { return total_; }
    // Files converted or failed so far.
    std::size_t done() const { return done_.load(); }
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // The files not yet started are left as they are.
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_.load(); }

    // Once finished: the outcome of every file converted or failed, in list
    // order. Raises what the run itself raised.
    std::vector<FileOutcome> outcomes();

private:
    void run(const std::vector<RunEntry>& entries, unsigned jobs);

    const std::size_t total_;
    const RunSettings settings_;
    std::atomic<std::size_t> done_{0};
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> finished_{false};
    // Written by the run's thread only, and read only once it has finished.
    std::vector<FileOutcome> outcomes_;
    std::exception_ptr error_;
    std::jthread thread_;
};

// One job per core, as the command-line tool runs by default.
unsigned JobsPerCore();

} // namespace lanterna
