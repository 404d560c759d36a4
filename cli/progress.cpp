/*
 * Redraws one status line in place with carriage returns; Update and Clear share the width last
 * drawn, so each knows how much to blank.
 */
#include "cli/progress.h"

#include "cli/options.h"

namespace lanterna::cli {

ProgressLine::ProgressLine(std::ostream& terminal, bool shown, std::size_t total,
                           Clock::time_point start)
    : terminal_(terminal)
    , shown_(shown)
    , total_(total)
    , start_(start)
    , lastDrawn_(start - Interval)
{
}

void ProgressLine::Update(std::size_t done, Clock::time_point now)
{
    if (!shown_ || now - start_ < Delay || now - lastDrawn_ < Interval)
        return;
    const std::string text = std::string(ProgramName) + ": " + std::to_string(done) + " of "
                             + std::to_string(total_) + " files";
    // A shorter line than the last one drawn must cover all of it.
    const std::size_t padding = drawnWidth_ > text.size() ? drawnWidth_ - text.size() : 0;
    terminal_ << '\r' << text << std::string(padding, ' ') << std::flush;
    // Counts the padding too, so the width never shrinks between Clears: 30 characters drawn over
    // 32 leave 32.
    drawnWidth_ = text.size() + padding;
    lastDrawn_ = now;
}

void ProgressLine::Clear()
{
    if (drawnWidth_ == 0)
        return;
    terminal_ << '\r' << std::string(drawnWidth_, ' ') << '\r' << std::flush;
    // With zero, a repeated Clear writes nothing and the next Update needs no padding.
    drawnWidth_ = 0;
}

} // namespace lanterna::cli
