/*
 * Finds the types and routines a Pascal source declares at its top level, with the line of each
 * name. FindDeclarations has the highlighter mark one source line at a time, LineTokens turns the
 * marked line into tokens, and DeclarationScan takes these as a state machine whose state lasts
 * from line to line. There a token goes first to the step under way, such as a routine's heading,
 * and then, unless that step uses it up, to the general rules for blocks and sections. The lines
 * must come in order, since highlighter and scan both carry state forward.
 */
#include "convert/declarations.h"

#include "convert/highlighter.h"
#include "convert/sourcelines.h"
#include "support/ascii.h"

#include <functional>
#include <optional>
#include <unordered_set>

namespace lanterna {

namespace {

// The markup the finder reads a line's tokens from: "<N>" before an
// element's stretch (N its number) and "</>" after it. The page's own
// escapes turn every "<" of the source into "&lt;", so each "<" of the
// marked line opens a tag.
MarkupTable TokenMarkup()
{
    MarkupTable markup;
    for (int e = 0; e < StyleElementCount; ++e) {
        // The number is one character, which LineTokens::read turns back with name[0] - '0'.
        markup.OpenTag[e] = {'<', static_cast<char>('0' + e), '>'};
        markup.CloseTag[e] = "</>";
    }
    return markup;
}

enum class Kind { Word, Reserved, Symbol, Other };

struct Token {
    Kind kind;
    // A reserved word in lower case, a word as written, a symbol's one
    // character; empty for anything else.
    std::string text;

    bool is(Kind k, std::string_view t) const { return kind == k && text == t; }
    bool isSymbol(char c) const { return kind == Kind::Symbol && text.size() == 1 && text[0] == c; }
};

bool IsWordCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsWord(std::string_view text)
{
    // A leading digit rules a word out: "TRGB8" can be a name, "8TRGB" can't.
    if (text.empty() || CharIsDigit(text[0]))
        return false;
    for (const char c : text)
        if (!IsWordCharacter(c))
            return false;
    return true;
}

// The source text of an escaped stretch.
std::string Unescaped(std::string_view text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            plain += text[i];
            continue;
        }
        // Needs each "&" to begin an entity closed by ";", as in escaped text. What is neither
        // "&lt;" nor "&gt;" is taken for "&amp;".
        const auto semicolon = text.find(';', i);
        const std::string_view entity = text.substr(i, semicolon + 1 - i);
        plain += entity == "&lt;" ? '<' : entity == "&gt;" ? '>' : '&';
        i = semicolon;
    }
    return plain;
}

// Splits one marked line into tokens. A word is what plain text and numbers
// make together without a blank or a symbol between them, as the
// highlighter gathers a word ("TRGB8" is a word and a number to it).
class LineTokens {
public:
    explicit LineTokens(const std::function<void(Token)>& take)
        : take_(take)
    {
    }

    // `inside`: the element the line starts in (a comment or asm block from
    // an earlier line), or nothing.
    void read(std::string_view marked, std::optional<StyleElement> inside)
    {
        // An element open from an earlier line has no opening tag on this one, so the text before
        // the first tag belongs to `inside`.
        std::optional<StyleElement> element = inside;
        std::size_t at = 0;
        while (at < marked.size()) {
            const auto tag = marked.find('<', at);
            const std::size_t end = tag == std::string_view::npos ? marked.size() : tag;
            stretch(element, marked.substr(at, end - at));
            if (tag == std::string_view::npos)
                break;
            const auto close = marked.find('>', tag);
            const std::string_view name = marked.substr(tag + 1, close - tag - 1);
            element = name == "/" ? std::nullopt
                                  : std::optional(static_cast<StyleElement>(name[0] - '0'));
            at = close + 1;
        }
        // A word doesn't run on into the next line.
        endWord();
    }

private:
    void stretch(std::optional<StyleElement> element, std::string_view text)
    {
        if (text.empty())
            return;
        if (!element) {
            plain(text);
            return;
        }
        switch (*element) {
        case StyleElement::Number:
            // Joined to the word, not ended: "TRGB" as plain text and "8" as a number become the
            // one word "TRGB8".
            word_ += text;
            return;
        case StyleElement::Reserved:
            endWord();
            take_({Kind::Reserved, AsciiLower(std::string(text))});
            return;
        case StyleElement::Symbol:
            endWord();
            // One token a character, so "&lt;&gt;" arrives as "<" and then ">", and ":=" as ":"
            // and then "=". The steps of DeclarationScan count on this.
            for (const char c : Unescaped(text))
                take_({Kind::Symbol, std::string(1, c)});
            return;
        case StyleElement::String:
            endWord();
            take_({Kind::Other, {}});
            return;
        default:
            // Comments and asm blocks say nothing about declarations.
            endWord();
            // No token is sent, so a comment between "class" and ";" leaves the two next to each
            // other for the scan.
            return;
        }
    }

    void plain(std::string_view text)
    {
        for (const char c : text) {
            if (IsWordCharacter(c)) {
                word_ += c;
                continue;
            }
            endWord();
            if (c != ' ' && c != '\t')
                take_({Kind::Other, {}});
        }
    }

    void endWord()
    {
        if (word_.empty())
            return;
        // Braced initialisers run left to right, so IsWord sees the text before it is moved out.
        // The clear puts the moved-from string back into a known state.
        take_({IsWord(word_) ? Kind::Word : Kind::Other, std::move(word_)});
        word_.clear();
    }

    // A reference: the function object must outlive this one, so a lambda handed straight to the
    // constructor would leave it dangling.
    const std::function<void(Token)>& take_;
    std::string word_;
};

// Follows the blocks and sections of a source token by token, and keeps the
// names declared at its top level.
class DeclarationScan {
public:
    void take(const Token& token, std::size_t line)
    {
        line_ = line;
        if (!stepped(token))
            plainToken(token);
        // Set after the token is handled, so that meanwhile previous_ is the token before it.
        // Tokens a step uses up count too: after "TFoo =" it is the "=".
        previous_ = token;
    }

    // Moves the result out, so it is for one call at the end of the scan.
    std::vector<Declaration> declarations() { return std::move(found_); }

private:
    struct Candidate {
        std::string name;
        std::size_t line = 0;
    };

    // Code is what "begin", "asm", "try" or "case" opens. The kinds differ in closeBlock, where
    // the end of a Code block alone can finish a routine, and in "case", which opens no block
    // directly inside a Record.
    enum class Block { Code, Record, Structure };
    enum class Step {
        None,
        TypeName,
        TypeGeneric,
        AfterStructure,
        StructureParent,
        AfterParent,
        RoutineName,
        OperatorColon,
        AfterRoutineName,
        RoutineGeneric,
        RoutineHeading,
        RoutineDirectives,
    };

    // Also holds between a routine's heading and its "begin", as no block is open there; routines_
    // tells that place from the real top level.
    bool atTopLevel() const { return blocks_.empty() && brackets_ == 0; }

    // Handles `token` when a step is under way; false leaves it to
    // plainToken.
    bool stepped(const Token& token)
    {
        // A case that returns true has used the token up. One that returns false has ended its
        // step first, and the token then gets its ordinary meaning in plainToken.
        switch (step_) {
        case Step::None:
            return false;
        case Step::TypeName:
            step_ = Step::None;
            if (token.isSymbol('<')) {
                step_ = Step::TypeGeneric;
                depth_ = 1;
                return true;
            }
            // A candidate without "=" is dropped. In "TProc = procedure; stdcall; TNext = ..." a
            // plain word "stdcall" may be tried as a type name, but the ";" after it ends the try
            // and starts a new declaration.
            if (!token.isSymbol('='))
                return false;
            pendingType_ = candidate_;
            return true;
        case Step::TypeGeneric:
            // Back to TypeName for the "=": "TList<T> = class" passes "<", "T" and ">" here.
            if (Nested(token, depth_))
                step_ = Step::TypeName;
            return true;
        case Step::AfterStructure:
            step_ = Step::None;
            if (token.isSymbol('(')) {
                step_ = Step::StructureParent;
                depth_ = 1;
                return true;
            }
            // The block is opened before plainToken sees the token, so in "class end" the "end"
            // closes the block just opened.
            endStructureHeading(token.isSymbol(';'), OpensStructure(token));
            return false;
        case Step::StructureParent:
            if (Nested(token, depth_, '(', ')'))
                step_ = Step::AfterParent;
            return true;
        case Step::AfterParent:
            step_ = Step::None;
            // With a parent named, "class(TBase);" is a full declaration without a body: the type
            // is kept and no block is opened.
            endStructureHeading(false, !token.isSymbol(';'));
            return false;
        case Step::RoutineName:
            if (token.kind == Kind::Word) {
                candidate_ = {token.text, line_};
                step_ = Step::AfterRoutineName;
                return true;
            }
            if (operatorWord_ && token.isSymbol(':')) {
                // "operator :=" or a variable called "operator".
                step_ = Step::OperatorColon;
                return true;
            }
            if (operatorWord_ && token.isSymbol(',')) {
                step_ = Step::None;
                return false;
            }
            step_ = Step::RoutineHeading;
            // The token may itself be the "(" of the parameters, so it has to be counted as part
            // of the heading.
            return heading(token);
        case Step::OperatorColon:
            if (token.isSymbol('=')) {
                step_ = Step::RoutineHeading;
                return true;
            }
            // "operator: Integer" declares a variable; the routine begun for it is given up.
            step_ = Step::None;
            return false;
        case Step::AfterRoutineName:
            if (token.isSymbol('<')) {
                step_ = Step::RoutineGeneric;
                depth_ = 1;
                return true;
            }
            step_ = Step::RoutineHeading;
            // "TFoo.Run" is the body of a method, so neither part of the name is kept. The heading
            // still has to be followed, since its body counts in routines_.
            if (token.isSymbol('.'))
                return true;
            if (anchorRoutine_)
                keep(candidate_);
            return heading(token);
        case Step::RoutineGeneric:
            if (Nested(token, depth_))
                step_ = Step::AfterRoutineName;
            return true;
        case Step::RoutineHeading:
            return heading(token);
        case Step::RoutineDirectives:
            if (token.is(Kind::Reserved, "forward") || token.is(Kind::Reserved, "external"))
                routineHasBody_ = false;
            if (!EndsDirectives(token))
                return true;
            step_ = Step::None;
            // Counted before the ending token reaches plainToken. If that token is "procedure",
            // the routine it starts is then seen as nested and is not kept.
            if (routineHasBody_)
                ++routines_;
            return false;
        }
        return false;
    }

    // A routine's heading runs to its first ";" outside brackets.
    bool heading(const Token& token)
    {
        countBrackets(token);
        // In "(a: Integer; b: Integer);" the first ";" comes with brackets_ at 1 and is passed
        // over; the second ends the heading.
        if (brackets_ == 0 && token.isSymbol(';'))
            step_ = Step::RoutineDirectives;
        return true;
    }

    // The end of a structure's heading: "class;" alone declares it ahead of
    // its declaration; a class reference or a class member has no body.
    void endStructureHeading(bool forward, bool opensBody)
    {
        if (pendingType_) {
            if (!forward)
                keep(*pendingType_);
            pendingType_.reset();
        }
        if (opensBody)
            blocks_.push_back(Block::Structure);
    }

    static bool OpensStructure(const Token& token)
    {
        if (token.isSymbol(';') || token.is(Kind::Reserved, "of"))
            return false;
        for (const char* member :
             {"procedure", "function", "constructor", "destructor", "property", "var", "threadvar"})
            if (token.is(Kind::Reserved, member))
                return false;
        // Tested apart from the list because it comes as a plain word, in whatever case the source
        // has it.
        return !(token.kind == Kind::Word && EqualsLower(token.text, "operator"));
    }

    // What follows a routine's heading and its directives.
    static bool EndsDirectives(const Token& token)
    {
        // Other plain words are taken for directives or their arguments and skipped.
        if (token.kind == Kind::Word)
            return EqualsLower(token.text, "operator");
        if (token.kind != Kind::Reserved)
            return false;
        for (const char* word :
             {"begin", "asm", "var", "const", "type", "label", "procedure", "function",
              "constructor", "destructor", "threadvar", "resourcestring", "implementation",
              "initialization", "finalization", "end", "class", "exports", "uses"})
            if (token.text == word)
                return true;
        return false;
    }

    static bool EqualsLower(std::string_view word, std::string_view lower)
    {
        return AsciiLower(std::string(word)) == lower;
    }

    // Counts `open` and `close` in `depth`; true once the last is closed.
    static bool Nested(const Token& token, int& depth, char open = '<', char close = '>')
    {
        // `depth` starts at 1 for the bracket already read. "<T, U<V>>" goes 1, 2, 1, 0, and the
        // last ">" gives true.
        if (token.isSymbol(open))
            ++depth;
        else if (token.isSymbol(close))
            --depth;
        return depth == 0;
    }

    void countBrackets(const Token& token)
    {
        // A closing bracket without an opening one is ignored: below 0, the count would keep
        // atTopLevel false for the text after it.
        if (token.isSymbol('(') || token.isSymbol('['))
            ++brackets_;
        else if ((token.isSymbol(')') || token.isSymbol(']')) && brackets_ > 0)
            --brackets_;
    }

    void keep(const Candidate& candidate)
    {
        if (seen_.insert(AsciiLower(candidate.name)).second)
            found_.push_back({candidate.name, candidate.line});
    }

    void plainToken(const Token& token)
    {
        // "TInt = Integer" is settled by "Integer". A structure word leaves it open, because
        // "class" may still turn out to be "class;".
        if (pendingType_ && !IsStructureWord(token)) {
            keep(*pendingType_);
            pendingType_.reset();
        }
        countBrackets(token);
        if (token.kind == Kind::Reserved)
            reserved(token.text);
        else if (token.kind == Kind::Word)
            word(token);
        else if (token.isSymbol(';') && atTopLevel() && typeSection_)
            atDeclarationStart_ = true;
    }

    static bool IsStructureWord(const Token& token)
    {
        return token.is(Kind::Reserved, "class") || token.is(Kind::Reserved, "object")
               || token.is(Kind::Reserved, "interface")
               || token.is(Kind::Reserved, "dispinterface");
    }

    bool afterEquals() const { return previous_.isSymbol('='); }

    void word(const Token& token)
    {
        // At the start of a type declaration "operator" may be the type's own name, so it begins
        // no routine there.
        if (EqualsLower(token.text, "operator") && atTopLevel()
            && !(typeSection_ && atDeclarationStart_)) {
            startRoutine(true);
            return;
        }
        // Types declared inside a routine fail the routines_ test and are not kept.
        if (!(typeSection_ && atDeclarationStart_ && atTopLevel() && routines_ == 0))
            return;
        // FPC writes "generic" before a generic type's name.
        if (EqualsLower(token.text, "generic"))
            return;
        atDeclarationStart_ = false;
        candidate_ = {token.text, line_};
        step_ = Step::TypeName;
    }

    void reserved(const std::string& word)
    {
        if (word == "end") {
            closeBlock();
        } else if (word == "begin" || word == "asm" || word == "try") {
            blocks_.push_back(Block::Code);
        } else if (word == "case") {
            // A record's variant part ends with the record.
            if (blocks_.empty() || blocks_.back() != Block::Record)
                blocks_.push_back(Block::Code);
        } else if (word == "record") {
            blocks_.push_back(Block::Record);
        } else if (word == "interface" && !afterEquals()) {
            // The unit's own "interface", told from a type's by the missing "=". Routines from
            // here to "implementation" are headings without bodies.
            if (atTopLevel() && routines_ == 0) {
                interfacePart_ = true;
                typeSection_ = false;
            }
        } else if (word == "class" || word == "interface" || word == "dispinterface"
                   || (word == "object" && !previous_.is(Kind::Reserved, "of"))) {
            // Also reached by the "class" of "class function"; the next token decides whether a
            // block opens. In "procedure of object" the word "object" opens nothing.
            step_ = Step::AfterStructure;
        } else if (word == "implementation") {
            interfacePart_ = false;
            typeSection_ = false;
        } else if (word == "type") {
            // In "TId = type Integer" the word "type" belongs to the declaration and starts no
            // section.
            if (atTopLevel() && !afterEquals()) {
                typeSection_ = true;
                atDeclarationStart_ = true;
            }
        } else if (word == "procedure" || word == "function" || word == "constructor"
                   || word == "destructor") {
            // Inside a class body or brackets atTopLevel is false, so method headings there start
            // no routine.
            if (atTopLevel() && !IsProceduralType())
                startRoutine(false);
        } else if (EndsTypeSection(word) && atTopLevel()) {
            typeSection_ = false;
        }
    }

    // "= procedure", ": function", "reference to procedure".
    bool IsProceduralType() const
    {
        return previous_.isSymbol('=') || previous_.isSymbol(':')
               || previous_.is(Kind::Reserved, "to");
    }

    static bool EndsTypeSection(const std::string& word)
    {
        for (const char* section : {"var", "const", "label", "threadvar", "resourcestring", "uses",
                                    "exports", "initialization", "finalization"})
            if (word == section)
                return true;
        return false;
    }

    void startRoutine(bool operatorWord)
    {
        typeSection_ = false;
        step_ = Step::RoutineName;
        operatorWord_ = operatorWord;
        // A routine met while another's body is still awaited or open is nested and gets no entry;
        // operators get none either.
        anchorRoutine_ = routines_ == 0 && !operatorWord;
        routineHasBody_ = !interfacePart_;
    }

    void closeBlock()
    {
        // An "end" with nothing open, such as the one that closes a unit, is ignored.
        if (blocks_.empty())
            return;
        // For "procedure A; procedure B; begin end; begin end;" routines_ goes to 2 by the first
        // "begin", to 1 at the first "end" and to 0 at the second. The "end" of a record declared
        // inside a routine leaves it alone.
        const Block closed = blocks_.back();
        blocks_.pop_back();
        // The body of a routine ends its declaration.
        if (blocks_.empty() && closed == Block::Code && routines_ > 0)
            --routines_;
    }

    std::vector<Block> blocks_;
    // Routines whose body is still open, nested ones included.
    int routines_ = 0;
    int brackets_ = 0;
    // Shared by the steps that skip nested brackets; each sets it to 1 on the way in, and one step
    // runs at a time.
    int depth_ = 0;
    bool interfacePart_ = false;
    bool typeSection_ = false;
    bool atDeclarationStart_ = false;
    bool operatorWord_ = false;
    bool anchorRoutine_ = false;
    bool routineHasBody_ = false;
    Step step_ = Step::None;
    // Used for types and routines alike, so a type's name is copied to pendingType_ once its "="
    // is read.
    Candidate candidate_;
    // A type whose "=" has been read, kept once the next token shows it is
    // no forward declaration.
    std::optional<Candidate> pendingType_;
    Token previous_{Kind::Other, {}};
    std::size_t line_ = 0;
    std::unordered_set<std::string> seen_;
    std::vector<Declaration> found_;
};

} // namespace

std::vector<Declaration> FindDeclarations(std::string_view text)
{
    const MarkupTable markup = TokenMarkup();
    HighlighterState state;
    LineHighlighter highlighter(markup, state, text);
    DeclarationScan scan;
    std::size_t line = 0;
    // Captures `line` by reference, so a token gets the number of the line being read. A named
    // object, because `tokens` keeps a reference to it.
    const std::function<void(Token)> take = [&](Token token) { scan.take(token, line); };
    LineTokens tokens(take);
    // A line at a time, through one buffer: the memory stays that of a line
    // however long the source.
    std::string marked;
    OutputBuffer out([&](std::string_view bytes) { marked.append(bytes); }, OutputBuffer::MostRoom);
    ForEachSourceLine(text, [&](std::string_view source) {
        ++line;
        // Taken before put, which moves `state` on to the end of this line.
        std::optional<StyleElement> inside;
        if (state.InComment)
            inside = StyleElement::Comment;
        else if (state.InAsm)
            inside = StyleElement::Assembler;
        marked.clear();
        highlighter.put(source, out);
        // The buffer may still hold part of the line; without the flush `marked` would be
        // incomplete when it is read.
        out.flush();
        tokens.read(marked, inside);
    });
    return scan.declarations();
}

} // namespace lanterna
