// The style list the main window shows: loading, choosing, and deleting with
// the styles behind the deleted one renumbered.
#include "styles/store.h"
#include "styles/stylelist.h"
#include "support/registry_test_util.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lanterna::test {
namespace {

using Names = std::vector<std::string>;

class StyleListTest : public testing::Test {
protected:
    void SetUp() override { RegRemoveKey(HKCU, StyleKeyRoot); }
    void TearDown() override { RegRemoveKey(HKCU, StyleKeyRoot); }

    // Styles 0..n-1 named as given, each with a distinct font size and
    // Comment colour so a test can tell which settings moved where.
    static void StoreStyles(const Names& names)
    {
        RegPutInteger(HKCU, StyleKeyRoot, "Styles", static_cast<std::int32_t>(names.size()));
        for (std::size_t n = 0; n < names.size(); ++n) {
            const auto number = static_cast<std::int32_t>(n);
            RegPutString(HKCU, StyleKey(number), "Name", names[n]);
            RegPutInteger(HKCU, StyleKey(number), "Font Size", 100 + number);
            RegPutInteger(HKCU, StyleKey(number) + "\\Comment", "Color", 0x10 * number);
        }
    }
    static std::int32_t Stored(const char* name) { return RegGetInteger(HKCU, StyleKeyRoot, name); }
    static std::string NameOf(std::int32_t n) { return RegGetString(HKCU, StyleKey(n), "Name"); }
    static std::int32_t FontSizeOf(std::int32_t n) { return RegGetInteger(HKCU, StyleKey(n), "Font Size"); }
    static std::int32_t CommentColorOf(std::int32_t n)
    {
        return RegGetInteger(HKCU, StyleKey(n) + "\\Comment", "Color");
    }
};

TEST_F(StyleListTest, FirstRunListsTheBuiltInStyleSelected)
{
    StyleList list;
    list.load();
    list.change();
    EXPECT_EQ(list.names(), Names{"Default"});
    EXPECT_EQ(list.selected(), 0);
    EXPECT_EQ(list.styleIndex(), 0);
    EXPECT_EQ(Stored("Styles"), 1);
    EXPECT_EQ(Stored("LastStyle"), 0);
    EXPECT_TRUE(list.complete());
}

TEST_F(StyleListTest, LastStyleDecidesTheSelection)
{
    const struct {
        const char* label;
        std::optional<std::int32_t> lastStyle;
        int selected;
        std::int32_t lastStyleAfterChange;
    } cases[] = {
        {"stored and listed", 2, 2, 2},
        {"missing", std::nullopt, 0, 0},
        {"beyond the list", 5, StyleList::NoSelection, -1},
        {"negative", -1, StyleList::NoSelection, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RegRemoveKey(HKCU, StyleKeyRoot);
        StoreStyles({"Default", "Dark", "Print"});
        if (c.lastStyle)
            RegPutInteger(HKCU, StyleKeyRoot, "LastStyle", *c.lastStyle);
        StyleList list;
        list.load();
        EXPECT_EQ(list.names(), (Names{"Default", "Dark", "Print"}));
        EXPECT_EQ(list.selected(), c.selected);
        list.change();
        EXPECT_EQ(list.styleIndex(), c.selected);
        EXPECT_EQ(Stored("LastStyle"), c.lastStyleAfterChange);
    }
}

TEST_F(StyleListTest, LastStyleOfAnotherTypeIsRewrittenAsZero)
{
    StoreStyles({"Default", "Dark"});
    RegPutString(HKCU, StyleKeyRoot, "LastStyle", "1");
    StyleList list;
    list.load();
    EXPECT_EQ(Stored("LastStyle"), 0);
    EXPECT_EQ(list.selected(), 0);
}

TEST_F(StyleListTest, AMissingNameListsEmptyAndLeavesAnEmptyKey)
{
    RegPutInteger(HKCU, StyleKeyRoot, "Styles", 2);
    defaultstyle(0);
    StyleList list;
    list.load();
    EXPECT_EQ(list.names(), (Names{"Default", ""}));
    EXPECT_TRUE(RegHasKey(HKCU, StyleKey(1)));
}

TEST_F(StyleListTest, ANameThatIsNotTextStopsTheLoadWithTheNamesReadSoFar)
{
    StoreStyles({"Default", "Dark", "Print"});
    RegPutInteger(HKCU, StyleKey(1), "Name", 7);
    StyleList list;
    EXPECT_EQ(RegistryErrorOf([&] { list.load(); }), "Invalid data type for 'Name'");
    EXPECT_EQ(list.names(), Names{"Default"});
    EXPECT_EQ(list.selected(), StyleList::NoSelection);
    EXPECT_EQ(list.styleIndex(), 0);
    // A new style would go under number 3 but be listed at position 1.
    EXPECT_FALSE(list.complete());
}

TEST_F(StyleListTest, ChoosingStyleZeroWritesItAgainWhenItsKeyHasGone)
{
    StoreStyles({"Default", "Dark"});
    StyleList list;
    list.load();
    RegRemoveKey(HKCU, StyleKey(0));
    list.select(1);
    list.change();
    EXPECT_FALSE(RegHasKey(HKCU, StyleKey(0)));
    list.select(0);
    list.change();
    EXPECT_EQ(NameOf(0), "Default");
    EXPECT_EQ(FontSizeOf(0), 3);
}

TEST_F(StyleListTest, DeleteIsRefusedForTheBuiltInStyleAndForNoSelection)
{
    StoreStyles({"Mine", "Dark"});
    StyleList list;
    list.load();
    list.select(0);
    EXPECT_EQ(list.deleteRefusal(), "Impossible to delete de default style.");
    list.select(-1);
    EXPECT_EQ(list.deleteRefusal(), "Select the style to delete first.");
    list.select(1);
    EXPECT_EQ(list.deleteRefusal(), "");
}

TEST_F(StyleListTest, DeletingTheLastStyleRemovesItsWholeKey)
{
    StoreStyles({"Default", "Dark", "Print"});
    StyleList list;
    list.load();
    list.select(2);
    list.deleteSelected();
    list.change();
    EXPECT_FALSE(RegHasKey(HKCU, StyleKey(2)));
    EXPECT_EQ(Stored("Styles"), 2);
    EXPECT_EQ(list.names(), (Names{"Default", "Dark"}));
    EXPECT_EQ(list.selected(), 1);
    EXPECT_EQ(Stored("LastStyle"), 1);
}

TEST_F(StyleListTest, DeletingAMiddleStyleMovesEveryLaterStyleDownWithAllItsSettings)
{
    StoreStyles({"Default", "Dark", "Print", "Web"});
    // A value only the deleted style has must not survive in its successor.
    RegPutString(HKCU, StyleKey(1), "Font Name", "Only in Dark");
    StyleList list;
    list.load();
    list.select(1);
    list.deleteSelected();
    list.change();

    EXPECT_EQ(list.names(), (Names{"Default", "Print", "Web"}));
    EXPECT_EQ(Stored("Styles"), 3);
    EXPECT_EQ(list.selected(), 2);
    EXPECT_EQ(Stored("LastStyle"), 2);
    const struct {
        std::int32_t number;
        const char* name;
        std::int32_t fontSize;
        std::int32_t commentColor;
    } expected[] = {{0, "Default", 100, 0x00}, {1, "Print", 102, 0x20}, {2, "Web", 103, 0x30}};
    for (const auto& style : expected) {
        SCOPED_TRACE(style.name);
        EXPECT_EQ(NameOf(style.number), style.name);
        EXPECT_EQ(FontSizeOf(style.number), style.fontSize);
        EXPECT_EQ(CommentColorOf(style.number), style.commentColor);
    }
    EXPECT_EQ(RegGetString(HKCU, StyleKey(1), "Font Name"), "");
    EXPECT_FALSE(RegHasKey(HKCU, StyleKey(3)));
}

TEST_F(StyleListTest, ANewStyleIsListedLastAndSelected)
{
    StoreStyles({"Default"});
    StyleList list;
    list.load();
    RegPutInteger(HKCU, StyleKeyRoot, "Styles", 2);
    list.appendAndSelect("Fresh");
    list.change();
    EXPECT_EQ(list.names(), (Names{"Default", "Fresh"}));
    EXPECT_EQ(list.styleIndex(), 1);
    EXPECT_TRUE(list.complete());
}

TEST_F(StyleListTest, RemoveStyleOutsideTheCountOnlyRemovesThatKey)
{
    StoreStyles({"Default", "Dark"});
    RegPutString(HKCU, StyleKey(5), "Name", "Stray");
    EXPECT_EQ(RemoveStyle(5), 2);
    EXPECT_FALSE(RegHasKey(HKCU, StyleKey(5)));
    EXPECT_EQ(NameOf(1), "Dark");
}

} // namespace
} // namespace lanterna::test
