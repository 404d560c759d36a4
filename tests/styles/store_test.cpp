// The style store on a hive of the test process's own: what the first run
// writes, and what it leaves alone.
#include "styles/store.h"
#include "support/registry_seam.h"
#include "support/registry_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace lanterna::test {
namespace {

using detail::GetRawValue;
using detail::PutRawValue;
using detail::RawValue;
using detail::SubKeyNames;
using detail::ValueNames;
using detail::ValueType;

// Builds the bytes a stored integer must have, independently of the store's own writer, so that a
// wrong width or byte order there shows up as a difference.
RawValue Dword(std::int32_t value)
{
    std::string bytes(4, '\0');
    // Unsigned before the shifts, so a negative number gives its two's complement bytes: -2
    // becomes 0xFFFFFFFE.
    const auto u = static_cast<std::uint32_t>(value);
    // Lowest byte first: 3 is stored as 03 00 00 00, and -2 as FE FF FF FF.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return {ValueType::Dword, bytes};
}

// The terminating zero is part of the stored bytes, so Sz("3") is two bytes long; a text stored
// without it would not compare equal.
RawValue Sz(const std::string& text)
{
    return {ValueType::String, text + '\0'};
}

// Takes its argument by value, so the caller's list keeps its order. The tests sort before
// comparing because the order in which subkeys are listed is not what they check.
std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// Every value of a key, as stored.
std::map<std::string, RawValue> ValuesOf(const std::string& key)
{
    // A map compares by name and content, whatever order the values are listed in. The dereference
    // below relies on each name having just been listed, so its value is there.
    std::map<std::string, RawValue> values;
    for (const auto& name : ValueNames(HKCU, key))
        values.emplace(name, *GetRawValue(HKCU, key, name));
    return values;
}

// Each test starts on a store that was never used, and leaves none behind.
class StyleStoreTest : public testing::Test {
protected:
    void SetUp() override { RegRemoveKey(HKCU, StyleKeyRoot); }
    void TearDown() override { RegRemoveKey(HKCU, StyleKeyRoot); }

    static std::string Style(std::int32_t n) { return StyleKey(n); }
    static std::string Element(std::int32_t n, const char* name)
    {
        return StyleKey(n) + "\\" + name;
    }

    // An existing key with nothing in it: a text read creates its key.
    static void MakeEmptyKey(const std::string& key) { RegGetString(HKCU, key, "x"); }

    // Existence is asked first, so a missing key cannot pass for an empty one. Tests use this to
    // show that a key made empty beforehand was not filled in.
    static bool IsEmptyKey(const std::string& key)
    {
        return RegHasKey(HKCU, key) && ValueNames(HKCU, key).empty()
               && SubKeyNames(HKCU, key).empty();
    }

    // The built-in style, value by value, as it must be stored.
    static void ExpectBuiltInStyle(std::int32_t n)
    {
        using Values = std::map<std::string, RawValue>;
        // Whole maps are compared, here and for the elements, so a value too many fails just as a
        // missing or wrong one does.
        EXPECT_EQ(ValuesOf(Style(n)), (Values{{"Name", Sz("Default")},
                                              {"Font Name", Sz("Tahoma")},
                                              {"Font Size", Dword(3)}}));
        // Colours are given as stored, blue in the high byte and red in the low one: 0x0000FF for
        // Number is pure red, 0xFF0000 for Symbol pure blue. The flags are integers of 0 or 1.
        const auto element = [](std::int32_t color, int bold, int italic, int underline) {
            return Values{{"Color", Dword(color)},
                          {"Bold", Dword(bold)},
                          {"Italic", Dword(italic)},
                          {"Underline", Dword(underline)}};
        };
        // Identifier is the one element with a colour and no flags at all; three flags stored as 0
        // would fail the comparison.
        const std::map<std::string, Values> elements{
            {"Background", element(0xFFFFFF, 0, 0, 0)}, {"Comment", element(0x808080, 0, 1, 0)},
            {"Reserved", element(0x800000, 1, 0, 0)},   {"Identifier", Values{{"Color", Dword(0)}}},
            {"Symbol", element(0xFF0000, 0, 0, 0)},     {"String", element(0x800080, 0, 0, 0)},
            {"Number", element(0x0000FF, 0, 0, 0)},     {"Assembler", element(0x008000, 0, 0, 0)},
            {"Directive", element(0x808080, 0, 1, 0)},
        };
        std::vector<std::string> names;
        for (const auto& [name, values] : elements) {
            names.push_back(name);
            EXPECT_EQ(ValuesOf(Element(n, name.c_str())), values) << name;
            EXPECT_TRUE(SubKeyNames(HKCU, Element(n, name.c_str())).empty()) << name;
        }
        // The names were gathered from a map and so are already in order; only the stored ones
        // need sorting. This catches an element key that should not be there, which the loop above
        // would not visit.
        EXPECT_EQ(Sorted(SubKeyNames(HKCU, Style(n))), names);
    }
};

TEST(StyleKey, NumbersTheStyleInDecimalWithItsSign)
{
    // INT32_MIN is the edge case: its positive counterpart does not fit in 32 bits, so a key built
    // by negating the number and putting "-" before it would go wrong.
    const struct {
        std::int32_t n;
        const char* key;
    } cases[] = {
        {0, "Software\\Vestrand\\Lanterna\\Style_0"},
        {12, "Software\\Vestrand\\Lanterna\\Style_12"},
        {-1, "Software\\Vestrand\\Lanterna\\Style_-1"},
        {INT32_MIN, "Software\\Vestrand\\Lanterna\\Style_-2147483648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StyleKey(c.n), c.key);
}

TEST_F(StyleStoreTest, FirstRunStoresOneStyleWithTheBuiltInValues)
{
    // The returned count and the stored "Styles" must agree, and the root may hold no other value:
    // the map below has one entry.
    EXPECT_EQ(EnsureStyleStore(), 1);
    // "LastStyle" belongs to the window's choice of style, not to the store.
    EXPECT_EQ(ValuesOf(StyleKeyRoot), (std::map<std::string, RawValue>{{"Styles", Dword(1)}}));
    EXPECT_EQ(SubKeyNames(HKCU, StyleKeyRoot), std::vector<std::string>{"Style_0"});
    ExpectBuiltInStyle(0);
}

// The order of the first run's writes decides which value a write that fails
// half-way is reported for.
TEST_F(StyleStoreTest, DefaultStyleWritesItsValuesInTheStoredOrder)
{
    // Three values of the style itself, then four for each of eight elements and one for
    // Identifier: 36 writes in all, each expected as a pair of key and value name.
    std::vector<std::pair<std::string, std::string>> expected{
        {Style(3), "Name"}, {Style(3), "Font Name"}, {Style(3), "Font Size"}};
    for (const char* element : {"Background", "Comment", "Reserved", "Identifier", "Symbol",
                                "String", "Number", "Assembler", "Directive"}) {
        expected.emplace_back(Element(3, element), "Color");
        if (std::string(element) != "Identifier")
            for (const char* flag : {"Bold", "Italic", "Underline"})
                expected.emplace_back(Element(3, element), flag);
    }
    std::vector<std::pair<std::string, std::string>> writes;
    // The probe is told of each write by key and name. It holds a reference to `writes`, so the
    // one before it is put back as soon as the call under test is over.
    const auto previous = detail::SetWriteProbe(
        [&](const std::string& key, const std::string& name) { writes.emplace_back(key, name); });
    defaultstyle(3);
    detail::SetWriteProbe(previous);
    EXPECT_EQ(writes, expected);
}

#ifndef _WIN32
// The first run is one transaction: a write failing at any value leaves a
// store that is still new (no count, no half-written style 0), and the next
// run stores the whole built-in style. The registry on Windows has no such
// transaction: there the values written before a failure stay, as they
// always did.
TEST_F(StyleStoreTest, FirstRunFailingAtAnyWriteLeavesTheStoreNew)
{
    // Each pass fails one write later than the last, and the loop ends at the first pass that
    // completes. A first run of N writes thus takes N failing passes and one more, with no need to
    // know N here.
    for (int failing = 1;; ++failing) {
        SCOPED_TRACE("write " + std::to_string(failing) + " fails");
        RegRemoveKey(HKCU, StyleKeyRoot);
        int writes = 0;
        // Throwing from the probe stands in for a write that fails. Writes before the chosen one
        // go through, so the store has something to take back.
        const auto previous =
            detail::SetWriteProbe([&](const std::string&, const std::string& name) {
                if (++writes == failing)
                    throw ERegistryException("Failed to set data for '" + name + "'");
            });
        bool failed = false;
        try {
            EnsureStyleStore();
        } catch (const ERegistryException&) {
            failed = true;
        }
        // Put back before the checks, because the probe refers to locals of this pass and the
        // repeated first run below writes again.
        detail::SetWriteProbe(previous);
        if (!failed) {
            // Completing at pass N means N - 1 writes were seen. More than 2 therefore asks for at
            // least two writes; otherwise the loop could end at once and prove nothing.
            ASSERT_GT(failing, 2) << "the first run wrote nothing";
            break;
        }
        EXPECT_FALSE(RegHasKey(HKCU, Style(0)));
        EXPECT_TRUE(ValuesOf(StyleKeyRoot).empty());
        // The failed run must not block the next one. Had an empty style 0 been left behind,
        // defaultstyle would pass it over and the built-in values would never be stored.
        EXPECT_EQ(EnsureStyleStore(), 1);
        ExpectBuiltInStyle(0);
    }
}
#endif

// It is the existence of the key that counts, not its content: an empty key and one with only a
// name are both left exactly as they are.
TEST_F(StyleStoreTest, DefaultStyleWritesAnyMissingNumberAndNeverTouchesAnExistingKey)
{
    defaultstyle(-1);
    ExpectBuiltInStyle(-1);

    MakeEmptyKey(Style(0));
    defaultstyle(0);
    EXPECT_TRUE(IsEmptyKey(Style(0)));

    RegPutString(HKCU, Style(1), "Name", "Half");
    defaultstyle(1);
    EXPECT_EQ(ValuesOf(Style(1)), (std::map<std::string, RawValue>{{"Name", Sz("Half")}}));
    EXPECT_TRUE(SubKeyNames(HKCU, Style(1)).empty());
}

// The text "3" is not converted to a number but treated like no count at all. The count becomes 1
// in every case, even where style 0 exists as an empty key and therefore gets no values.
TEST_F(StyleStoreTest, CountThatIsMissingUnreadableOrZeroBecomesOne)
{
    enum class Style0 { Missing, EmptyKey };
    const struct {
        const char* label;
        std::optional<RawValue> styles;
        Style0 style0;
    } cases[] = {
        {"missing", std::nullopt, Style0::Missing},
        {"text", Sz("3"), Style0::Missing},
        {"zero", Dword(0), Style0::Missing},
        {"zero with an empty style 0", Dword(0), Style0::EmptyKey},
        {"missing with an empty style 0", std::nullopt, Style0::EmptyKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RegRemoveKey(HKCU, StyleKeyRoot);
        if (c.styles)
            PutRawValue(HKCU, StyleKeyRoot, "Styles", *c.styles);
        if (c.style0 == Style0::EmptyKey)
            MakeEmptyKey(Style(0));

        EXPECT_EQ(EnsureStyleStore(), 1);
        EXPECT_EQ(GetRawValue(HKCU, StyleKeyRoot, "Styles"), Dword(1));
        if (c.style0 == Style0::EmptyKey)
            EXPECT_TRUE(IsEmptyKey(Style(0)));
        else
            ExpectBuiltInStyle(0);
    }
}

// Neither count has a style key behind it. Any integer but zero is returned as it stands and keeps
// the first run from writing: style 0 is not created even though it is missing.
TEST_F(StyleStoreTest, StoredCountIsTrustedEvenWhenNegative)
{
    for (const std::int32_t count : {3, -2}) {
        SCOPED_TRACE(count);
        RegRemoveKey(HKCU, StyleKeyRoot);
        RegPutInteger(HKCU, StyleKeyRoot, "Styles", count);
        EXPECT_EQ(EnsureStyleStore(), count);
        EXPECT_EQ(GetRawValue(HKCU, StyleKeyRoot, "Styles"), Dword(count));
        EXPECT_FALSE(RegHasKey(HKCU, Style(0)));
    }
}

// What a run asks before it reads a store set up before, without making a
// key the first run would make.
TEST_F(StyleStoreTest, SetUpCountIsTheStoredOneUnlessTheFirstRunHasWorkToDo)
{
    // No expected count means that the first run still has work to do. It is the same line
    // EnsureStyleStore draws: missing, text and zero on one side, any other integer on the other.
    const struct {
        const char* label;
        std::optional<std::pair<const char*, RawValue>> value;
        std::optional<std::int32_t> count;
    } cases[] = {
        {"no key", std::nullopt, std::nullopt},
        {"no count", std::pair("LastStyle", Dword(1)), std::nullopt},
        {"text", std::pair("Styles", Sz("3")), std::nullopt},
        {"zero", std::pair("Styles", Dword(0)), std::nullopt},
        {"three", std::pair("Styles", Dword(3)), 3},
        {"negative", std::pair("Styles", Dword(-2)), -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RegRemoveKey(HKCU, StyleKeyRoot);
        if (c.value)
            PutRawValue(HKCU, StyleKeyRoot, c.value->first, c.value->second);
        {
            // The question is asked inside a read batch, and the batch is over before the checks
            // below look at the store.
            RegistryBatch batch(HKCU, BatchMode::Read);
            EXPECT_EQ(ReadSetUpStyleCount(), c.count);
            batch.Commit();
        }
        // The key exists afterwards only if the test made it. A text read would have created it,
        // as MakeEmptyKey shows.
        EXPECT_EQ(RegHasKey(HKCU, StyleKeyRoot), c.value.has_value());
        if (c.value) {
            EXPECT_EQ(ValuesOf(StyleKeyRoot),
                      (std::map<std::string, RawValue>{{c.value->first, c.value->second}}));
        }
        EXPECT_FALSE(RegHasKey(HKCU, Style(0)));
    }
}

// With the count reset to 1 only style 0 is counted, so style 1 lies outside the count; its values
// must survive all the same.
TEST_F(StyleStoreTest, ZeroCountLeavesHigherStylesStored)
{
    RegPutInteger(HKCU, StyleKeyRoot, "Styles", 0);
    RegPutString(HKCU, Style(1), "Name", "Mine");
    EXPECT_EQ(EnsureStyleStore(), 1);
    EXPECT_EQ(RegGetString(HKCU, Style(1), "Name"), "Mine");
}

TEST_F(StyleStoreTest, NamesOfMissingStylesReadEmptyAndLeaveTheirKeys)
{
    RegPutString(HKCU, Style(0), "Name", "Default");
    RegPutString(HKCU, Style(2), "Name", "Mine");
    // A name's place in the list is its style's number, so the gap at 1 has to stay as an empty
    // text; leaving it out would turn style 2 into style 1.
    EXPECT_EQ(ReadStyleNames(3), (std::vector<std::string>{"Default", "", "Mine"}));
    EXPECT_TRUE(IsEmptyKey(Style(1)));
}

TEST_F(StyleStoreTest, NoNamesAreReadForACountBelowOne)
{
    // Reading even one name would create that style's key, and with it the root, so a missing root
    // shows that nothing was read.
    for (const std::int32_t count : {0, -1}) {
        EXPECT_TRUE(ReadStyleNames(count).empty());
        EXPECT_FALSE(RegHasKey(HKCU, StyleKeyRoot));
    }
}

TEST_F(StyleStoreTest, NameThatIsNoTextFails)
{
    // A missing name reads as empty, but one of the wrong type is an error that names the value.
    RegPutInteger(HKCU, Style(0), "Name", 7);
    EXPECT_EQ(RegistryErrorOf([] { ReadStyleNames(1); }), "Invalid data type for 'Name'");
}

TEST_F(StyleStoreTest, LastStyleIsReadWhenItIsAnIntegerAndNeverWritten)
{
    // -1 comes back as a stored number, distinct from no value. Text is ignored here and raises
    // nothing, unlike a style name of the wrong type.
    const struct {
        const char* label;
        std::optional<RawValue> stored;
        std::optional<std::int32_t> read;
    } cases[] = {
        {"missing", std::nullopt, std::nullopt},
        {"two", Dword(2), 2},
        {"minus one", Dword(-1), -1},
        {"text", Sz("2"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RegRemoveKey(HKCU, StyleKeyRoot);
        if (c.stored)
            PutRawValue(HKCU, StyleKeyRoot, "LastStyle", *c.stored);
        EXPECT_EQ(ReadLastStyle(), c.read);
        // For the missing case both sides are empty, so this also shows that no default was stored
        // by reading.
        EXPECT_EQ(GetRawValue(HKCU, StyleKeyRoot, "LastStyle"), c.stored);
    }
}

TEST_F(StyleStoreTest, SyntaxIsReadAsItsNameAndClassicForAnythingElse)
{
    // The name must match exactly: "Modern" with a capital is not "modern". Unknown text and wrong
    // types fall back to Classic without an error, and the stored value is left uncorrected.
    const struct {
        const char* label;
        std::optional<RawValue> stored;
        Syntax read;
    } cases[] = {
        {"missing", std::nullopt, Syntax::Classic},  {"modern", Sz("modern"), Syntax::Modern},
        {"classic", Sz("classic"), Syntax::Classic}, {"other case", Sz("Modern"), Syntax::Classic},
        {"a number", Dword(1), Syntax::Classic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RegRemoveKey(HKCU, StyleKeyRoot);
        if (c.stored)
            PutRawValue(HKCU, StyleKeyRoot, "Syntax", *c.stored);
        EXPECT_EQ(ReadSyntax(), c.read);
        EXPECT_EQ(GetRawValue(HKCU, StyleKeyRoot, "Syntax"), c.stored);
    }
}

TEST_F(StyleStoreTest, SyntaxIsWrittenAsItsName)
{
    // Modern goes first so that writing Classic has something to replace: the default is stored by
    // name, not by removing the value.
    WriteSyntax(Syntax::Modern);
    EXPECT_EQ(GetRawValue(HKCU, StyleKeyRoot, "Syntax"), Sz("modern"));
    WriteSyntax(Syntax::Classic);
    EXPECT_EQ(GetRawValue(HKCU, StyleKeyRoot, "Syntax"), Sz("classic"));
}

} // namespace
} // namespace lanterna::test
