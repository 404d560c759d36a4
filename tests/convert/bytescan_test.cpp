// The engine's byte scans, in whichever kind this build has (the scalar
// preset builds the plain ones): texts of every length around the vector
// width and the 64-byte blocks, a match at every place including the tail
// the vector steps leave, none, several, and bytes with the high bit set.
#include "convert/bytescan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace lanterna::detail {
namespace {

using namespace std::string_view_literals;

// The three bytes a search looks for, and bytes it must pass over: their
// neighbours and their twins with the high bit set or cleared.
struct SearchedBytes {
    char a, b, c;
    std::string_view others;
};

const SearchedBytes Searches[] = {
    {'&', '<', '>', "az %'=;?\x7F\x80\xA6\xBC\xBE\xFF"sv},
    {'\r', '\n', '\0', "a \t\x0B\x0C\x01\x80\x8A\x8D\xFF"sv},
    {'\xE9', '\xFF', '\x80', "aZ\x00\x69\x7F\x7E\x81\xFE\xE8\xEA"sv},
};

constexpr std::size_t LongestText = 40;

// `size` bytes none of which is searched for.
std::string Unsearched(const SearchedBytes& search, std::size_t size)
{
    std::string text;
    for (std::size_t i = 0; i < size; ++i)
        text += search.others[i % search.others.size()];
    return text;
}

// The searched byte for place `at`: each of the three in turn.
char SearchedAt(const SearchedBytes& search, std::size_t at)
{
    const char bytes[] = {search.a, search.b, search.c};
    return bytes[at % 3];
}

TEST(FindAnyOf3, FindsTheOnlyMatchAtEveryPlace)
{
    for (const auto& search : Searches)
        for (std::size_t size = 0; size <= LongestText; ++size)
            for (std::size_t match = 0; match < size; ++match)
                for (std::size_t which = 0; which < 3; ++which) {
                    std::string text = Unsearched(search, size);
                    text[match] = SearchedAt(search, which);
                    const char* const begin = text.data();
                    ASSERT_EQ(FindAnyOf3(begin, begin + size, search.a, search.b, search.c) - begin,
                              static_cast<std::ptrdiff_t>(match))
                        << "size " << size << " match " << match << " byte "
                        << int(static_cast<unsigned char>(text[match]));
                }
}

TEST(FindAnyOf3, FindsTheFirstOfSeveralMatches)
{
    for (const auto& search : Searches)
        for (std::size_t size = 0; size <= LongestText; ++size)
            for (std::size_t first = 0; first < size; ++first) {
                std::string text = Unsearched(search, size);
                for (std::size_t at = first; at < size; at += 2)
                    text[at] = SearchedAt(search, at);
                const char* const begin = text.data();
                ASSERT_EQ(FindAnyOf3(begin, begin + size, search.a, search.b, search.c) - begin,
                          static_cast<std::ptrdiff_t>(first))
                    << "size " << size << " first " << first;
            }
}

TEST(FindAnyOf3, GivesTheEndWhenNothingMatches)
{
    for (const auto& search : Searches)
        for (std::size_t size = 0; size <= LongestText; ++size) {
            const std::string text = Unsearched(search, size);
            const char* const begin = text.data();
            ASSERT_EQ(FindAnyOf3(begin, begin + size, search.a, search.b, search.c) - begin,
                      static_cast<std::ptrdiff_t>(size))
                << "size " << size;
        }
}

// With the bytes before the start readable: those bytes, all searched for,
// never count, wherever the start and the match are.
TEST(FindAnyOf3, FromAStartInsideReadableBytesLooksOnlyFromTheStart)
{
    for (const auto& search : Searches)
        for (std::size_t size = 0; size <= LongestText; ++size)
            for (std::size_t start = 0; start <= size; ++start)
                for (std::size_t match = start; match <= size; ++match) {
                    std::string text = Unsearched(search, size);
                    for (std::size_t at = 0; at < start; ++at)
                        text[at] = SearchedAt(search, at);
                    // Several after the first, or none at all when `match`
                    // is the end.
                    for (std::size_t at = match; at < size; at += 3)
                        text[at] = SearchedAt(search, at);
                    const char* const begin = text.data();
                    ASSERT_EQ(
                        FindAnyOf3(begin, begin + start, begin + size, search.a, search.b, search.c)
                            - begin,
                        static_cast<std::ptrdiff_t>(match))
                        << "size " << size << " start " << start << " match " << match;
                }
}

// Where LineBreaks says the breaks are, asked forward from the start.
std::vector<std::size_t> BreaksOf(const std::string& text)
{
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    LineBreaks breaks(begin, end);
    std::vector<std::size_t> found;
    for (const char* p = begin;;) {
        p = breaks.next(p);
        if (p == end)
            return found;
        found.push_back(static_cast<std::size_t>(p - begin));
        ++p;
    }
}

constexpr std::size_t LongestLines = 140;

// Bytes that are no break: neighbours of "\r" and "\n" and their high-bit
// twins.
std::string WithoutBreaks(std::size_t size)
{
    constexpr std::string_view others = "a \t\x0B\x0C\x0E\x09\x8A\x8D\xFF"sv;
    std::string text;
    for (std::size_t i = 0; i < size; ++i)
        text += others[i % others.size()];
    return text;
}

TEST(LineBreaks, FindsABreakAtEveryPlaceAndNoneInTextWithout)
{
    for (std::size_t size = 0; size <= LongestLines; ++size) {
        ASSERT_EQ(BreaksOf(WithoutBreaks(size)), std::vector<std::size_t>()) << "size " << size;
        for (std::size_t at = 0; at < size; ++at)
            for (const char brk : {'\r', '\n'}) {
                std::string text = WithoutBreaks(size);
                text[at] = brk;
                ASSERT_EQ(BreaksOf(text), std::vector<std::size_t>{at})
                    << "size " << size << " at " << at << " break " << int(brk);
            }
    }
}

TEST(LineBreaks, FindsSeveralInOrderAcrossTheBlocks)
{
    for (std::size_t size = 0; size <= LongestLines; ++size)
        for (std::size_t first = 0; first < size; ++first) {
            // A CR LF, then a break every 30 bytes.
            std::string text = WithoutBreaks(size);
            std::vector<std::size_t> expected;
            for (std::size_t at = first; at < size; at += 30) {
                text[at] = '\r';
                expected.push_back(at);
                if (at + 1 < size) {
                    text[at + 1] = '\n';
                    expected.push_back(at + 1);
                }
            }
            ASSERT_EQ(BreaksOf(text), expected) << "size " << size << " first " << first;
        }
}

TEST(LineBreaks, AskedFirstFromAnyPlaceFindsTheNextBreak)
{
    // Breaks at 10, 70 and 135 of 140 bytes.
    std::string text = WithoutBreaks(140);
    text[10] = '\n';
    text[70] = '\r';
    text[135] = '\n';
    const char* const begin = text.data();
    for (std::size_t from = 0; from <= text.size(); ++from) {
        const std::size_t expected = from <= 10 ? 10 : from <= 70 ? 70 : from <= 135 ? 135 : 140;
        LineBreaks breaks(begin, begin + text.size());
        ASSERT_EQ(breaks.next(begin + from) - begin, static_cast<std::ptrdiff_t>(expected))
            << "from " << from;
    }
}

// Written out: a blank, the ten digits and the 23 symbols.
constexpr std::string_view WordEnders = " 0123456789#$&'()*+,-./:;<=>@[]^{}";

TEST(EndsWord, HoldsForABlankADigitAndTheSymbolsOnly)
{
    ASSERT_EQ(WordEnders.size(), 34u);
    for (int value = 0; value < 256; ++value) {
        const char c = static_cast<char>(value);
        const bool expected = WordEnders.find(c) != std::string_view::npos;
        EXPECT_EQ(EndsWord(c), expected) << "byte " << value;
        EXPECT_EQ(WordEndTable[static_cast<unsigned char>(c)], expected) << "byte " << value;
    }
}

// Every byte value at every place of texts around the vector width and a
// block's edge: the vector masks and the plain ones stop at the same bytes.
TEST(TokenEnds, StopAtEveryByteValueAtEveryPlace)
{
    for (const std::size_t size : {1, 15, 16, 17, 40, 63, 64, 65, 100}) {
        for (int value = 0; value < 256; ++value) {
            const char c = static_cast<char>(value);
            const bool endsWord = WordEnders.find(c) != std::string_view::npos;
            for (std::size_t at = 0; at < size; ++at) {
                std::string word(size, 'a');
                word[at] = c;
                TokenEnds wordEnds(word.data(), word.data() + size);
                ASSERT_EQ(wordEnds.wordEnd(word.data(), word.data() + size) - word.data(),
                          static_cast<std::ptrdiff_t>(endsWord ? at : size))
                    << "size " << size << " byte " << value << " at " << at;
                std::string blanks(size, ' ');
                blanks[at] = c;
                TokenEnds blankEnds(blanks.data(), blanks.data() + size);
                ASSERT_EQ(blankEnds.blanksEnd(blanks.data(), blanks.data() + size) - blanks.data(),
                          static_cast<std::ptrdiff_t>(c == ' ' ? size : at))
                    << "size " << size << " byte " << value << " at " << at;
            }
        }
    }
}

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
