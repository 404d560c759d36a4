/*
 * Runs ParseWholeNumber over a table of texts, each paired with the number it must give, or with
 * nullopt where the text must be refused.
 */
#include "support/wholenumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace lanterna {
namespace {

TEST(ParseWholeNumber, TakesOnlyWholeDecimalNumbersThatFit)
{
    const struct {
        const char* text;
        // The limit is tested from both sides: 2147483647 is taken, 2147483648 must give nullopt.
        std::optional<std::int32_t> number;
    } cases[] = {
        {"0", 0},
        {"7", 7},
        {"-1", -1},
        {"007", 7},
        {"2147483647", INT32_MAX},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"x", std::nullopt},
        {"1x", std::nullopt},
        {" 1", std::nullopt},
        {"+1", std::nullopt},
        {"0x1", std::nullopt},
        {"1.0", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseWholeNumber(c.text), c.number) << '"' << c.text << '"';
}

} // namespace
} // namespace lanterna
