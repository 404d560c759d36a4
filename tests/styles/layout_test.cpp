// The one table of a style's values: the orders it gives the editor, the
// first run and a coloured run, names and keys, the built-in style, and the
// rules a row must keep.
#include "styles/layout.h"
#include "styles/store.h"
#include "styles/storedvalue.h"

#include <gtest/gtest.h>

#include <utility>

namespace lanterna::test {
namespace {

using E = StyleElement;
using F = StyleField;

// The font flags' rows, which follow FontFlagTable.
constexpr F Bold = FlagField(FontFlag::Bold);
constexpr F Italic = FlagField(FontFlag::Italic);
constexpr F Underline = FlagField(FontFlag::Underline);

// The colour comes first and the flags follow in a fixed sequence, because the orders are compared
// position by position. It does not ask whether the element carries flags; that choice is the
// caller's.
std::vector<StyleValue> FourOf(E element)
{
    return {{F::Color, element}, {Bold, element}, {Italic, element}, {Underline, element}};
}

// Name, Font Name, Font Size, then Background's values and those of the
// other elements as `elementValues` gives them.
template <typename ElementValuesOf>
std::vector<StyleValue> OwnThenElements(bool withName, ElementValuesOf elementValues)
{
    std::vector<StyleValue> order;
    // The style's own values are given without an element. Only a coloured run leaves out the
    // name, so its order begins with Font Name.
    if (withName)
        order.push_back({F::Name});
    order.push_back({F::FontName});
    order.push_back({F::FontSize});
    for (int e = 0; e < StyleElementCount; ++e) {
        // The result is kept in a variable because begin() and end() must come from the same
        // vector; two calls would give iterators into two different ones.
        const auto values = elementValues(static_cast<E>(e));
        order.insert(order.end(), values.begin(), values.end());
    }
    return order;
}

// The two colour-only elements are written out here instead of asking HasFontFlags, so the
// expected order does not depend on the code under test.
std::vector<StyleValue> EditorElementValues(E element)
{
    if (element == E::Background || element == E::Identifier)
        return {{F::Color, element}};
    return FourOf(element);
}

TEST(StyleValueOrder, IsNameFontSizeThenEachElementsColourAndFlags)
{
    // Spelled out in full: 3 values of the style, 2 elements with a colour only and 7 with four
    // values make 33. An index in this list is the position that the failed-load cases in
    // draft_test.cpp use, so moving a row changes what they test.
    const std::vector<StyleValue> expected{
        {F::Name},
        {F::FontName},
        {F::FontSize},
        {F::Color, E::Background},
        {F::Color, E::Comment},
        {Bold, E::Comment},
        {Italic, E::Comment},
        {Underline, E::Comment},
        {F::Color, E::Reserved},
        {Bold, E::Reserved},
        {Italic, E::Reserved},
        {Underline, E::Reserved},
        {F::Color, E::Identifier},
        {F::Color, E::Symbol},
        {Bold, E::Symbol},
        {Italic, E::Symbol},
        {Underline, E::Symbol},
        {F::Color, E::String},
        {Bold, E::String},
        {Italic, E::String},
        {Underline, E::String},
        {F::Color, E::Number},
        {Bold, E::Number},
        {Italic, E::Number},
        {Underline, E::Number},
        {F::Color, E::Assembler},
        {Bold, E::Assembler},
        {Italic, E::Assembler},
        {Underline, E::Assembler},
        {F::Color, E::Directive},
        {Bold, E::Directive},
        {Italic, E::Directive},
        {Underline, E::Directive},
    };
    EXPECT_EQ(StyleValueOrder(), expected);
    // This checks the helper against the written list, so that the two tests below can rely on it
    // for their own orders.
    EXPECT_EQ(OwnThenElements(true, EditorElementValues), expected);
}

TEST(StyleValueOrder, TheFirstRunAlsoWritesBackgroundsFlagsAfterItsColour)
{
    // Background contributes four values here, its flags taking indexes 4 to 6 and moving later
    // values back by three: 36 in all. Identifier still has its colour only.
    EXPECT_EQ(BuiltInValueOrder(), OwnThenElements(true, [](E element) {
                  return element == E::Identifier ? std::vector<StyleValue>{{F::Color, element}}
                                                  : FourOf(element);
              }));
}

TEST(StyleValueOrder, AColouredRunReadsAllButTheName)
{
    // The same order without its first entry, 32 values, so Font Name is at index 0.
    EXPECT_EQ(RunValueOrder(), OwnThenElements(false, EditorElementValues));
}

TEST(StyleValueOrder, NamesAndKeysFollowTheStoredLayout)
{
    const std::string style = StyleKey(4);
    // A value of the style itself lies directly in the style's key, and one of an element in a
    // sub-key named after that element. That is why each element can use the same names, such as
    // "Color", without a clash.
    EXPECT_EQ(StyleValueKey(style, {F::FontSize}), "Software\\Vestrand\\Lanterna\\Style_4");
    EXPECT_EQ(StyleValueKey(style, {Italic, E::String}),
              "Software\\Vestrand\\Lanterna\\Style_4\\String");
    const std::vector<std::pair<F, std::string>> names{{F::Name, "Name"},
                                                       {F::FontName, "Font Name"},
                                                       {F::FontSize, "Font Size"},
                                                       {F::Color, "Color"},
                                                       {Bold, "Bold"},
                                                       {Italic, "Italic"},
                                                       {Underline, "Underline"}};
    for (const auto& [field, name] : names)
        EXPECT_EQ(StyleFieldName(field), name);
}

TEST(HasFontFlags, IsEveryElementButBackgroundAndIdentifier)
{
    // The answers are literal because the tests in draft_test.cpp take their expectations from
    // HasFontFlags itself.
    const std::vector<std::pair<E, bool>> cases{
        {E::Background, false}, {E::Comment, true}, {E::Reserved, true}, {E::Identifier, false},
        {E::Symbol, true},      {E::String, true},  {E::Number, true},   {E::Assembler, true}};
    for (const auto& [element, flags] : cases)
        EXPECT_EQ(HasFontFlags(element), flags) << StyleElementName(element);
}

// The built-in style "Default" as a value; what the first run stores of it
// is checked value by value in store_test.cpp.
TEST(BuiltInStyle, IsDefaultInTahomaWithTheBuiltInColoursAndFlags)
{
    Style expected;
    expected.name = "Default";
    expected.fontName = "Tahoma";
    expected.fontSize = 3;
    // The colours stand in the order of the elements, from Background to Directive. Directive
    // shares both Comment's colour and its Italic.
    expected.ElementColor = {0xFFFFFF, 0x808080, 0x800000, 0x000000, 0xFF0000,
                             0x800080, 0x0000FF, 0x008000, 0x808080};
    expected.ElementFlags[static_cast<int>(E::Reserved)].set(FontFlag::Bold, true);
    expected.ElementFlags[static_cast<int>(E::Comment)].set(FontFlag::Italic, true);
    expected.ElementFlags[static_cast<int>(E::Directive)].set(FontFlag::Italic, true);
    // The whole style is compared, so flags not set above must be clear in the built-in style as
    // well.
    EXPECT_EQ(BuiltInStyle(), expected);
}

TEST(CopyStyleValue, CopiesThatOneValueOnly)
{
    Style to;
    // One flag and one text are copied into an empty style. The built-in style also has colours, a
    // size and other flags, such as Reserved's Bold, so copying anything more would break the
    // comparison below.
    CopyStyleValue({Italic, E::Comment}, BuiltInStyle(), to);
    CopyStyleValue({F::FontName}, BuiltInStyle(), to);
    Style expected;
    expected.ElementFlags[static_cast<int>(E::Comment)].set(FontFlag::Italic, true);
    expected.fontName = "Tahoma";
    EXPECT_EQ(to, expected);
}

// A row whose place does not fit its kind is refused by the compiler; these
// are the cases the table's static_assert stands on.
TEST(StandInOf, IsCommentForDirectiveAndNothingForTheFirstEight)
{
    EXPECT_EQ(StandInOf(E::Directive), E::Comment);
    for (int e = 0; e <= static_cast<int>(E::Assembler); ++e)
        EXPECT_EQ(StandInOf(static_cast<E>(e)), std::nullopt) << e;
}

TEST(StyleFieldRow, OnlyRowsWhosePlaceFitsTheirKindAreWellFormed)
{
    const ElementSet marked = MarkedElements;
    // The rows are built and checked at run time, since a malformed one in the real table would
    // not compile. In the last case Comment is already among the marked elements, so naming it
    // again as written only by the built-in style contradicts the row.
    const struct {
        const char* label;
        StyleFieldRow row;
        bool wellFormed;
    } cases[] = {
        {"text of the style", TextValue(F::Name, "Name", &StyleFields::name, ReadByRun, "x"), true},
        {"colour of the elements",
         ElementInteger(F::Color, "Color", &ElementValues::ElementColor, marked, {}, {}), true},
        {"flag also written for Background",
         ElementFlag(FontFlag::Bold, marked, BackgroundOnly, {}), true},
        {"flag carried by no element", ElementFlag(FontFlag::Bold, {}, {}, {}), false},
        {"number of the elements carried by none",
         ElementInteger(F::Color, "Color", &ElementValues::ElementColor, {}, {}, {}), false},
        {"written only by the built-in style where it is carried anyway",
         ElementFlag(FontFlag::Bold, marked, {E::Comment}, {}), false},
    };
    // The label tells which row failed, as the rows themselves carry no description.
    for (const auto& c : cases)
        EXPECT_EQ(IsWellFormed(c.row), c.wellFormed) << c.label;
}

} // namespace
} // namespace lanterna::test
