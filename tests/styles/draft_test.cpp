// The style editor's working copy on a hive of the test process's own: the
// order values are read and written in, what a failed read leaves behind,
// the presets, the new style's number and the typed font size.
#include "styles/draft.h"
#include "styles/store.h"
#include "styles/storedvalue.h"
#include "support/registry_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

namespace lanterna::test {
namespace {

using detail::GetRawValue;
using detail::RawValue;
using detail::ValueNames;
using detail::ValueType;

using E = StyleElement;

// The enumerators' values serve as indexes into the state's arrays, so this cast is the index:
// Comment is 1, Reserved is 2.
int At(E element)
{
    return static_cast<int>(element);
}

// Comparisons of value names go through this because the order in which the registry lists names
// is not part of the layout. It sorts its own copy, since the argument is taken by value.
std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// Each test starts on a store that was never used and leaves none behind.
class StyleDraftStoreTest : public testing::Test {
protected:
    void SetUp() override { RegRemoveKey(HKCU, StyleKeyRoot); }
    void TearDown() override { RegRemoveKey(HKCU, StyleKeyRoot); }

    // A style where every value differs from every other one.
    static std::pair<StyleFields, EditorState> Distinct()
    {
        // Size 5 lies within the 0 to 7 that loading clamps to, so it comes back unchanged.
        StyleFields fields{"Night", "Liberation Mono", 5};
        EditorState state;
        for (int e = 0; e < StyleElementCount; ++e) {
            state.ElementColor[e] = 0x010101 * (e + 1);
            // Elements with an even index get Bold and those with an odd one Underline, so no
            // element has both. Italic falls on indexes 0, 3 and 6. Number, index 6, is therefore
            // bold and italic, and String, index 5, is only underlined.
            state.ElementFlags[e].set(FontFlag::Bold, e % 2 == 0);
            state.ElementFlags[e].set(FontFlag::Italic, e % 3 == 0);
            state.ElementFlags[e].set(FontFlag::Underline, e % 2 == 1);
        }
        return {fields, state};
    }

    // The state a load starts from, so untouched entries can be told apart.
    static EditorState Sentinels()
    {
        EditorState state;
        state.ElementColor.fill(0x0BADBAD);
        // No element of Distinct() has Bold and Underline together, so an element still holding
        // this pair was not fully read from such a style.
        state.ElementFlags.fill({FontFlag::Bold, FontFlag::Underline});
        return state;
    }

    // Whether `value` in the loaded style equals it in the stored one.
    static bool Loaded(const StyleValue& value, const StyleFields& fields, const EditorState& state,
                       const StyleFields& stored, const EditorState& storedState)
    {
        // The one value is copied from the stored style over a copy of the loaded one. If that
        // changes nothing, the loaded style already held it. This works for texts, sizes, colours
        // and flags alike, without a case for each kind.
        const Style loaded{fields, state};
        Style withStored = loaded;
        CopyStyleValue(value, Style{stored, storedState}, withStored);
        return withStored == loaded;
    }

    // Stores `fields` and `state` at `key`, leaving out value `skipped`.
    static void StoreAllBut(const std::string& key, std::size_t skipped, const StyleFields& fields,
                            const EditorState& state)
    {
        // The whole style is first written beside the real key by StoreStyle itself, so what is
        // copied from there has the types and bytes that StoreStyle gives it.
        const std::string complete = key + "_complete";
        StoreStyle(complete, fields, state);
        for (std::size_t i = 0; i < StyleValueOrder().size(); ++i) {
            const StyleValue& value = StyleValueOrder()[i];
            const char* name = StyleFieldName(value.field);
            // Values are copied raw to keep their type. The dereference relies on StoreStyle
            // having written each value of the order. When the skipped value is Identifier's
            // Color, its only one, nothing is written to that sub-key.
            if (i != skipped)
                detail::PutRawValue(HKCU, StyleValueKey(key, value), name,
                                    *GetRawValue(HKCU, StyleValueKey(complete, value), name));
        }
        // Only the copy with the gap may remain, so that the tests see the store as if the value
        // had been missing from the start.
        RegRemoveKey(HKCU, complete);
    }
};

// A round trip alone would pass if writing and reading shared a mistake, so the value names, a raw
// value and some numbers are checked in the registry before anything is loaded.
TEST_F(StyleDraftStoreTest, StoreWritesExactlyTheLayoutAndLoadReadsItBack)
{
    const auto [fields, state] = Distinct();
    const std::string key = StyleKey(2);
    StoreStyle(key, fields, state);

    // The complete list of names is compared, so an extra value fails here as well as a missing
    // one.
    EXPECT_EQ(Sorted(ValueNames(HKCU, key)),
              (std::vector<std::string>{"Font Name", "Font Size", "Name"}));
    for (int e = 0; e < StyleElementCount; ++e) {
        const auto element = static_cast<E>(e);
        const std::vector<std::string> expected =
            HasFontFlags(element) ? std::vector<std::string>{"Bold", "Color", "Italic", "Underline"}
                                  : std::vector<std::string>{"Color"};
        EXPECT_EQ(Sorted(ValueNames(HKCU, key + "\\" + StyleElementName(element))), expected)
            << StyleElementName(element);
    }
    // A stored string includes its terminating zero: five letters and one zero make 6 bytes. The
    // explicit length is needed, as the std::string constructor would otherwise stop at the zero
    // and drop it.
    EXPECT_EQ(*GetRawValue(HKCU, key, "Name"),
              (RawValue{ValueType::String, std::string("Night\0", 6)}));
    // Number has index 6, so its colour is 0x010101 * 7 and, the index being even, its Underline
    // is 0. String has index 5, which gives Underline 1.
    EXPECT_EQ(RegGetInteger(HKCU, key + "\\Number", "Color"), 0x070707);
    EXPECT_EQ(RegGetInteger(HKCU, key + "\\Number", "Underline"), 0);
    EXPECT_EQ(RegGetInteger(HKCU, key + "\\String", "Underline"), 1);

    StyleFields readFields;
    // Starting from the sentinels rather than an empty state shows which entries LoadStyle wrote
    // and which it left alone.
    EditorState readState = Sentinels();
    LoadStyle(key, readFields, readState);
    EXPECT_EQ(readFields.name, fields.name);
    EXPECT_EQ(readFields.fontName, fields.fontName);
    EXPECT_EQ(readFields.fontSize, fields.fontSize);
    // Each element has a colour, so the arrays can be compared whole. The flags can't, because two
    // elements have none stored.
    EXPECT_EQ(readState.ElementColor, state.ElementColor);
    for (int e = 0; e < StyleElementCount; ++e) {
        if (!HasFontFlags(static_cast<E>(e)))
            continue; // never read: the sentinels stay
        EXPECT_EQ(readState.ElementFlags[e].has(FontFlag::Bold),
                  state.ElementFlags[e].has(FontFlag::Bold))
            << e;
        EXPECT_EQ(readState.ElementFlags[e].has(FontFlag::Italic),
                  state.ElementFlags[e].has(FontFlag::Italic))
            << e;
        EXPECT_EQ(readState.ElementFlags[e].has(FontFlag::Underline),
                  state.ElementFlags[e].has(FontFlag::Underline))
            << e;
    }
    // Both lines tell the sentinels from the source style. Distinct() gives Identifier, index 3,
    // no Bold, yet Bold is still set here; it gives Background, index 0, Italic, yet Italic is
    // still clear.
    EXPECT_TRUE(readState.ElementFlags[At(E::Identifier)].has(FontFlag::Bold));
    EXPECT_FALSE(readState.ElementFlags[At(E::Background)].has(FontFlag::Italic));
}

// Each flag has a value of its own in every marked element's sub-key: set
// alone it is stored as 1 there and the others as 0, and read back it comes
// alone, whatever the state held before.
TEST_F(StyleDraftStoreTest, EachFlagIsStoredAndReadUnderItsOwnValueName)
{
    const struct {
        FontFlag flag;
        const char* name;
    } flags[] = {
        {FontFlag::Bold, "Bold"}, {FontFlag::Italic, "Italic"}, {FontFlag::Underline, "Underline"}};
    const E marked[] = {E::Comment, E::String, E::Assembler};
    const std::string key = StyleKey(3);
    for (const auto& [flag, name] : flags) {
        SCOPED_TRACE(name);
        EditorState state;
        state.ElementFlags.fill({flag});
        // The same key is written in each round, so a flag set in the round before must be
        // overwritten with 0 and not merely left out.
        StoreStyle(key, {"One", "Tahoma", 3}, state);
        for (const E element : marked) {
            const std::string subKey = key + "\\" + StyleElementName(element);
            // Reading each name directly catches two names swapped in both StoreStyle and
            // LoadStyle, which a round trip would hide. In the Italic round, Bold must be 0,
            // Italic 1 and Underline 0.
            for (const auto& [other, otherName] : flags)
                EXPECT_EQ(RegGetInteger(HKCU, subKey, otherName), other == flag ? 1 : 0)
                    << StyleElementName(element) << " " << otherName;
        }

        StyleFields readFields;
        EditorState readState;
        // With each flag set beforehand, a stored 0 has to clear its flag. From an empty state, a
        // load that only ever sets flags would pass too.
        readState.ElementFlags.fill({FontFlag::Bold, FontFlag::Italic, FontFlag::Underline});
        LoadStyle(key, readFields, readState);
        for (const E element : marked)
            EXPECT_EQ(readState.ElementFlags[At(element)], FontFlags{flag})
                << StyleElementName(element);
    }
}

// A new style starts with the elements' values of the built-in style, as
// the first run stores it.
TEST_F(StyleDraftStoreTest,
       BuiltInElementsAreTheDefaultStylesAndLeaveTheUnflaggedElementsFlagsAlone)
{
    // The expected elements are read back from what defaultstyle stores, so the editor's start
    // values and the first run's cannot drift apart unnoticed.
    defaultstyle(0);
    StyleFields storedFields;
    EditorState stored;
    LoadStyle(StyleKey(0), storedFields, stored);

    EditorState state;
    // Set flags make both outcomes visible: LoadBuiltInElements must clear those the built-in
    // style lacks and leave Background's and Identifier's set.
    state.ElementFlags.fill({FontFlag::Bold, FontFlag::Italic, FontFlag::Underline});
    LoadBuiltInElements(state);

    EXPECT_EQ(state.ElementColor, stored.ElementColor);
    for (int e = 0; e < StyleElementCount; ++e) {
        SCOPED_TRACE(StyleElementName(static_cast<E>(e)));
        const bool flagged = HasFontFlags(static_cast<E>(e));
        // For an element without stored flags the expected value is true, the one set above; for
        // the others it is the stored one. So Identifier stays bold, while Comment, which is only
        // italic in the built-in style, loses Bold.
        EXPECT_EQ(state.ElementFlags[e].has(FontFlag::Bold),
                  !flagged || stored.ElementFlags[e].has(FontFlag::Bold));
        EXPECT_EQ(state.ElementFlags[e].has(FontFlag::Italic),
                  !flagged || stored.ElementFlags[e].has(FontFlag::Italic));
        EXPECT_EQ(state.ElementFlags[e].has(FontFlag::Underline),
                  !flagged || stored.ElementFlags[e].has(FontFlag::Underline));
    }
    // Fixed values, so the test does not pass merely because both sides are wrong in the same way.
    EXPECT_EQ(state.ElementColor[At(E::Comment)], 0x808080);
    EXPECT_TRUE(state.ElementFlags[At(E::Reserved)].has(FontFlag::Bold));
    EXPECT_TRUE(state.ElementFlags[At(E::Comment)].has(FontFlag::Italic));
}

// A failed read keeps what came before it in the order and touches nothing
// after. Each case: the value's place in the order, and whether it is gone
// or stored with the wrong type.
struct FailedLoadCase {
    // An index from 0 into StyleValueOrder(): 2 is Font Size, 5 is Comment's Bold, 12 is
    // Identifier's Color. The cases begin at 2 because a missing Name or Font Name reads as empty
    // and does not fail.
    std::size_t position;
    bool wrongType;
};

// Deriving from the store fixture keeps its clean store and helpers; the parameter interface is
// what lets TEST_P run the one body per case.
class FailedLoadTest : public StyleDraftStoreTest,
                       public testing::WithParamInterface<FailedLoadCase> { };

TEST_P(FailedLoadTest, KeepsTheValuesReadBeforeTheFailedOneOnly)
{
    const auto [position, wrongType] = GetParam();
    const auto [stored, storedState] = Distinct();
    const std::string key = StyleKey(0);
    // The value is left out for both kinds of case. For the wrong type it is then put back as
    // binary data, which must be reported differently from a value that is gone.
    StoreAllBut(key, position, stored, storedState);
    const StyleValue failing = StyleValueOrder()[position];
    const std::string name = StyleFieldName(failing.field);
    if (wrongType)
        detail::PutRawValue(HKCU, StyleValueKey(key, failing), name, {ValueType::Binary, "x"});

    StyleFields fields;
    EditorState state = Sentinels();
    // The message holds the value's name without its element: position 5 reports 'Bold' and
    // position 12 'Color'.
    EXPECT_EQ(RegistryErrorOf([&] { LoadStyle(key, fields, state); }),
              (wrongType ? "Invalid data type for '" : "Failed to get data for '") + name + "'");
    const EditorState untouched = Sentinels();
    // Default fields and fresh sentinels equal what LoadStyle was given, so they stand for "not
    // touched" below.
    const StyleFields initial;
    for (std::size_t i = 0; i < StyleValueOrder().size(); ++i) {
        const StyleValue& value = StyleValueOrder()[i];
        SCOPED_TRACE(testing::Message() << "value " << i);
        // The failing value itself belongs to the untouched side. With position 5, Comment's
        // colour at 4 is loaded, while its three flags and all that follows keep what they had.
        if (i < position)
            EXPECT_TRUE(Loaded(value, fields, state, stored, storedState));
        else
            EXPECT_TRUE(Loaded(value, fields, state, initial, untouched));
    }
}

// Font Size, the first flag, the colour-only Identifier, the very last value.
INSTANTIATE_TEST_SUITE_P(Positions, FailedLoadTest,
                         testing::Values(FailedLoadCase{2, false}, FailedLoadCase{5, false},
                                         FailedLoadCase{12, false}, FailedLoadCase{28, false},
                                         FailedLoadCase{2, true}, FailedLoadCase{12, true},
                                         FailedLoadCase{28, true}));

TEST_F(StyleDraftStoreTest, MissingTextsReadAsEmptyAndSizesArriveClamped)
{
    const auto [stored, storedState] = Distinct();
    const std::string key = StyleKey(1);
    StoreAllBut(key, 0, stored, storedState); // no "Name"
    RegPutInteger(HKCU, key, "Font Size", 12);

    // The old texts show that a missing text is replaced by an empty one and does not keep what
    // the caller passed in.
    StyleFields fields{"old", "old", 1};
    EditorState state;
    LoadStyle(key, fields, state);
    EXPECT_EQ(fields.name, "");
    EXPECT_EQ(fields.fontName, "Liberation Mono");
    EXPECT_EQ(fields.fontSize, 7);

    // StoreAllBut only adds values, so without this removal the Font Name stored earlier would
    // still be there and nothing would be missing.
    RegRemoveKey(HKCU, key);
    StoreAllBut(key, 1, stored, storedState); // no "Font Name"
    RegPutInteger(HKCU, key, "Font Size", -3);
    LoadStyle(key, fields, state);
    EXPECT_EQ(fields.name, "Night");
    EXPECT_EQ(fields.fontName, "");
    EXPECT_EQ(fields.fontSize, 0);
}

TEST_F(StyleDraftStoreTest, ANewStyleTakesTheStoredCountAsItsNumber)
{
    RegPutInteger(HKCU, StyleKeyRoot, "Styles", 1);
    // Styles are numbered from 0, so a count of 1 means that number 1 is free. Claiming also
    // raises the stored count, which is why a second call gets 2 though no style was written in
    // between.
    EXPECT_EQ(ClaimNewStyleNumber(), 1);
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 2);
    EXPECT_EQ(ClaimNewStyleNumber(), 2);
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 3);
}

TEST_F(StyleDraftStoreTest, ANewStyleWithoutACountFailsAndWritesNothing)
{
    EXPECT_EQ(RegistryErrorOf([] { ClaimNewStyleNumber(); }), "Failed to get data for 'Styles'");
    // The failed claim must not leave a count behind, or the next call would find one and hand out
    // a number.
    EXPECT_EQ(ValueNames(HKCU, StyleKeyRoot), std::vector<std::string>{});
}

TEST(ClampFontSize, KeepsZeroToSevenAndTakesTheNearerBoundOtherwise)
{
    // The 64-bit limits check that clamping comes before narrowing: INT64_MAX cut to 32 bits would
    // be -1 and give 0, not 7.
    const std::vector<std::pair<std::int64_t, std::int32_t>> cases{
        {0, 0}, {3, 3}, {7, 7}, {8, 7}, {12, 7}, {-1, 0}, {INT64_MIN, 0}, {INT64_MAX, 7}};
    for (const auto& [size, clamped] : cases)
        EXPECT_EQ(ClampFontSize(size), clamped) << size;
}

TEST(FontSizeFromText, ReadsAnIntegerOrZeroAndClampsIt)
{
    // One sign and leading zeros are accepted; spaces, fractions and a second sign make the text
    // count as 0. 2147483648 is past 32 bits but still read as a number and clamped to 7, while
    // the twenty nines exceed 64 bits and give 0.
    const std::vector<std::pair<std::string, std::int32_t>> cases{{"5", 5},
                                                                  {"9", 7},
                                                                  {"", 0},
                                                                  {"-4", 0},
                                                                  {"+6", 6},
                                                                  {"007", 7},
                                                                  {"3.5", 0},
                                                                  {"3,5", 0},
                                                                  {"+", 0},
                                                                  {"-", 0},
                                                                  {"++2", 0},
                                                                  {"2-", 0},
                                                                  {"+-5", 0},
                                                                  {" 4", 0},
                                                                  {"4 ", 0},
                                                                  {"x", 0},
                                                                  {"99999999999999999999", 0},
                                                                  {"2147483648", 7}};
    for (const auto& [text, size] : cases)
        EXPECT_EQ(FontSizeFromText(text), size) << '"' << text << '"';
}

TEST(FontNameToStore, KeepsTheLoadedFaceOnlyWhileTheListShowsNone)
{
    // The first argument is the face the list shows, the second the loaded one. The loaded face is
    // used only when the first is empty, and with both empty the result is empty too.
    EXPECT_EQ(FontNameToStore("Liberation Mono", "Tahoma"), "Liberation Mono");
    EXPECT_EQ(FontNameToStore("", "Tahoma"), "Tahoma");
    EXPECT_EQ(FontNameToStore("", ""), "");
    EXPECT_EQ(FontNameToStore("DejaVu Sans", ""), "DejaVu Sans");
}

TEST(StyleEditorState, IsOneCopyForTheRun)
{
    // Comparing addresses, not contents, proves that both calls refer to one object, so what one
    // caller changes the next one sees.
    EXPECT_EQ(&StyleEditorState(), &StyleEditorState());
}

} // namespace
} // namespace lanterna::test
