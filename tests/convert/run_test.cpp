// A conversion run over files on disk: the style it reads, the pages it
// writes, and the files it fails or refuses without stopping.
#include "common/childprocess.h"
#include "common/convertfiles.h"
#include "common/golden.h"
#include "common/markupcheck.h"
#include "common/tempdir.h"
#include "convert/escape.h"
#include "convert/pagefile.h"
#include "convert/ansiformat.h"
#include "convert/run.h"
#include "styles/snapshot.h"
#include "styles/store.h"
#include "support/replacefile.h"
#include "support/registry_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace lanterna::test {
namespace {

namespace fs = std::filesystem;

// A style written value by value, so a test can leave one out or plant one
// of the wrong type.
struct StoredValue {
    std::string subKey; // "" for the style's own key
    std::string name;
};

// Lists the values a style must hold for a snapshot to be taken without trouble: 3 for the page, 7
// element colours and 3 flags for 6 of the elements, 28 in all. Tests fill a complete style from
// it, then spoil or leave out single values. The list is built on the first call and shared after
// that.
const std::vector<StoredValue>& ValuesTheSnapshotReads()
{
    static const std::vector<StoredValue> values = [] {
        std::vector<StoredValue> list{
            {"", "Font Name"}, {"", "Font Size"}, {"Background", "Color"}};
        for (const char* element :
             {"Comment", "Reserved", "Identifier", "Symbol", "String", "Number", "Assembler"}) {
            list.push_back({element, "Color"});
            // Identifier has a colour but no flags here, so a style filled from this list also
            // shows that a snapshot manages without them.
            if (std::string(element) != "Identifier")
                for (const char* flag : {"Bold", "Italic", "Underline"})
                    list.push_back({element, flag});
        }
        return list;
    }();
    return values;
}

// Gives the registry key that holds the value, not the value's own path: {"", "Font Size"} gives
// the style's key, {"Comment", "Bold"} gives that key followed by \Comment. The name is not used,
// so callers pass it to the registry call themselves.
std::string KeyOf(std::int32_t style, const StoredValue& value)
{
    return value.subKey.empty() ? StyleKey(style) : StyleKey(style) + "\\" + value.subKey;
}

// Both halves are checked with EXPECT, so a difference in the opening tags does not hide one in
// the closing tags.
void ExpectSameMarkup(const MarkupTable& actual, const MarkupTable& expected)
{
    EXPECT_EQ(actual.OpenTag, expected.OpenTag);
    EXPECT_EQ(actual.CloseTag, expected.CloseTag);
}

// Gives each test an empty style root in the registry and a folder of its own for sources and
// pages. Styles have to be stored inside the test body, since SetUp removes whatever was there
// before.
class ConversionRunTest : public testing::Test {
protected:
    // The root is removed before the test as well as after it, so styles left by a run that broke
    // off cannot change the result.
    void SetUp() override { RegRemoveKey(HKCU, StyleKeyRoot); }
    void TearDown() override { RegRemoveKey(HKCU, StyleKeyRoot); }

    // Writes a source into the test's folder and returns its full path, ready to be handed to
    // ConvertFiles. The name may lead into a subfolder, which the tests create beforehand.
    std::string Source(const std::string& name, std::string_view text) const
    {
        const std::string path = dir_.file(name);
        WriteFileBytes(path, text);
        return path;
    }

    // Works on a copy, because the page is written beside its source and would otherwise land in
    // the folder of test data.
    std::string Unit1() const { return Source("unit1.pas", ReadFileBytes(DataFile("unit1.pas"))); }

    // Without a style the run writes plain pages. The stamp is fixed, since one that changed from
    // run to run would keep pages from matching the golden files byte for byte.
    static RunSettings Settings(std::optional<StyleSnapshot> style = std::nullopt)
    {
        RunSettings settings;
        settings.style = std::move(style);
        settings.stamp = [] { return std::string(GoldenStamp); };
        return settings;
    }

    // Stores the built-in style under number 4 and reads it back, so the snapshot comes by way of
    // the registry like that of any stored style.
    static StyleSnapshot BuiltInStyle()
    {
        defaultstyle(4);
        return TakeStyleSnapshot(4);
    }

    static std::string PageOf(const std::string& sourcePath)
    {
        return ReadFileBytes(PagePath(sourcePath, NativePathSeparators));
    }

    TempDir dir_;
};

// --- the style snapshot -----------------------------------------------------

TEST_F(ConversionRunTest, SnapshotOfTheBuiltInStyleGivesItsPageSettingsAndMarkup)
{
    const StyleSnapshot snapshot = BuiltInStyle();
    EXPECT_EQ(snapshot.settings.FontName, "Tahoma");
    EXPECT_EQ(snapshot.settings.FontSize, 3);
    EXPECT_EQ(snapshot.settings.BackgroundColor, "#FFFFFF");
    EXPECT_EQ(snapshot.settings.TextColor, "#000000");
    ExpectSameMarkup(snapshot.markup, DefaultStyleMarkup());
}

TEST_F(ConversionRunTest, SnapshotTakesEveryValueFromItsOwnPlace)
{
    const std::int32_t style = 7;
    const auto put = [&](const std::string& subKey, const char* name, std::int32_t value) {
        RegPutInteger(HKCU, KeyOf(style, {subKey, name}), name, value);
    };
    RegPutString(HKCU, StyleKey(style), "Font Name", "Courier New");
    put("", "Font Size", -2);
    put("Background", "Color", 0x010203);
    // Nothing reads the flags of Background and Identifier: values no reader
    // could take must not matter.
    RegPutString(HKCU, StyleKey(style) + "\\Background", "Bold", "x");
    RegPutString(HKCU, StyleKey(style) + "\\Identifier", "Bold", "x");
    put("Identifier", "Color", 0x0A0B0C);
    const struct {
        const char* subKey;
        StyleElement element;
        std::int32_t color;
        const char* html;
        std::int32_t bold, italic, underline;
    } marked[] = {
        {"Comment", StyleElement::Comment, 0x112233, "#332211", 1, 0, 0},
        {"Reserved", StyleElement::Reserved, 0x445566, "#665544", 0, 5, 0},
        {"Symbol", StyleElement::Symbol, 0x778899, "#998877", 0, 0, 1},
        {"String", StyleElement::String, 0xAABBCC, "#CCBBAA", 1, 1, 0},
        {"Number", StyleElement::Number, 0xDDEEFF, "#FFEEDD", 0, 1, 1},
        {"Assembler", StyleElement::Assembler, 0x000001, "#010000", -1, 1, 1},
    };
    MarkupTable expected;
    ElementLooks looks;
    looks[0].color = "#030201";
    looks[3].color = "#0C0B0A";
    for (const auto& m : marked) {
        put(m.subKey, "Color", m.color);
        put(m.subKey, "Bold", m.bold);
        put(m.subKey, "Italic", m.italic);
        put(m.subKey, "Underline", m.underline);
        FontFlags flags;
        flags.set(FontFlag::Bold, m.bold != 0);
        flags.set(FontFlag::Italic, m.italic != 0);
        flags.set(FontFlag::Underline, m.underline != 0);
        antes_depois(expected, m.element, m.html, flags);
        looks[static_cast<int>(m.element)] = {m.html, flags};
    }
    // A style stored without Directive's values shows directives as its
    // comments.
    antes_depois(expected, StyleElement::Directive, "#332211", {FontFlag::Bold});
    looks[static_cast<int>(StyleElement::Directive)] = {"#332211", {FontFlag::Bold}};

    const StyleSnapshot snapshot = TakeStyleSnapshot(style);
    EXPECT_EQ(snapshot.settings.FontName, "Courier New");
    EXPECT_EQ(snapshot.settings.FontSize, -2);
    EXPECT_EQ(snapshot.settings.BackgroundColor, "#030201");
    EXPECT_EQ(snapshot.settings.TextColor, "#0C0B0A");
    ExpectSameMarkup(snapshot.markup, expected);
    EXPECT_EQ(snapshot.looks, looks);
}

TEST_F(ConversionRunTest, SnapshotTakesDirectiveFromItsOwnValuesWhereStoredAndCommentsElse)
{
    const std::int32_t style = 5;
    defaultstyle(style);
    const std::string comment = StyleKey(style) + "\\Comment";
    const std::string directive = StyleKey(style) + "\\Directive";
    RegPutInteger(HKCU, comment, "Color", 0x0000FF);
    RegPutBool(HKCU, comment, "Underline", true);
    RegPutInteger(HKCU, directive, "Color", 0x00FF00);
    RegPutBool(HKCU, directive, "Bold", true);
    RegPutBool(HKCU, directive, "Italic", false);
    RegPutString(HKCU, directive, "Underline", "x");
    const auto looks = TakeStyleSnapshot(style).looks;
    // Colour, bold and italic its own; underline, unreadable, the comments'.
    const ElementLook expected{"#00FF00", {FontFlag::Bold, FontFlag::Underline}};
    EXPECT_EQ(looks[static_cast<int>(StyleElement::Directive)], expected);
}

TEST_F(ConversionRunTest, SnapshotFailsWithTheRegistryMessageOfTheFirstBadValue)
{
    using detail::RawValue;
    using detail::ValueType;
    // Text longer than four bytes fails an integer read just as a missing value does.
    const RawValue unreadable{ValueType::String, std::string("unreadable\0", 11)};
    // Two bytes fit into an integer's four, so this text gets past the size check that stops the
    // longer one and is refused for its type instead. The explicit length keeps the closing NUL,
    // which a string made from the literal alone would lose.
    const RawValue shortText{ValueType::String, std::string("3\0", 2)};
    // The number 3 as four bytes, lowest first. Without the length the string would end at the
    // first zero byte and hold one byte only.
    const RawValue dword{ValueType::Dword, std::string("\3\0\0\0", 4)};
    const struct {
        const char* label;
        // Values to spoil in the complete style. Where a case names two, the message must be that
        // of the one read first, whichever is listed first; this pins down the order of reading.
        std::vector<StoredValue> unreadable;
        // A single value replaced by one of another type, for the cases that expect the message
        // about the data type.
        std::optional<std::pair<StoredValue, RawValue>> planted;
        const char* message;
    } cases[] = {
        {"font size", {{"", "Font Size"}}, {}, "Failed to get data for 'Font Size'"},
        {"background colour", {{"Background", "Color"}}, {}, "Failed to get data for 'Color'"},
        {"comment bold", {{"Comment", "Bold"}}, {}, "Failed to get data for 'Bold'"},
        {"identifier colour", {{"Identifier", "Color"}}, {}, "Failed to get data for 'Color'"},
        {"assembler underline",
         {{"Assembler", "Underline"}},
         {},
         "Failed to get data for 'Underline'"},
        {"font size before colours",
         {{"Background", "Color"}, {"", "Font Size"}},
         {},
         "Failed to get data for 'Font Size'"},
        {"elements in order",
         {{"Reserved", "Italic"}, {"Identifier", "Color"}},
         {},
         "Failed to get data for 'Italic'"},
        {"comment before reserved",
         {{"Reserved", "Bold"}, {"Comment", "Underline"}},
         {},
         "Failed to get data for 'Underline'"},
        {"colour before flags",
         {{"Symbol", "Bold"}, {"Symbol", "Color"}},
         {},
         "Failed to get data for 'Color'"},
        {"bold before italic",
         {{"String", "Italic"}, {"String", "Bold"}},
         {},
         "Failed to get data for 'Bold'"},
        {"italic before underline",
         {{"Number", "Underline"}, {"Number", "Italic"}},
         {},
         "Failed to get data for 'Italic'"},
        {"font size as short text",
         {},
         std::pair{StoredValue{"", "Font Size"}, shortText},
         "Invalid data type for 'Font Size'"},
        {"font name as integer",
         {},
         std::pair{StoredValue{"", "Font Name"}, dword},
         "Invalid data type for 'Font Name'"},
    };
    // Style 9 is the intact pattern and is not changed after it is filled; style 1 is made from it
    // anew for each case.
    const std::int32_t complete = 9;
    const std::int32_t style = 1;
    // This stores a number under Font Name too, which a snapshot refuses, so the line after the
    // loop has to replace it with text.
    for (const auto& value : ValuesTheSnapshotReads())
        RegPutInteger(HKCU, KeyOf(complete, value), value.name, 0);
    RegPutString(HKCU, StyleKey(complete), "Font Name", "F");
    // If the pattern itself could not be read, the cases below would fail for reasons of their
    // own, so the test stops here.
    ASSERT_NO_THROW(TakeStyleSnapshot(complete));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Removing the style first keeps the bad values of one case out of the next.
        RegRemoveKey(HKCU, StyleKey(style));
        RegCopyKey(HKCU, StyleKey(complete), StyleKey(style));
        for (const auto& value : c.unreadable)
            detail::PutRawValue(HKCU, KeyOf(style, value), value.name, unreadable);
        if (c.planted)
            detail::PutRawValue(HKCU, KeyOf(style, c.planted->first), c.planted->first.name,
                                c.planted->second);
        // The lambda can use style without capturing it because it is a const integer with a
        // constant initializer. Taking that constant away would need a capture.
        EXPECT_EQ(RegistryErrorOf([] { TakeStyleSnapshot(style); }), c.message);
    }
}

TEST_F(ConversionRunTest, SnapshotOfAMissingStyleLeavesItsKeyBehindEmpty)
{
    // SetUp has emptied the root, so no style has this number. The error names Font Size, as a
    // missing font name is no error but gives an empty face.
    EXPECT_EQ(RegistryErrorOf([] { TakeStyleSnapshot(-1); }), "Failed to get data for 'Font Size'");
    // Trying to read creates the key, although the read fails. The test holds on to this side
    // effect: the key is there afterwards, without any values.
    EXPECT_TRUE(RegHasKey(HKCU, StyleKey(-1)));
    EXPECT_TRUE(detail::ValueNames(HKCU, StyleKey(-1)).empty());
}

TEST_F(ConversionRunTest, MissingFontNameGivesAnEmptyFace)
{
    // Every other value is stored as 0, so the missing font name is the one thing that sets this
    // style apart from a complete one.
    for (const auto& value : ValuesTheSnapshotReads())
        if (value.name != "Font Name")
            RegPutInteger(HKCU, KeyOf(2, value), value.name, 0);
    EXPECT_EQ(TakeStyleSnapshot(2).settings.FontName, "");
}

// --- pages ------------------------------------------------------------------

TEST_F(ConversionRunTest, PlainAndColouredPagesMatchTheGoldenPages)
{
    // Both cases convert the same source to the same page, the second replacing the first, so each
    // page has to be read before the next case runs.
    const std::string source = Unit1();
    const std::string page = dir_.file("unit1.htm");
    const struct {
        const char* golden;
        std::optional<StyleSnapshot> style;
    } cases[] = {
        {"unit1.plain.htm", std::nullopt},
        {"unit1.default.htm", BuiltInStyle()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const auto outcomes = ConvertFiles({source}, Settings(c.style));
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].sourcePath, source);
        EXPECT_EQ(outcomes[0].pagePath, page);
        EXPECT_EQ(outcomes[0].failure, "");
        // A page names its source's path, which lies in a temporary folder, so the golden page has
        // to be fitted to this path before comparing.
        EXPECT_EQ(ReadFileBytes(page), GoldenPageFor(c.golden, source));
    }
}

TEST_F(ConversionRunTest, TerminalRunColoursWithItsOwnMarkupUnderItsOwnExtension)
{
    const std::string source = Unit1();
    const std::string text = ReadFileBytes(source);
    const StyleSnapshot style = BuiltInStyle();
    const struct {
        OutputFormat format;
        bool background;
        MarkupTable markup;
    } cases[] = {
        {OutputFormat::Ansi, false, TerminalMarkup(style.looks, AnsiFormat::ColorParameters)},
        {OutputFormat::Ansi256, false, TerminalMarkup(style.looks, Ansi256Format::ColorParameters)},
        {OutputFormat::Ansi, true, AnsiFormat::PaintedMarkupOf(style.looks)},
        {OutputFormat::Ansi256, true, Ansi256Format::PaintedMarkupOf(style.looks)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.background ? "painted" : "unpainted");
        RunSettings settings = Settings(style);
        settings.extras.format = c.format;
        settings.extras.background = c.background;
        // A style sheet is HTML's: the terminal formats leave it out.
        settings.extras.css = true;
        const auto outcome = ConvertFile(source, settings);
        ASSERT_EQ(outcome.failure, "");
        EXPECT_EQ(outcome.pagePath, dir_.file("unit1.ans"));
        HighlighterState state;
        const Colouring colouring{c.markup, state};
        const std::string expected = BuildPage({.sourcePath = source,
                                                .sourceText = text,
                                                .settings = style.settings,
                                                .stamp = GoldenStamp,
                                                .colouring = &colouring,
                                                .extras = &settings.extras})
                                         .str();
        EXPECT_TRUE(expected.starts_with("\x1b[")) << expected;
        EXPECT_EQ(ReadFileBytes(dir_.file("unit1.ans")), expected);
    }
}

// The run hands the syntax to the scanner and to the heads that describe
// the Directive element.
TEST_F(ConversionRunTest, ModernRunMarksDirectivesAndDescribesThemInTheHead)
{
    const std::string source = Source("modern.pas", "{$H+} x := $FF;\r\n");
    const struct {
        OutputFormat format;
        bool css;
        const char* page;
        std::vector<std::string> parts;
    } cases[] = {
        {OutputFormat::Html,
         true,
         "modern.htm",
         {"l-d{color:#808080;font-style:italic}\r\n", "<l-d>{$H+}</l-d> x", "<l-n>$FF</l-n>"}},
        {OutputFormat::Rtf,
         false,
         "modern.rtf",
         {"\\red0\\green128\\blue0;\\red128\\green128\\blue128;}", "{\\i\\cf9 \\{$H+\\}}"}},
    };
    for (const auto& c : cases) {
        RunSettings settings = Settings(BuiltInStyle());
        settings.extras.syntax = Syntax::Modern;
        settings.extras.format = c.format;
        settings.extras.css = c.css;
        ASSERT_EQ(ConvertFile(source, settings).failure, "");
        const std::string page = ReadFileBytes(dir_.file(c.page));
        for (const std::string& part : c.parts)
            EXPECT_NE(page.find(part), std::string::npos) << part << " in " << page;
    }
}

TEST_F(ConversionRunTest, SourcesEitherSideOfTheWriterThreadsThresholdGiveTheBuiltPage)
{
    // A source's size decides whether a writer thread is used, and the page must not depend on it.
    // Each page is compared with the one BuildPage makes in memory from the same text.
    const StyleSnapshot style = BuiltInStyle();
    std::string pascal;
    // Growing the text to at least one byte past the threshold makes sure that substr below can
    // deliver the largest size in full.
    while (pascal.size() < SmallestSourceForWriterThread + 1)
        pascal += "begin x := y + 1; { c < d } 'e&f' (* g\r\n h *) asm mov end; // i\r\n";
    for (const std::size_t size : {SmallestSourceForWriterThread - 1, SmallestSourceForWriterThread,
                                   SmallestSourceForWriterThread + 1}) {
        SCOPED_TRACE(size);
        // The cut may fall inside a comment, a string or a line end. That does no harm, since the
        // expected page is built from the same cut text.
        const std::string text = pascal.substr(0, size);
        const std::string source = Source("big.pas", text);
        // BuildPage changes this state as it goes, so each size needs a new one; otherwise a
        // comment left open by one text would colour the next.
        HighlighterState state;
        const Colouring colouring{style.markup, state};
        const std::string expected = BuildPage({.sourcePath = source,
                                                .sourceText = text,
                                                .settings = style.settings,
                                                .stamp = GoldenStamp,
                                                .colouring = &colouring})
                                         .str();
        ASSERT_EQ(ConvertFile(source, Settings(style)).failure, "");
        const std::string page = PageOf(source);
        EXPECT_EQ(page.size(), expected.size());
        // Compared as a bool, so a failure does not print two whole pages; the sizes above give a
        // first hint of where they part.
        EXPECT_TRUE(page == expected);
    }
}

TEST_F(ConversionRunTest, FailedFilesAreReportedAndTheRestConverted)
{
    const std::string first = Source("a.pas", "a");
    // A folder where the page should go: the page cannot take its place.
    const std::string blocked = Source("blocked.pas", "b");
    fs::create_directory(dir_.file("blocked.htm"));
    const std::string missing = dir_.file("missing.pas");
    const std::string last = Source("z.pas", "z");

    // Outcomes come back one for each source and in the order given, failures included, which lets
    // the checks go by index.
    const auto outcomes = ConvertFiles({first, blocked, missing, last}, Settings());
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_EQ(outcomes[0].pagePath, dir_.file("a.htm"));
    EXPECT_TRUE(outcomes[0].written());
    EXPECT_EQ(outcomes[1].sourcePath, blocked);
    // Searching backwards from position 0 can match at the start only, so this checks a prefix.
    // The reason after the colon comes from the system and is left open.
    EXPECT_EQ(outcomes[1].failure.rfind("Cannot create file " + dir_.file("blocked.htm") + ": ", 0),
              0u)
        << outcomes[1].failure;
    EXPECT_EQ(outcomes[1].pagePath, "");
    EXPECT_EQ(outcomes[2].sourcePath, missing);
    EXPECT_EQ(outcomes[2].failure, "Cannot open file " + missing + ": " + std::strerror(ENOENT));
    EXPECT_TRUE(outcomes[3].written());
    EXPECT_TRUE(fs::exists(dir_.file("a.htm")));
    // The folder must still be there and hold nothing: the failed page neither replaced it nor
    // left a file inside it.
    EXPECT_TRUE(fs::is_empty(dir_.file("blocked.htm")));
    EXPECT_FALSE(fs::exists(dir_.file("missing.htm")));
    EXPECT_TRUE(fs::exists(dir_.file("z.htm")));
}

TEST(FailureLine, NamesTheSourcePathOnce)
{
    // The source path goes in front only where the message does not name it yet. The third message
    // names the page a.htm and not a.pas, so it gets the prefix; the first two already contain
    // a.pas.
    const struct {
        FileOutcome outcome;
        const char* line;
    } cases[] = {
        {{"/s/a.pas", "", "Cannot open file /s/a.pas: No such file or directory"},
         "Cannot open file /s/a.pas: No such file or directory"},
        {{"/s/a.pas", "", "Cannot open file /s/a.pas: not a regular file"},
         "Cannot open file /s/a.pas: not a regular file"},
        {{"/s/a.pas", "", "Cannot create file /s/a.htm: Permission denied"},
         "/s/a.pas: Cannot create file /s/a.htm: Permission denied"},
        {{"/s/a.htm", "", PageReplacesSourceMessage},
         "/s/a.htm: The page would replace its own source file"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FailureLine(c.outcome), c.line);
}

TEST_F(ConversionRunTest, SourceThatIsItsOwnPageIsRefusedAndLeftAlone)
{
    const std::string page = "<HTML>x</HTML>\r\n";
    // The page of x.htm would be x.htm itself, the plainest way for a source to be its own page.
    const std::string htm = Source("x.htm", page);
    const std::string linked = Source("linked.pas", "unit linked;");
    // Two names for one file: the paths differ, yet writing the page would still hit the source,
    // so comparing paths is not enough to notice it.
    fs::create_hard_link(linked, dir_.file("linked.htm"));
    // The page of the first file is the source of the second.
    const std::string pas = Source("b.pas", "unit b;");
    // This file does not exist when the run begins. The third source creates it, and only then is
    // it taken as the fourth, whose page would be itself.
    const std::string written = dir_.file("b.htm");

    const auto outcomes = ConvertFiles({htm, linked, pas, written}, Settings());
    ASSERT_EQ(outcomes.size(), 4u);
    for (int n : {0, 1, 3}) {
        EXPECT_EQ(outcomes[n].failure, "The page would replace its own source file") << n;
        EXPECT_EQ(outcomes[n].pagePath, "") << n;
    }
    EXPECT_TRUE(outcomes[2].written());
    EXPECT_EQ(ReadFileBytes(htm), page);
    EXPECT_EQ(ReadFileBytes(linked), "unit linked;");
    // The source line standing on a line of its own shows that this is still the page made from
    // b.pas.
    EXPECT_NE(ReadFileBytes(written).find("\r\nunit b;\r\n"), std::string::npos);
}

TEST_F(ConversionRunTest, SourcesSharingAPageLeaveTheLaterOnesPage)
{
    // Both names lead to a.htm. Sources are converted in the order given, so the second page
    // replaces the first without either being reported as failed.
    const std::string pas = Source("a.pas", "first");
    const std::string dpr = Source("a.dpr", "second");
    ConvertFiles({pas, dpr}, Settings());
    const std::string page = ReadFileBytes(dir_.file("a.htm"));
    EXPECT_NE(page.find("<TITLE>" + dpr + "</TITLE>"), std::string::npos);
    EXPECT_NE(page.find("\r\nsecond\r\n"), std::string::npos);
}

TEST_F(ConversionRunTest, EveryPageIsStampedWhenItIsBuilt)
{
    const std::string a = Source("a.pas", "");
    const std::string b = Source("b.pas", "");
    // Counts the calls for a stamp. The missing file between the two sources must not use one up,
    // so b gets stamp 2 and not 3.
    int asked = 0;
    RunSettings settings = Settings();
    settings.stamp = [&] { return "stamp " + std::to_string(++asked); };
    ConvertFiles({a, dir_.file("missing.pas"), b}, settings);
    EXPECT_EQ(asked, 2);
    EXPECT_NE(PageOf(a).find("Vestrand - stamp 1\">"), std::string::npos);
    EXPECT_NE(PageOf(b).find("Vestrand - stamp 2\">"), std::string::npos);
}

TEST_F(ConversionRunTest, EachRunClearsTheFoldersItWritesPagesToOfWhatEndedProcessesLeft)
{
    // Temporary names carry a process number, and a run removes only files whose process has
    // ended. Both objects live until the test ends, so the running process is still there during
    // each run.
    const EndedProcess killed;
    const IdleProcess running;
    // Pages go to folders a and b only.
    for (const char* folder : {"a", "b", "c"})
        fs::create_directory(dir_.path() / folder);
    // The last number keeps names apart when folder and process are the same; each file below has
    // its own.
    const auto temporary = [&](const char* folder, std::uint32_t process, std::uint64_t random) {
        return (dir_.path() / folder / MarkedTemporaryName(process, random)).string();
    };
    const std::vector<std::string> cleared{temporary("a", killed.id(), 1),
                                           temporary("b", killed.id(), 2)};
    // Each of these is kept for one reason: folder c gets no page in this run, and the process of
    // the other file is still running.
    const std::vector<std::string> kept{temporary("c", killed.id(), 3),
                                        temporary("a", running.id(), 4)};
    for (const auto& file : cleared)
        WriteFileBytes(file, "a complete page\r\n");
    for (const auto& file : kept)
        WriteFileBytes(file, "a complete page\r\n");
    const std::vector<std::string> sources{Source("a/one.pas", ""), Source("a/two.pas", ""),
                                           Source("b/one.pas", "")};
    // Left in a once the run has written there: a folder is cleared once a run.
    const std::string leftDuringRun = temporary("a", killed.id(), 5);
    RunSettings settings = Settings();
    // The stamp is asked for while a page is being built, which gives the test a way to write a
    // file in the middle of a run.
    settings.stamp = [&] {
        WriteFileBytes(leftDuringRun, "a complete page\r\n");
        return std::string(GoldenStamp);
    };

    for (const auto& outcome : ConvertFiles(sources, settings))
        EXPECT_TRUE(outcome.written()) << outcome.failure;
    for (const auto& file : cleared)
        EXPECT_FALSE(fs::exists(file)) << file;
    for (const auto& file : kept)
        EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_TRUE(fs::exists(leftDuringRun));

    // A new run clears folder a again, so the file left during the last one goes now. The kept
    // files stay, as their reasons still hold.
    ConvertFiles({sources[0]}, Settings());
    EXPECT_FALSE(fs::exists(leftDuringRun));
    for (const auto& file : kept)
        EXPECT_TRUE(fs::exists(file)) << file;
}

TEST_F(ConversionRunTest, EachPageDependsOnItsOwnSourceOnly)
{
    // The text holds a closer for each open state: } and *) for comments, end for asm. If state
    // were carried over, what stands before the closer would be coloured differently.
    const std::string second = "x } y *) end; z\r\nbegin 1\r\n";
    const struct {
        const char* label;
        const char* firstSource;
    } cases[] = {
        {"open brace comment", "a { open\r\n"},
        {"open paren comment", "a (* open\r\n"},
        {"open asm block", "asm\r\n  mov ax, 1\r\n"},
    };
    const StyleSnapshot style = BuiltInStyle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string first = Source("first.pas", c.firstSource);
        const std::string next = Source("next.pas", second);
        // Converted alone first, as the measure for the page made after the source that leaves
        // something open.
        ConvertFiles({next}, Settings(style));
        const std::string alone = PageOf(next);

        ConvertFiles({first, next}, Settings(style));
        EXPECT_EQ(PageOf(next), alone);

        // The case is worth checking only if carried-over state would show.
        HighlighterState carried;
        // Both calls of BuildPage below work on the same state, which is just what a run must not
        // do between files.
        Colouring colouring{style.markup, carried};
        // The page itself is dropped; the call is made for the open comment or asm block it leaves
        // in carried.
        BuildPage({.sourcePath = first,
                   .sourceText = c.firstSource,
                   .settings = style.settings,
                   .stamp = GoldenStamp,
                   .separators = NativePathSeparators,
                   .colouring = &colouring});
        EXPECT_NE(BuildPage({.sourcePath = next,
                             .sourceText = second,
                             .settings = style.settings,
                             .stamp = GoldenStamp,
                             .separators = NativePathSeparators,
                             .colouring = &colouring})
                      .str(),
                  alone);
    }
}

#ifndef _WIN32
// Sets an environment variable for its lifetime.
class EnvOverride {
public:
    EnvOverride(const char* name, const std::string& value)
        : name_(name)
    {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be good after the variable changes.
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvOverride()
    {
        // A variable that was not set is removed again rather than set to empty text, since
        // programs can tell the two apart.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly while the original is still meant
    // to hold its value.
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};
#endif

#ifndef _WIN32
// The hive can be made unreachable only where it is a file.
TEST_F(ConversionRunTest, PlainRunNeverReachesTheRegistry)
{
    const std::string source = Unit1();
    // A plain file stands where the hive's folder would have to be, so the hive can be neither
    // opened nor created below it.
    WriteFileBytes(dir_.file("not-a-folder"), "");
    const std::string hive = dir_.file("not-a-folder") + "/hive.sqlite";
    // Being local to the test body, this is undone before TearDown, which needs the usual registry
    // to remove the styles.
    EnvOverride unreachable("LANTERNA_REGISTRY", hive);
    // Makes sure that the registry really fails now; otherwise a successful conversion would say
    // nothing about whether it was used.
    ASSERT_THROW(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), ESettingsStoreUnusable);

    const auto outcomes = ConvertFiles({source}, Settings());
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].failure, "");
    EXPECT_EQ(PageOf(source), GoldenPageFor("unit1.plain.htm", source));
}
#endif

} // namespace
} // namespace lanterna::test
