#pragma once
// The line on a terminal that tells how far a long run has got.

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

namespace lanterna::cli {

class ProgressLine {
public:
    using Clock = std::chrono::steady_clock;
    // A run shorter than this never shows the line: it would only flicker.
    static constexpr std::chrono::milliseconds Delay{1000};
    static constexpr std::chrono::milliseconds Interval{100};

    // `shown` false gives a line that never writes anything.
    ProgressLine(std::ostream& terminal, bool shown, std::size_t total, Clock::time_point start);

    // Draws "lanterna-convert: DONE of TOTAL files" over the previous line once
    // the run has lasted Delay, then at most every Interval.
    void Update(std::size_t done, Clock::time_point now);
    // Erases the line, so other text can go to the terminal; an Update draws
    // it again once Interval has passed since it was last drawn.
    void Clear();
    // For a run still searched for its files, whose total grows.
    void SetTotal(std::size_t total) { total_ = total; }

private:
    std::ostream& terminal_;
    const bool shown_;
    std::size_t total_;
    const Clock::time_point start_;
    Clock::time_point lastDrawn_;
    std::size_t drawnWidth_ = 0;
};

} // namespace lanterna::cli
