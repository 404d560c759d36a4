#pragma once
// The reserved words and the table the highlighter finds them in. The table
// is worked out by the compiler from the list, so adding a word is adding
// its line; it lives in a header so that a list with more words can be built
// the same way (the lookup's tests build it with words a later version may
// add).
#include "convert/bytescan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace lanterna::detail {

// In lower case, one to a line, in alphabetical order.
constexpr auto ReservedWords = std::to_array<std::string_view>({
    "absolute",
    "abstract",
    "and",
    "array",
    "as",
    "asm",
    "assembler",
    "begin",
    "case",
    "cdecl",
    "class",
    "const",
    "constructor",
    "contains",
    "default",
    "destructor",
    "dispid",
    "dispinterface",
    "div",
    "do",
    "downto",
    "dynamic",
    "else",
    "end",
    "except",
    "export",
    "exports",
    "external",
    "far",
    "file",
    "finalization",
    "finally",
    "for",
    "forward",
    "function",
    "goto",
    "if",
    "implementation",
    "in",
    "inherited",
    "initialization",
    "inline",
    "interface",
    "is",
    "label",
    "library",
    "message",
    "mod",
    "near",
    "nil",
    "not",
    "object",
    "of",
    "on",
    "or",
    "out",
    "overload",
    "override",
    "package",
    "packed",
    "pascal",
    "private",
    "procedure",
    "program",
    "property",
    "protected",
    "public",
    "published",
    "raise",
    "record",
    "register",
    "reintroduce",
    "repeat",
    "requires",
    "resourcestring",
    "safecall",
    "set",
    "shl",
    "shr",
    "stdcall",
    "string",
    "then",
    "threadvar",
    "to",
    "try",
    "type",
    "unit",
    "until",
    "uses",
    "var",
    "virtual",
    "while",
    "with",
    "xor",
});

// A slot of the table: the word's letters, then its length in the last byte.
using ReservedSlot = std::array<char, 16>;

// The lookup compares lower-case letters, skips words shorter than two
// letters and compares a word and its length in one slot; a word it could
// never find must not compile.
template <std::size_t N>
constexpr bool AllFindable(const std::array<std::string_view, N>& words)
{
    for (const std::string_view word : words) {
        if (word.size() < 2 || word.size() >= sizeof(ReservedSlot) - 1)
            return false;
        for (const char c : word)
            if (c < 'a' || c > 'z')
                return false;
    }
    return true;
}

// What picks a word's slot: its length and its first two and last two
// letters. Letters only in the table: "|" 0x20 folds "A".."Z" onto them, and
// no other byte folds onto a letter. `size` at least 2.
constexpr std::uint64_t ReservedKey(const char* word, std::size_t size)
{
    const auto twoBytes = [](const char* p) -> std::uint64_t {
        // The first byte in the low bits: one load where the machine agrees.
        if (!std::is_constant_evaluated() && std::endian::native == std::endian::little) {
            std::uint16_t both;
            std::memcpy(&both, p, 2);
            return both;
        }
        return static_cast<unsigned char>(p[0])
               | static_cast<unsigned>(static_cast<unsigned char>(p[1])) << 8;
    };
    const std::uint64_t letters = (twoBytes(word) | twoBytes(word + size - 2) << 16) | 0x20202020;
    return letters | static_cast<std::uint64_t>(size) << 32;
}

// 1024 slots of 16 bytes. A list of 94 words takes about 80 tries on average
// to spread without a clash, one of 110 about 430; with half the slots 94
// words took about 10,000, past what clang evaluates by default.
inline constexpr int ReservedSlotBits = 10;

constexpr std::size_t ReservedSlotOf(std::uint64_t key, std::uint64_t multiplier)
{
    return static_cast<std::size_t>((key * multiplier) >> (64 - ReservedSlotBits));
}

// How many multipliers the compiler tries before it gives up: enough for
// lists up to about 110 words, and a search that finds none stays within
// half of what clang 14 evaluates by default (a million steps; GCC 12 allows
// far more), so running out shows as the static_assert below, not as a limit
// of the compiler. Past 110 words, one more slot bit.
inline constexpr int MultiplierTries = 2048;

// The first of a fixed series of odd multipliers that gives every word a
// slot of its own; 0 when none of them does (two words with the same key
// clash under every multiplier).
template <std::size_t N>
constexpr std::uint64_t SpreadingMultiplier(const std::array<std::string_view, N>& words)
{
    // Plain arrays and no calls in the loop: the compiler counts each step.
    std::uint64_t keys[N]{};
    for (std::size_t i = 0; i < N; ++i)
        keys[i] = ReservedKey(words[i].data(), words[i].size());
    std::uint64_t counter = 0;
    for (int tries = 0; tries < MultiplierTries; ++tries) {
        // splitmix64: well-mixed candidates from a counter.
        counter += 0x9e3779b97f4a7c15;
        std::uint64_t m = (counter ^ (counter >> 30)) * 0xbf58476d1ce4e5b9;
        m = (m ^ (m >> 27)) * 0x94d049bb133111eb;
        m = (m ^ (m >> 31)) | 1;
        std::uint64_t taken[(std::size_t(1) << ReservedSlotBits) / 64]{};
        std::size_t placed = 0;
        for (; placed < N; ++placed) {
            const std::size_t slot = (keys[placed] * m) >> (64 - ReservedSlotBits);
            const std::uint64_t bit = std::uint64_t(1) << (slot % 64);
            if (taken[slot / 64] & bit)
                break;
            taken[slot / 64] |= bit;
        }
        if (placed == N)
            return m;
    }
    return 0;
}

// The words of `Words` in a perfect hash: a word's key picks one slot, and
// one comparison with the word held there answers. A filter and a probed
// table before it cost a mispredicted branch for many words.
template <const auto& Words>
class ReservedIndex {
public:
    static constexpr std::size_t SlotCount = std::size_t(1) << ReservedSlotBits;
    // What find() gives for a word that is not reserved.
    static constexpr std::size_t None = SlotCount;

    constexpr ReservedIndex()
    {
        for (const std::string_view word : Words) {
            auto& slot = slots_[ReservedSlotOf(ReservedKey(word.data(), word.size()), Multiplier)];
            for (std::size_t c = 0; c < word.size(); ++c)
                slot[c] = word[c];
            slot[LengthByte] = static_cast<char>(word.size());
        }
    }

    // The slot of `word`; None when it is not reserved.
    constexpr std::size_t find(std::string_view word) const
    {
        if (word.size() < 2)
            return None;
        const auto slot = Slot(word.data(), word.size());
        const auto& held = slots_[slot];
        if (static_cast<std::size_t>(held[LengthByte]) != word.size())
            return None;
        for (std::size_t i = 0; i < word.size(); ++i)
            if ((word[i] | 0x20) != held[i])
                return None;
        return slot;
    }

    // find() for a word that may be read on to 16 bytes from its start.
    std::size_t findReadable(std::string_view word) const
    {
#if LANTERNA_SSE2
        // No branch before the answer: a word too short or too long to be
        // reserved still picks a slot, whose length then differs.
        const auto slot = Slot(word.data(), std::max<std::size_t>(word.size(), 2));
        const auto& held = slots_[slot];
        const __m128i folded = _mm_or_si128(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(word.data())), _mm_set1_epi8(0x20));
        const __m128i same =
            _mm_cmpeq_epi8(folded, _mm_loadu_si128(reinterpret_cast<const __m128i*>(held.data())));
        const auto within = (1u << std::min<std::size_t>(word.size(), 16)) - 1;
        const bool letters = (static_cast<unsigned>(_mm_movemask_epi8(same)) & within) == within;
        const bool length = static_cast<std::size_t>(held[LengthByte]) == word.size();
        return (letters & length) ? slot : None;
#else
        return find(word);
#endif
    }

private:
    static_assert(AllFindable(Words), "a reserved word the lookup could never find");
    static constexpr std::uint64_t Multiplier = SpreadingMultiplier(Words);
    static_assert(Multiplier != 0,
                  "no multiplier gives every reserved word a slot of its own: two words share "
                  "their length and first and last two letters, or the table needs more slots");
    // A slot keeps its word's length after the letters; an empty one, zero.
    static constexpr std::size_t LengthByte = sizeof(ReservedSlot) - 1;

    static constexpr std::size_t Slot(const char* word, std::size_t size)
    {
        return ReservedSlotOf(ReservedKey(word, size), Multiplier);
    }

    // The words themselves in their slots, one load away from the hash:
    // 16 KB, where an index into a list of the words cost a second load.
    std::array<ReservedSlot, SlotCount> slots_{};
};

} // namespace lanterna::detail

namespace lanterna::detail {

// The words the objfpc and Delphi modes of Free Pascal reserve, for the
// modern syntax: in lower case, one to a line, in alphabetical order.
constexpr auto ModernReservedWords = std::to_array<std::string_view>({
    "and",
    "array",
    "as",
    "asm",
    "begin",
    "bitpacked",
    "case",
    "class",
    "const",
    "constructor",
    "cppclass",
    "destructor",
    "dispinterface",
    "div",
    "do",
    "downto",
    "else",
    "end",
    "except",
    "exports",
    "file",
    "finalization",
    "finally",
    "for",
    "function",
    "goto",
    "if",
    "implementation",
    "in",
    "inherited",
    "initialization",
    "interface",
    "is",
    "label",
    "library",
    "mod",
    "nil",
    "not",
    "object",
    "of",
    "operator",
    "or",
    "otherwise",
    "packed",
    "procedure",
    "program",
    "property",
    "raise",
    "record",
    "repeat",
    "resourcestring",
    "set",
    "shl",
    "shr",
    "string",
    "then",
    "threadvar",
    "to",
    "try",
    "type",
    "unit",
    "until",
    "uses",
    "var",
    "while",
    "with",
    "xor",
});

// Where a directive of the modern syntax stands as one, as bits: a word of
// ModernDirectives is coloured where one of its places holds.
enum DirectivePlace : std::uint16_t {
    // The first token of its line: "private" opening a class section.
    AtLineStart = 1,
    // Right after "strict".
    AfterStrict = 2,
    // After a ";" on a line that has met "procedure", "function",
    // "constructor", "destructor" or "operator": "procedure Paint; override;".
    AfterHeadingSemicolon = 4,
    // Right after "class": "class sealed", "class abstract".
    AfterClass = 8,
    // Right after "class", "record" or "type": "record helper for".
    AfterHelperOwner = 16,
    // On a line that has met "property", neither right after it nor after
    // ":" or ".": "property Size: Integer read FSize write SetSize".
    PropertySpecifier = 32,
    // Right after "except", or first on its line: "on E: Exception do".
    ExceptionHandler = 64,
    // After "(" or ";" on a heading line: "procedure Get(out Value: Integer)".
    ParameterMode = 128,
    // Right after "=" or ":": "TProc = reference to procedure",
    // "TInts = specialize TList<Integer>".
    AfterEquals = 256,
};

struct DirectiveWord {
    std::string_view word;
    std::uint16_t places;
};

// The context-dependent directives of the modern syntax, in lower case, one
// to a line, in alphabetical order.
constexpr auto ModernDirectives = std::to_array<DirectiveWord>({
    {"abstract", AfterHeadingSemicolon | AfterClass},
    {"assembler", AfterHeadingSemicolon},
    {"automated", AtLineStart},
    {"cdecl", AfterHeadingSemicolon},
    {"contains", AtLineStart},
    {"default", PropertySpecifier},
    {"deprecated", AfterHeadingSemicolon},
    {"dispid", AfterHeadingSemicolon},
    {"dynamic", AfterHeadingSemicolon},
    {"experimental", AfterHeadingSemicolon},
    {"export", AfterHeadingSemicolon},
    {"external", AfterHeadingSemicolon},
    {"far", AfterHeadingSemicolon},
    {"final", AfterHeadingSemicolon | AfterClass},
    {"forward", AfterHeadingSemicolon},
    {"generic", AtLineStart},
    {"helper", AfterHelperOwner},
    {"implements", PropertySpecifier},
    {"inline", AfterHeadingSemicolon},
    {"message", AfterHeadingSemicolon},
    {"near", AfterHeadingSemicolon},
    {"nodefault", PropertySpecifier},
    {"on", ExceptionHandler},
    {"out", ParameterMode},
    {"overload", AfterHeadingSemicolon},
    {"override", AfterHeadingSemicolon},
    {"package", AtLineStart},
    {"pascal", AfterHeadingSemicolon},
    {"platform", AfterHeadingSemicolon},
    {"private", AtLineStart | AfterStrict},
    {"protected", AtLineStart | AfterStrict},
    {"public", AtLineStart},
    {"published", AtLineStart},
    {"read", PropertySpecifier},
    {"reference", AfterEquals},
    {"register", AfterHeadingSemicolon},
    {"reintroduce", AfterHeadingSemicolon},
    {"requires", AtLineStart},
    {"safecall", AfterHeadingSemicolon},
    {"sealed", AfterClass},
    {"specialize", AfterEquals},
    {"static", AfterHeadingSemicolon},
    {"stdcall", AfterHeadingSemicolon},
    {"stored", PropertySpecifier},
    {"strict", AtLineStart},
    {"varargs", AfterHeadingSemicolon},
    {"virtual", AfterHeadingSemicolon},
    {"write", PropertySpecifier},
});

// The words of ModernDirectives alone, for their lookup.
inline constexpr auto ModernDirectiveWords = [] {
    std::array<std::string_view, ModernDirectives.size()> words{};
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = ModernDirectives[i].word;
    return words;
}();

} // namespace lanterna::detail
