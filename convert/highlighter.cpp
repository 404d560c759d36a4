#include "convert/highlighter.h"

#include "convert/bytescan.h"
#include "convert/formats.h"
#include "convert/reservedwords.h"
#include "convert/sourcelines.h"
#include "convert/unitlinks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace lanterna {

namespace {

// Character classes, as bits of one table lookup per character.
enum : std::uint8_t {
    Space = 1,       // the blank only: a tab is a word character
    Symbol = 2,      // one of the 23 symbols
    Digit = 4,       // "0".."9"
    IdentLetter = 8, // "a".."z" and "_": upper case does not count
    NumberChar = 16, // "$", "0".."9", "a".."f": upper case ends a number
    // A symbol that may go on a run of symbols: not "'", "(", "{" or "/",
    // which start a string, a comment or a run of their own.
    RunSymbol = 32,
    // "*" and "/": a symbol before one of them ends the run, as the two
    // may open a comment.
    StarOrSlash = 64,
};

constexpr std::string_view Symbols = "#$&'()*+,-./:;<=>@[]^{}";

constexpr std::array<std::uint8_t, 256> MakeClasses()
{
    std::array<std::uint8_t, 256> classes{};
    classes[' '] = Space;
    for (char c : Symbols)
        classes[static_cast<unsigned char>(c)] |= Symbol;
    for (int c = '0'; c <= '9'; ++c)
        classes[c] |= Digit | NumberChar;
    for (int c = 'a'; c <= 'z'; ++c)
        classes[c] |= IdentLetter;
    classes['_'] |= IdentLetter;
    for (int c = 'a'; c <= 'f'; ++c)
        classes[c] |= NumberChar;
    classes['$'] |= NumberChar;
    for (char c : Symbols)
        if (c != '\'' && c != '(' && c != '{' && c != '/')
            classes[static_cast<unsigned char>(c)] |= RunSymbol;
    classes['*'] |= StarOrSlash;
    classes['/'] |= StarOrSlash;
    return classes;
}
constexpr auto Classes = MakeClasses();

// The vector scan for word runs spells the same set out in ranges; keep the two in step.
constexpr bool WordEndsMatchClasses()
{
    for (int c = 0; c < 256; ++c)
        if (detail::EndsWord(static_cast<char>(c))
            != ((Classes[c] & (Space | Symbol | Digit)) != 0))
            return false;
    return true;
}
static_assert(WordEndsMatchClasses());

// What the scan does at the first character of a token: one table lookup
// and one jump, where tests one after another cost a mispredicted branch
// each.
enum class Start : std::uint8_t {
    Word,
    Blank,
    Digit,
    Dollar,
    Hash,
    Slash,
    Brace,
    Paren,
    Quote,
    OtherSymbol,
};

constexpr std::array<Start, 256> MakeStarts()
{
    std::array<Start, 256> starts{};
    for (int c = 0; c < 256; ++c) {
        if (Classes[c] & Symbol)
            starts[c] = Start::OtherSymbol;
        else if (Classes[c] & Digit)
            starts[c] = Start::Digit;
        else
            starts[c] = Start::Word;
    }
    starts[' '] = Start::Blank;
    starts['$'] = Start::Dollar;
    starts['#'] = Start::Hash;
    starts['/'] = Start::Slash;
    starts['{'] = Start::Brace;
    starts['('] = Start::Paren;
    starts['\''] = Start::Quote;
    return starts;
}
constexpr auto Starts = MakeStarts();

inline std::uint8_t ClassOf(char c)
{
    return Classes[static_cast<unsigned char>(c)];
}
inline bool Is(char c, std::uint8_t cls)
{
    return (ClassOf(c) & cls) != 0;
}

using ReservedIndex = detail::ReservedIndex<detail::ReservedWords>;

// Built by the compiler: nothing to set up at run time, no guard per lookup.
constexpr ReservedIndex ReservedLookup;

// The slot of the reserved word that opens an assembler block.
constexpr std::size_t AsmWord = ReservedLookup.find("asm");
static_assert(AsmWord != ReservedIndex::None);

// Searches without a library call: the rest of a line is usually short.
std::size_t Find(std::string_view s, char c, std::size_t from)
{
    const char* const end = s.data() + s.size();
    const char* at = detail::FindAnyOf3(s.data(), s.data() + from, end, c, c, c);
    return at == end ? std::string_view::npos : static_cast<std::size_t>(at - s.data());
}

// First occurrence of `token` ("}" or "*)") at or after `from`.
std::size_t Find(std::string_view s, std::string_view token, std::size_t from)
{
    if (token.size() == 1)
        return Find(s, token[0], from);
    for (auto at = Find(s, token[0], from); at != std::string_view::npos;
         at = Find(s, token[0], at + 1))
        if (s.compare(at, token.size(), token) == 0)
            return at;
    return std::string_view::npos;
}

// First "END" at or after `from`, in any letter case; npos when there is none.
std::size_t FindEnd(std::string_view s, std::size_t from)
{
    for (std::size_t i = from; i + 3 <= s.size(); ++i)
        if ((s[i] | 0x20) == 'e' && (s[i + 1] | 0x20) == 'n' && (s[i + 2] | 0x20) == 'd')
            return i;
    return std::string_view::npos;
}

// `Text` is the output format's way with text (HtmlText, TerminalText,
// RtfText): its
// escapes, their growth and its links. `Linking` adds the unit links;
// without them the scanner compiles to one that never looks for them.
//
// One scanner serves every line of a text: setting up a scanner per line
// cost about 8% of the instructions of a page.
template <class Text, bool Linking>
class LineScanner {
public:
    // Each line run may be read on to `readable`, at or past its end, and
    // starts at or after `first`.
    LineScanner(const char* first, const char* readable, HighlighterState& state,
                const PaddedTags& tags, OutputBuffer& out, UnitLinker* units = nullptr)
        : readable_(readable)
        , ends_(first, readable)
        , state_(state)
        , tags_(tags)
        , out_(out)
        , units_(units)
    {
    }

    // Highlights the file's next line, then writes `after`. Inlined in the
    // loop over the lines, the scanner's state stays in registers between
    // them.
    [[gnu::always_inline]] void run(std::string_view line, const PaddedTag& after)
    {
        s_ = line;
        pos_ = plain_ = 0;
        prevIsIdentLetter_ = false;
        wordLength_ = 0;
        if ((!state_.InComment || leaveComment()) && (!state_.InAsm || leaveAsm()))
            scan(s_.size());
        // The rest of the line as plain text, then `after` as a closing
        // tag: a copy of its slot, where its own length was a branch.
        emit(tags_.none, pos_, pos_, false, after);
    }

private:
    static constexpr auto npos = std::string_view::npos;
    static constexpr bool EscapesAll = Text::EscapesPlain;

    // Open comment from an earlier line: pass text through until its closer.
    bool leaveComment()
    {
        const auto at = Find(s_, state_.CommentCloser, 0);
        if (at == npos) {
            emit(tags_.none, 0, s_.size(), true, tags_.none);
            return false;
        }
        emit(tags_.none, 0, at + state_.CommentCloser.size(), true,
             closeTag(StyleElement::Comment));
        state_.InComment = false;
        return true;
    }

    // Open assembler block: pass text through until the first END.
    bool leaveAsm()
    {
        const auto at = FindEnd(s_, 0);
        if (at == npos) {
            emit(tags_.none, 0, s_.size(), true, tags_.none);
            return false;
        }
        emit(tags_.none, 0, at, true, closeTag(StyleElement::Assembler));
        state_.InAsm = false;
        return true;
    }

    // Up to `limit`: the line's end, or the end of a linked name.
    void scan(std::size_t limit)
    {
        const char* const line = s_.data();
        while (pos_ < limit) {
            // Blanks, mostly one between tokens or a run of indentation, are
            // taken before the jump on the token's kind: a test that follows
            // the rhythm of the line is cheaper than another jump.
            if (line[pos_] == ' ')
                blanks();
            else if (!token(Starts[static_cast<unsigned char>(line[pos_])]))
                break;
        }
    }

    // Blanks end the word; indentation comes in runs, skipped whole.
    void blanks()
    {
        emptyWord();
        prevIsIdentLetter_ = false;
        const char* const line = s_.data();
        pos_ = static_cast<std::size_t>(ends_.blanksEnd(line + pos_ + 1, line + s_.size()) - line);
    }

    // One token, or a run of them of one kind. Returns false when the line is
    // done.
    bool token(Start start)
    {
        if (start == Start::Word)
            return wordCharacters();
        if (start == Start::Digit || start == Start::Dollar) {
            if (!prevIsIdentLetter_)
                number();
            else if (start == Start::Digit)
                digitsIntoWord();
            else
                dollarIntoWord();
            return true;
        }
        // A blank or a symbol ends the word.
        emptyWord();
        const bool nextIs = pos_ + 1 < s_.size();
        switch (start) {
        case Start::Blank:
            blanks();
            return true;
        case Start::Hash:
            characterCode();
            return true;
        case Start::Slash:
            if (nextIs && s_[pos_ + 1] == '/') {
                mark(StyleElement::Comment, s_.size());
                return false;
            }
            break;
        case Start::Brace:
            return blockComment(pos_ + 1, "}");
        case Start::Paren:
            if (nextIs && s_[pos_ + 1] == '*')
                return blockComment(pos_ + 2, "*)");
            break;
        case Start::Quote:
            return string();
        default:
            break;
        }
        // The most common token after words: inlined once, here.
        symbolRun();
        return true;
    }

    // Writes the plain text from plain_ to `from`, then `open`, the stretch
    // from `from` to `end` (escaped when `escape`) and `close`; the line is
    // then written up to `end`. Plain text (blanks, words, digits) never
    // needs escaping, and goes out whole before the next tag rather than a
    // token at a time.
    [[gnu::always_inline]] void emit(const PaddedTag& open, std::size_t from, std::size_t end,
                                     bool escape, const PaddedTag& close)
    {
        const std::string_view plain = part(plain_, from);
        const std::string_view stretch = part(from, end);
        // The last slot written may reach a slot's length past the end.
        constexpr std::size_t PlainGrowth = EscapesAll ? Text::MostGrowth : 1;
        const std::size_t most = plain.size() * PlainGrowth + open.room
                                 + stretch.size() * Text::MostGrowth + close.room + PaddedTag::Slot;
        if (most <= OutputBuffer::MostRoom) {
            char* p = out_.room(most);
            p = EscapesAll ? Text::AppendEscaped(p, plain, readable_) : putShort(p, plain);
            p = PutTag(p, open);
            p = (escape && Text::Escapes) || EscapesAll ? Text::AppendEscaped(p, stretch, readable_)
                                                        : putShort(p, stretch);
            out_.commit(PutTag(p, close));
        } else {
            putPlain(plain);
            out_.put(open.text);
            if ((escape && Text::Escapes) || EscapesAll)
                Text::PutEscaped(out_, stretch);
            else
                out_.put(stretch);
            out_.put(close.text);
        }
        pos_ = plain_ = end;
    }

    // Text the scan found nothing to escape in, which only a format that
    // escapes every byte escapes.
    void putPlain(std::string_view text)
    {
        if constexpr (EscapesAll)
            Text::PutEscaped(out_, text);
        else
            out_.put(text);
    }

    // The line from `from` to `end`, both within it: substr would check.
    std::string_view part(std::size_t from, std::size_t end) const
    {
        return {s_.data() + from, end - from};
    }

    // The whole slot, then only the tag counts: `p` needs room for a slot.
    static char* PutTag(char* p, const PaddedTag& tag)
    {
        std::memcpy(p, tag.slot.data(), PaddedTag::Slot);
        return p + tag.text.size();
    }

    // Most text between tags is short, and the source goes on after it: a
    // 32-byte copy, of which only the text counts, takes the place of one
    // whose length is a branch. Indentation and a name often pass 16 bytes.
    // `p` needs room for 32 bytes.
    [[gnu::always_inline]] char* putShort(char* p, std::string_view text) const
    {
        // The slot emit() leaves room for after the text is that room.
        static_assert(PaddedTag::Slot >= 32);
        if (text.size() <= 32 && readable_ - text.data() >= 32) {
            std::memcpy(p, text.data(), 32);
            return p + text.size();
        }
        return OutputBuffer::Append(p, text);
    }

    const PaddedTag& openTag(StyleElement e) const { return tags_.open[static_cast<int>(e)]; }
    const PaddedTag& closeTag(StyleElement e) const { return tags_.close[static_cast<int>(e)]; }

    // Writes OpenTag, the escaped stretch from pos_ to `end`, CloseTag.
    [[gnu::always_inline]] void mark(StyleElement e, std::size_t end)
    {
        // Number characters never need escaping.
        emit(openTag(e), pos_, end, e != StyleElement::Number, closeTag(e));
        prevIsIdentLetter_ = false; // nothing counts as before a closing tag
    }

    void characterCode()
    {
        if (prevIsIdentLetter_) {
            // Not a character code: the "#" stands alone and the scan goes on
            // with the very next character.
            ++pos_;
            prevIsIdentLetter_ = false;
            return;
        }
        const auto n = s_.size();
        auto end = pos_ + 1;
        while (end < n) {
            const char x = s_[end];
            if (x != '$' && x != '^' && !CharIsDigit(x))
                break;
            if (x == '$' && CharIsDigit(s_[end - 1]))
                break;
            ++end;
            if (x == '^') {
                if (end < n)
                    ++end;
                if (end >= n || s_[end] != '^')
                    break;
            }
        }
        mark(StyleElement::String, end);
    }

    bool blockComment(std::size_t searchFrom, std::string_view closer)
    {
        const auto at = Find(s_, closer, searchFrom);
        if (at != npos) {
            if constexpr (Linking) {
                if (!inLink_)
                    if (auto link = units_->comment(s_, searchFrom, at))
                        return linkedInclude(*link, at + closer.size());
            }
            mark(StyleElement::Comment, at + closer.size());
            return true;
        }
        emit(openTag(StyleElement::Comment), pos_, s_.size(), true, tags_.none);
        state_.CommentCloser = closer;
        state_.InComment = true;
        return false;
    }

    bool string()
    {
        const auto at = Find(s_, '\'', pos_ + 1);
        mark(StyleElement::String, at == npos ? s_.size() : at + 1);
        return at != npos;
    }

    [[gnu::always_inline]] void symbolRun()
    {
        const auto n = s_.size();
        auto end = pos_ + 1;
        // One class test per character rather than one test per symbol.
        for (; end < n && Is(s_[end], RunSymbol); ++end)
            if (end + 1 < n && Is(s_[end + 1], StarOrSlash))
                break;
        if constexpr (Linking)
            units_->symbols(s_.substr(pos_, end - pos_));
        mark(StyleElement::Symbol, end);
    }

    void number()
    {
        const auto n = s_.size();
        auto end = pos_ + 1;
        while (end < n && Is(s_[end], NumberChar))
            ++end;
        // The word is not emptied: letters after the number go on gathering
        // into it, and a word split up like that is never a reserved word.
        mark(StyleElement::Number, end);
    }

    void digitsIntoWord()
    {
        const auto start = pos_;
        while (pos_ < s_.size() && CharIsDigit(s_[pos_]))
            ++pos_;
        wordLength_ += pos_ - start;
        prevIsIdentLetter_ = false;
    }

    void dollarIntoWord()
    {
        ++pos_;
        ++wordLength_;
        prevIsIdentLetter_ = false;
    }

    // A run of plain word characters. Only its last character can end a
    // reserved word, since the test needs a space, a symbol or the line end
    // right after the word. Returns false when the line is done.
    bool wordCharacters()
    {
        const auto n = s_.size();
        const char* const line = s_.data();
        const auto start = pos_;
        const auto end = static_cast<std::size_t>(ends_.wordEnd(line + start + 1, line + n) - line);
        if constexpr (Linking) {
            if (!inLink_)
                if (auto link = units_->word(s_, start, end))
                    return linkedName(start, *link);
        }
        pos_ = end;
        const std::string_view run(line + start, end - start);
        prevIsIdentLetter_ = Is(run.back(), IdentLetter);

        // A word that can still be reserved is always one whole run: a digit
        // or a "$" inside it, or a number splitting it, rules it out.
        const bool wholeWord = wordLength_ == 0;
        wordLength_ += run.size();
        // The run stopped at a blank, a symbol, a digit or the line end; only
        // a digit keeps a reserved word from ending here.
        // At the line's end the run's last character is read instead, which
        // is no digit: one branch, not three.
        if (!wholeWord | CharIsDigit(line[std::min(end, n - 1)]))
            return true;
        const std::size_t reserved = reservedNumber(run);
        if (reserved == ReservedIndex::None)
            return true;
        // Reserved words are letters: nothing to escape.
        emit(openTag(StyleElement::Reserved), start, end, false, closeTag(StyleElement::Reserved));
        prevIsIdentLetter_ = false;
        emptyWord();
        if (reserved == AsmWord)
            return assemblerBlock();
        return true;
    }

    std::size_t reservedNumber(std::string_view word) const
    {
        if (readable_ - word.data() >= 16)
            return ReservedLookup.findReadable(word);
        return ReservedLookup.find(word);
    }

    // "asm" has just been marked: the block runs unscanned up to the first END.
    bool assemblerBlock()
    {
        const auto at = FindEnd(s_, pos_);
        if (at == npos) {
            emit(openTag(StyleElement::Assembler), pos_, s_.size(), true, tags_.none);
            state_.InAsm = true;
            return false;
        }
        emit(openTag(StyleElement::Assembler), pos_, at, true, closeTag(StyleElement::Assembler));
        return true;
    }

    void emptyWord() { wordLength_ = 0; }

    // The name is scanned as it would be without the link, inside it: the
    // linker ends a name only where the scan ends a token.
    bool linkedName(std::size_t start, const UnitLinker::Link& link)
    {
        // Tabs before the name stay outside the link, and count for the
        // word as they did.
        wordLength_ += link.start - start;
        putPlain(s_.substr(plain_, link.start - plain_));
        pos_ = plain_ = link.start;
        Text::PutLinkOpen(out_, link.href);
        inLink_ = true;
        // Writes the name's plain tail as well.
        scan(link.end);
        inLink_ = false;
        emit(tags_.none, pos_, pos_, false, PaddedTag::Of(Text::LinkClose));
        return true;
    }

    // The comment from pos_ to `end` with a link around the file name it
    // includes, inside the comment's markup: the text shown stays the same.
    bool linkedInclude(const UnitLinker::Link& link, std::size_t end)
    {
        emit(openTag(StyleElement::Comment), pos_, link.start, true, tags_.none);
        Text::PutLinkOpen(out_, link.href);
        emit(tags_.none, link.start, link.end, true, PaddedTag::Of(Text::LinkClose));
        emit(tags_.none, link.end, end, true, closeTag(StyleElement::Comment));
        prevIsIdentLetter_ = false;
        return true;
    }

    // The line being scanned.
    std::string_view s_;
    const char* const readable_;
    detail::TokenEnds ends_;
    HighlighterState& state_;
    const PaddedTags& tags_;
    OutputBuffer& out_;
    UnitLinker* const units_;

    std::size_t pos_ = 0;
    bool inLink_ = false;
    // Where the text not yet written starts: all of it up to pos_ is plain.
    std::size_t plain_ = 0;
    bool prevIsIdentLetter_ = false;
    // How many characters the current word has gathered since it was last
    // emptied.
    std::size_t wordLength_ = 0;
};

// One line on its own, by a scanner set up for it.
template <class Text>
void PutLine(std::string_view line, const char* readable, HighlighterState& state,
             const PaddedTags& tags, OutputBuffer& out, UnitLinker* units, const PaddedTag& after)
{
    if (units)
        LineScanner<Text, true>(line.data(), readable, state, tags, out, units).run(line, after);
    else
        LineScanner<Text, false>(line.data(), readable, state, tags, out).run(line, after);
}

} // namespace

bool IsReserved(std::string_view word)
{
    return ReservedLookup.find(word) != ReservedIndex::None;
}

bool IsSymbol(std::string_view text)
{
    return text.size() == 1 && Is(text[0], Symbol);
}

bool CharIsDigit(char c)
{
    return c >= '0' && c <= '9';
}

LineHighlighter::LineHighlighter(const MarkupTable& markup, HighlighterState& state,
                                 std::string_view text, OutputFormat format)
    : tags_(markup)
    , state_(state)
    , textEnd_(text.data() + text.size())
    , format_(format)
{
}

void LineHighlighter::put(std::string_view line, OutputBuffer& out, UnitLinker* units,
                          std::string_view after)
{
    const char* const readable = std::max(line.data() + line.size(), textEnd_);
    const PaddedTag padded = PaddedTag::Of(after);
    // A case per text policy, not per format: a line highlighted alone is
    // mostly the scanner's set-up, and a case per format, each inlining a
    // scanner, cost it 3% of its time.
    static_assert(
        std::is_same_v<AnsiFormat::Text,
                       TerminalText> && std::is_same_v<Ansi256Format::Text, TerminalText>);
    static_assert(std::is_same_v<RtfFormat::Text, RtfText>);
    if (format_ == OutputFormat::Html)
        PutLine<HtmlText>(line, readable, state_, tags_, out, units, padded);
    else if (format_ == OutputFormat::Rtf)
        PutLine<RtfText>(line, readable, state_, tags_, out, units, padded);
    else
        PutLine<TerminalText>(line, readable, state_, tags_, out, units, padded);
}

void LineHighlighter::putText(std::string_view text, OutputBuffer& out, std::string_view after)
{
    const char* const readable = std::max(text.data() + text.size(), textEnd_);
    const PaddedTag padded = PaddedTag::Of(after);
    WithFormat(format_, [&]<class Format>(Format) {
        LineScanner<typename Format::Text, false> scanner(text.data(), readable, state_, tags_,
                                                          out);
        ForEachSourceLine(text, [&](std::string_view line) { scanner.run(line, padded); });
    });
}

void LineHighlighter::putText(std::string_view text, OutputBuffer& out, std::string_view after,
                              UnitLinker* units, const std::function<void()>& beforeLine)
{
    const char* const readable = std::max(text.data() + text.size(), textEnd_);
    const PaddedTag padded = PaddedTag::Of(after);
    const auto eachLine = [&](auto&& scanner) {
        ForEachSourceLine(text, [&](std::string_view line) {
            beforeLine();
            scanner.run(line, padded);
        });
    };
    WithFormat(format_, [&]<class Format>(Format) {
        using Text = typename Format::Text;
        if (units)
            eachLine(LineScanner<Text, true>(text.data(), readable, state_, tags_, out, units));
        else
            eachLine(LineScanner<Text, false>(text.data(), readable, state_, tags_, out));
    });
}

} // namespace lanterna
