// The progress line, on a clock the test moves by hand.
#include "cli/progress.h"

#include <gtest/gtest.h>

#include <sstream>

namespace lanterna::cli {
namespace {

using namespace std::chrono_literals;
using Clock = ProgressLine::Clock;

// Every time below is an offset from this fixed point, so no test depends on the real clock.
const Clock::time_point Start = Clock::time_point{} + 1h;

TEST(ProgressLine, ShowsNothingInARunShorterThanASecond)
{
    std::ostringstream terminal;
    ProgressLine line(terminal, true, 10, Start);
    line.Update(3, Start);
    // 999 ms is the last millisecond before the line may appear. As nothing was drawn, Clear()
    // writes nothing either.
    line.Update(9, Start + 999ms);
    line.Clear();
    EXPECT_EQ(terminal.str(), "");
}

TEST(ProgressLine, DrawsOverItselfAtMostEveryTenthOfASecondAndErasesItself)
{
    std::ostringstream terminal;
    ProgressLine line(terminal, true, 120, Start);
    line.Update(7, Start + 1s);
    // 99 ms after the first drawing is too early, so 8 never shows; at exactly 100 ms the next
    // update is drawn.
    line.Update(8, Start + 1s + 99ms);
    line.Update(99, Start + 1s + 100ms);
    line.Update(100, Start + 1s + 250ms);
    line.Clear();
    // The line is already erased, so the second call adds nothing to the output.
    line.Clear();
    EXPECT_EQ(terminal.str(), "\rlanterna-convert: 7 of 120 files"
                              "\rlanterna-convert: 99 of 120 files"
                              "\rlanterna-convert: 100 of 120 files"
                              "\r                                  \r");
}

TEST(ProgressLine, ShorterTextCoversTheLongerOneAndErasingWaitsForTheNextTurn)
{
    std::ostringstream terminal;
    ProgressLine line(terminal, true, 5, Start);
    line.Update(10, Start + 2s);
    // "10 of 5" makes a text of 31 characters and "4 of 5" one of 30, so one space is added to
    // cover the old last letter. Erasing then takes 31 spaces.
    line.Update(4, Start + 3s);
    line.Clear();
    // Text went to the terminal in between; the line waits for its interval.
    line.Update(5, Start + 3s + 50ms);
    // The interval counts from the last drawing at 3 s, and Clear() does not restart it.
    line.Update(5, Start + 3s + 100ms);
    EXPECT_EQ(terminal.str(), "\rlanterna-convert: 10 of 5 files"
                              "\rlanterna-convert: 4 of 5 files "
                              "\r                               \r"
                              "\rlanterna-convert: 5 of 5 files");
}

TEST(ProgressLine, HiddenLineNeverWrites)
{
    std::ostringstream terminal;
    ProgressLine line(terminal, false, 5, Start);
    // Five seconds is late enough for a visible line to be drawn, so only the false flag keeps
    // this one silent.
    line.Update(1, Start + 5s);
    line.Clear();
    EXPECT_EQ(terminal.str(), "");
}

} // namespace
} // namespace lanterna::cli
