// The reserved-word table built by the compiler for the list with one more
// word, LANTERNA_ADDED_WORD (a definition of this file's build, which is
// made once for each word in tests/convert/CMakeLists.txt). That it compiles
// at all is most of the test: a table with a hand-found constant stopped the
// build for about one new word in four. Built, it must find every word of the
// longer list, in any letter case and with a comparison over 16 bytes, and
// no near miss.
#include "convert/reservedwords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#define LANTERNA_WORD_TEXT(word) LANTERNA_WORD_TEXT_(word)
#define LANTERNA_WORD_TEXT_(word) #word

namespace lanterna::detail {
namespace {

constexpr std::string_view AddedWord = LANTERNA_WORD_TEXT(LANTERNA_ADDED_WORD);

constexpr auto Words = [] {
    std::array<std::string_view, ReservedWords.size() + 1> words{};
    std::copy(ReservedWords.begin(), ReservedWords.end(), words.begin());
    words.back() = AddedWord;
    return words;
}();

constexpr ReservedIndex<Words> Index;
static_assert(Index.find(AddedWord) != Index.None);

bool InList(const std::string& word)
{
    return std::find(Words.begin(), Words.end(), word) != Words.end();
}

// find() and findReadable() on `word` with the text going on after it, as
// the highlighter reads a word inside a line.
std::size_t FindBoth(const std::string& word)
{
    const std::string line = word + " := 0; { text after the word }";
    const std::size_t slot = Index.findReadable(std::string_view(line.data(), word.size()));
    EXPECT_EQ(slot, Index.find(word)) << word;
    return slot;
}

TEST(ReservedWordAdded, LANTERNA_ADDED_WORD)
{
    ASSERT_FALSE(std::find(ReservedWords.begin(), ReservedWords.end(), AddedWord)
                 != ReservedWords.end())
        << AddedWord << " is reserved already";
    std::set<std::size_t> slots;
    for (const std::string_view listed : Words) {
        const std::string word(listed);
        std::string upper = word;
        std::string mixed = word;
        for (std::size_t i = 0; i < word.size(); ++i) {
            upper[i] = static_cast<char>(word[i] - 'a' + 'A');
            if (i % 2 == 0)
                mixed[i] = upper[i];
        }
        const std::size_t slot = FindBoth(word);
        EXPECT_NE(slot, Index.None) << word;
        EXPECT_TRUE(slots.insert(slot).second) << word << " shares a slot";
        EXPECT_EQ(FindBoth(upper), slot) << upper;
        EXPECT_EQ(FindBoth(mixed), slot) << mixed;

        std::vector<std::string> misses{word + "x", word.substr(0, word.size() - 1)};
        for (std::size_t i = 0; i < word.size(); ++i) {
            std::string changed = word;
            changed[i] = word[i] == 'z' ? 'a' : static_cast<char>(word[i] + 1);
            misses.push_back(changed);
        }
        for (const std::string& miss : misses) {
            if (!InList(miss)) {
                EXPECT_EQ(FindBoth(miss), Index.None) << miss;
            }
        }
    }
    EXPECT_EQ(slots.size(), Words.size());
}

} // namespace
} // namespace lanterna::detail
