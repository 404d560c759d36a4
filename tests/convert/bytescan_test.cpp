// The 64-byte masks behind the scanner's token ends against a byte-by-byte
// search: texts shorter and longer than a block, searches from every place
// to every limit, ends on both sides of a block's edge.
#include "convert/bytescan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace lanterna::detail {
namespace {

const char* FirstWhere(const char* p, const char* limit, bool (*stops)(char))
{
    while (p != limit && !stops(*p))
        ++p;
    return p;
}

bool NotBlank(char c)
{
    return c != ' ';
}

TEST(TokenEnds, AgreesWithAByteByByteSearch)
{
    // Mostly blanks and letters, so that runs cross the blocks' edges.
    const std::string alphabet = "    aaaaaZ\t\r\n\x80;.(#$09";
    std::mt19937 rng(20261216);
    for (const std::size_t size : {0, 1, 15, 63, 64, 65, 130, 200}) {
        std::string text;
        for (std::size_t i = 0; i < size; ++i)
            text += alphabet[rng() % alphabet.size()];
        const char* const begin = text.data();
        const char* const end = begin + text.size();
        for (std::size_t from = 0; from <= size; ++from) {
            // One searcher per start, asked forward as the scanner asks.
            TokenEnds ends(begin + from, end);
            for (std::size_t at = from; at <= size; at += 1 + rng() % 5) {
                const char* const limit = begin + at + rng() % (size - at + 1);
                ASSERT_EQ(ends.wordEnd(begin + at, limit), FirstWhere(begin + at, limit, EndsWord))
                    << "size " << size << " from " << from << " at " << at;
                ASSERT_EQ(ends.blanksEnd(begin + at, limit),
                          FirstWhere(begin + at, limit, NotBlank))
                    << "size " << size << " from " << from << " at " << at;
            }
        }
    }
}

} // namespace
} // namespace lanterna::detail
