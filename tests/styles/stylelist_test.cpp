// The style list the main window shows: loading, choosing, and deleting with
// the styles behind the deleted one renumbered.
#include "styles/store.h"
#include "styles/stylelist.h"
#include "support/registry_seam.h"
#include "support/registry_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lanterna::test {
namespace {

using Names = std::vector<std::string>;

// Styles 0..n-1 named as given, each with a distinct font size (100 + n)
// and Comment colour so a test can tell which settings moved where.
void StoreStyles(const Names& names)
{
    // The count goes under the root key, apart from the styles themselves. StoredNames walks the
    // numbers 0 to count - 1, so a style key at or past the count goes unseen there. LastStyle is
    // left unwritten; a test that needs it writes it afterwards.
    RegPutInteger(HKCU, StyleKeyRoot, "Styles", static_cast<std::int32_t>(names.size()));
    for (std::size_t n = 0; n < names.size(); ++n) {
        const auto number = static_cast<std::int32_t>(n);
        RegPutString(HKCU, StyleKey(number), "Name", names[n]);
        // Style 2 gets size 102 and colour 0x20, style 3 gets 103 and 0x30. After a renumbering
        // these still tell the number a style started from.
        RegPutInteger(HKCU, StyleKey(number), "Font Size", 100 + number);
        // This value sits in a sub-key, so a move that copied just the values directly under the
        // style key would be noticed.
        RegPutInteger(HKCU, StyleKey(number) + "\\Comment", "Color", 0x10 * number);
    }
}

// The names the store holds, read value by value with the registry
// routines rather than through the store's own reading.
Names StoredNames()
{
    Names names;
    const std::int32_t count = RegGetInteger(HKCU, StyleKeyRoot, "Styles");
    for (std::int32_t n = 0; n < count; ++n)
        names.push_back(RegGetString(HKCU, StyleKey(n), "Name"));
    return names;
}

// The helpers read through the registry routines and not through a StyleList, so an expectation on
// the store does not depend on the list under test.
class StyleListTest : public testing::Test {
protected:
    // Clearing before the test as well as after it keeps styles left by an interrupted run from
    // being listed.
    void SetUp() override { RegRemoveKey(HKCU, StyleKeyRoot); }
    void TearDown() override { RegRemoveKey(HKCU, StyleKeyRoot); }

    static std::int32_t Stored(const char* name) { return RegGetInteger(HKCU, StyleKeyRoot, name); }
    static std::string NameOf(std::int32_t n) { return RegGetString(HKCU, StyleKey(n), "Name"); }
    static std::int32_t FontSizeOf(std::int32_t n)
    {
        return RegGetInteger(HKCU, StyleKey(n), "Font Size");
    }
    static std::int32_t CommentColorOf(std::int32_t n)
    {
        return RegGetInteger(HKCU, StyleKey(n) + "\\Comment", "Color");
    }
};

// SetUp has removed the root key, so nothing is stored when load runs. Load and change between
// them must leave one style, its count and LastStyle behind.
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
        // No value here means LastStyle is not written for the case at all, which is different
        // from storing 0.
        std::optional<std::int32_t> lastStyle;
        int selected;
        // The value is stored again by change. With three styles, a stored 5 lies past the last
        // number 2, so nothing is selected and -1 replaces the 5.
        std::int32_t lastStyleAfterChange;
    } cases[] = {
        {"stored and listed", 2, 2, 2},
        {"missing", std::nullopt, 0, 0},
        {"beyond the list", 5, StyleList::NoSelection, -1},
        {"negative", -1, StyleList::NoSelection, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The case before has left its LastStyle behind. Without this removal "missing" would find
        // the 2 of the first case.
        RegRemoveKey(HKCU, StyleKeyRoot);
        StoreStyles({"Default", "Dark", "Print"});
        if (c.lastStyle)
            RegPutInteger(HKCU, StyleKeyRoot, "LastStyle", *c.lastStyle);
        StyleList list;
        list.load();
        EXPECT_EQ(list.names(), (Names{"Default", "Dark", "Print"}));
        EXPECT_EQ(list.selected(), c.selected);
        list.change();
        // The style in use follows the selection once change has run, and becomes NoSelection too
        // when nothing is selected.
        EXPECT_EQ(list.styleIndex(), c.selected);
        EXPECT_EQ(Stored("LastStyle"), c.lastStyleAfterChange);
    }
}

// The text "1" is not converted to a number: style 0 is selected although style 1 exists. The
// stored value is already replaced by load, with no call to change. A name of the wrong type is
// treated differently and makes load throw.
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
    // The count promises two styles, but a key is written for number 0 alone. Load goes by the
    // count, reads number 1 as an empty name, and that key exists afterwards.
    RegPutInteger(HKCU, StyleKeyRoot, "Styles", 2);
    defaultstyle(0);
    StyleList list;
    list.load();
    EXPECT_EQ(list.names(), (Names{"Default", ""}));
    EXPECT_TRUE(RegHasKey(HKCU, StyleKey(1)));
}

// Names are added to the list as they are read, so the error at number 1 keeps "Default" and
// "Print" is not reached. The selection stays at NoSelection, and one listed name against a count
// of three makes the list incomplete.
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
    // Choosing style 1 first shows that change does not bring back key 0 for another style; it
    // returns when style 0 itself is chosen.
    list.select(1);
    list.change();
    EXPECT_FALSE(RegHasKey(HKCU, StyleKey(0)));
    list.select(0);
    list.change();
    EXPECT_EQ(NameOf(0), "Default");
    // StoreStyles had given this style size 100. Reading 3 shows that the built-in settings are
    // written, not the lost ones restored.
    EXPECT_EQ(FontSizeOf(0), 3);
}

TEST_F(StyleListTest, DeleteIsRefusedForTheBuiltInStyleAndForNoSelection)
{
    // Style 0 is deliberately not called "Default" here: the refusal goes by its number, not its
    // name.
    StoreStyles({"Mine", "Dark"});
    StyleList list;
    list.load();
    // No call to change follows these selections. The refusal looks at the selected entry, which
    // need not be the style in use, and an empty text means that deleting is allowed.
    list.select(0);
    EXPECT_EQ(list.deleteRefusal(), "Impossible to delete de default style.");
    list.select(-1);
    EXPECT_EQ(list.deleteRefusal(), "Select the style to delete first.");
    list.select(1);
    EXPECT_EQ(list.deleteRefusal(), "");
}

// Number 2 is the highest, so no style has to move down. The key goes, the count drops from 3 to
// 2, and the selection lands on the new last entry, number 1.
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
    // The selection goes to the last of the three remaining styles, not to "Print", which has
    // taken the deleted position 1.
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
    // "Print" was stored without a Font Name, and a missing text value reads as empty.
    EXPECT_EQ(RegGetString(HKCU, StyleKey(1), "Font Name"), "");
    // With a count of 3 the numbers in use are 0 to 2, so the key "Web" came from has to go.
    EXPECT_FALSE(RegHasKey(HKCU, StyleKey(3)));
}

TEST_F(StyleListTest, ANewStyleIsListedLastAndSelected)
{
    StoreStyles({"Default"});
    StyleList list;
    list.load();
    // The count is raised by hand before the append, as if the new style had been stored already.
    // Two listed names then agree with two counted ones, which complete() needs.
    RegPutInteger(HKCU, StyleKeyRoot, "Styles", 2);
    list.appendAndSelect("Fresh");
    list.change();
    EXPECT_EQ(list.names(), (Names{"Default", "Fresh"}));
    EXPECT_EQ(list.styleIndex(), 1);
    EXPECT_TRUE(list.complete());
}

// With a count of 2 the numbers in use are 0 and 1. Removing number 5 therefore moves nothing down
// and returns the count unchanged.
TEST_F(StyleListTest, RemoveStyleOutsideTheCountOnlyRemovesThatKey)
{
    StoreStyles({"Default", "Dark"});
    RegPutString(HKCU, StyleKey(5), "Name", "Stray");
    EXPECT_EQ(RemoveStyle(5), 2);
    EXPECT_FALSE(RegHasKey(HKCU, StyleKey(5)));
    EXPECT_EQ(NameOf(1), "Dark");
}

// --- two lists on one store ---------------------------------------------------

// Everything stored below `key`, sub-keys included, as "path|name" -> value.
void Dump(const std::string& key, const std::string& path,
          std::map<std::string, detail::RawValue>& out)
{
    // The result is dereferenced without a check because ValueNames has just listed this name
    // under the same key.
    for (const auto& name : detail::ValueNames(HKCU, key))
        out.emplace(path + "|" + name, *detail::GetRawValue(HKCU, key, name));
    // The real key and the path relative to the root grow together, so settings in sub-keys such
    // as Comment are compared as well.
    for (const auto& sub : detail::SubKeyNames(HKCU, key))
        Dump(key + "\\" + sub, path + "\\" + sub, out);
}

std::map<std::string, detail::RawValue> StoreContents()
{
    std::map<std::string, detail::RawValue> values;
    Dump(StyleKeyRoot, "", values);
    return values;
}

// The message of the EStylesChangedElsewhere `call` raises.
std::string RefusalOf(const std::function<void()>& call)
{
    // Another kind of exception is not caught here and fails the test, so it cannot pass for a
    // refusal.
    try {
        call();
    } catch (const EStylesChangedElsewhere& refusal) {
        return refusal.what();
    }
    // This text differs from the refusal messages the tests expect, so a change that goes through
    // by mistake shows up in the comparison.
    return "(not refused)";
}

StyleFields FieldsNamed(const std::string& name)
{
    return {name, "Courier New", 4};
}

// What the second list tries, with the style at position 3 selected and
// current, as a window shows it.
struct ChangeCase {
    // The label becomes part of a test name, where GoogleTest accepts letters, digits and
    // underscores but no spaces.
    const char* label;
    std::function<void(StyleList&)> change;
    // Where the selection goes when the reload cannot find that style: Edit
    // would otherwise write over whichever style is listed there now.
    int selectedWhenLost;
};

// These cases serve two tests: the one with two lists, and the one where another program removes
// or spoils the count. A case added here runs in both.
const ChangeCase changes[] = {
    {"Delete", [](StyleList& list) { list.deleteSelected(); }, 3},
    {"Edit",
     [](StyleList& list) {
         EditorState state;
         list.storeEdited(FieldsNamed("Edited"), state);
     },
     StyleList::NoSelection},
    {"New",
     [](StyleList& list) {
         EditorState state;
         list.storeNew(FieldsNamed("Added"), state);
     },
     3},
};

// What the first list (another window) did in the meantime.
struct OtherWindowCase {
    const char* label;
    std::function<void(StyleList&)> change;
    // Where the reload finds "Style3" by its name; NoSelection: nowhere.
    int styleThreeFoundAt;
    // What the store then holds.
    Names storedAfter;
};

const OtherWindowCase otherWindows[] = {
    {"DeletedAnEarlierStyle",
     [](StyleList& list) {
         // Deleting works on the selected entry, so no change() is needed first. Style3 then moves
         // from number 3 to 2, which is where the reload has to find it.
         list.select(1);
         list.deleteSelected();
     },
     2,
     {"Default", "Style2", "Style3", "Style4"}},
    {"RenamedThatStyle",
     [](StyleList& list) {
         list.select(3);
         // An edit is stored over the style in use, not the merely selected one, so change has to
         // make style 3 current first.
         list.change();
         EditorState state;
         list.storeEdited(FieldsNamed("Renamed"), state);
     },
     StyleList::NoSelection,
     {"Default", "Style1", "Style2", "Renamed", "Style4"}},
    {"AddedAStyle",
     [](StyleList& list) {
         EditorState state;
         list.storeNew(FieldsNamed("Other"), state);
     },
     3,
     {"Default", "Style1", "Style2", "Style3", "Style4", "Other"}},
};

// The clearing of the store is inherited, so each of the nine combinations of three changes and
// three other windows starts with no styles.
class TwoListsTest : public StyleListTest,
                     public testing::WithParamInterface<std::tuple<ChangeCase, OtherWindowCase>> {
};

TEST_P(TwoListsTest, AChangeOnAListTheStoreNoLongerMatchesIsRefusedAndTheListReloaded)
{
    const auto& [change, other] = GetParam();
    StoreStyles({"Default", "Style1", "Style2", "Style3", "Style4"});
    StyleList first;
    StyleList second;
    // Both lists load before either changes anything, so the second still holds the five original
    // names when the first one alters the store.
    first.load();
    second.load();
    second.select(3);
    // Making Style3 current gives the reload a style to look for by name.
    second.change();

    other.change(first);
    // Taken after the first list's change and before the second's attempt. It includes LastStyle,
    // so neither the refusal nor the reload may alter that value either.
    const auto stored = StoreContents();
    EXPECT_EQ(RefusalOf([&] { change.change(second); }),
              "The stored styles were changed by another Lanterna window; the list has been "
              "reloaded.");
    EXPECT_EQ(StoreContents(), stored);
    EXPECT_EQ(second.names(), other.storedAfter);
    EXPECT_EQ(second.names(), first.names());
    // A style found by name decides the selection, whatever the change was. When Style3 was
    // renamed, Delete and New stay at position 3, while Edit ends with no selection.
    const int selected = other.styleThreeFoundAt != StyleList::NoSelection
                             ? other.styleThreeFoundAt
                             : change.selectedWhenLost;
    EXPECT_EQ(second.selected(), selected);
    EXPECT_EQ(second.styleIndex(), selected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoListsTest,
                         testing::Combine(testing::ValuesIn(changes),
                                          testing::ValuesIn(otherWindows)),
                         [](const auto& info) {
                             // This gives names such as Delete_AddedAStyle, so a failing
                             // combination can be run by itself.
                             return std::string(std::get<0>(info.param).label) + "_"
                                    + std::get<1>(info.param).label;
                         });

TEST_F(StyleListTest, TwoWindowsDeletingInTurnLoseNoStyle)
{
    StoreStyles({"Default", "Style1", "Style2", "Style3", "Style4"});
    StyleList a;
    StyleList b;
    a.load();
    b.load();
    a.select(1);
    a.deleteSelected();
    // List b still shows Style3 at position 3, but the first deletion has moved Style4 to that
    // number. Going ahead would remove the wrong style.
    b.select(3);
    EXPECT_NE(RefusalOf([&] { b.deleteSelected(); }), "(not refused)");
    EXPECT_EQ(ReadStyleNames(Stored("Styles")), (Names{"Default", "Style2", "Style3", "Style4"}));
    // Reloaded, the list shows Style4 at position 3; deleting it now is what
    // the user sees.
    b.select(2);
    b.deleteSelected();
    EXPECT_EQ(ReadStyleNames(Stored("Styles")), (Names{"Default", "Style2", "Style4"}));
    EXPECT_EQ(b.names(), (Names{"Default", "Style2", "Style4"}));
}

TEST_F(StyleListTest, AChangeAfterAnotherProgramRemovedOrSpoiltTheCountSaysSoAndStartsAfresh)
{
    // These labels go into a trace and not into a test name, so they may contain spaces.
    const struct {
        const char* label;
        std::function<void()> otherProgram;
        const char* refusal;
    } cases[] = {
        {"removed every stored style", [] { RegRemoveKey(HKCU, StyleKeyRoot); },
         "Failed to get data for 'Styles'; the list has been reloaded."},
        {"stored text as the count", [] { RegPutString(HKCU, StyleKeyRoot, "Styles", "5"); },
         "Invalid data type for 'Styles'; the list has been reloaded."},
    };
    for (const auto& c : cases) {
        for (const auto& change : changes) {
            SCOPED_TRACE(std::string(c.label) + ", " + change.label);
            // The round before ended with a reloaded store of one style, so the five are stored
            // afresh for the next change.
            RegRemoveKey(HKCU, StyleKeyRoot);
            StoreStyles({"Default", "Style1", "Style2", "Style3", "Style4"});
            StyleList list;
            list.load();
            list.select(3);
            list.change();
            c.otherProgram();
            EXPECT_EQ(RefusalOf([&] { change.change(list); }), c.refusal);
            // Reloaded as a first run would load it.
            EXPECT_EQ(Stored("Styles"), 1);
            EXPECT_EQ(list.names(), Names{"Default"});
            // After the reload one style is left, so the position 3 kept by Delete and New no
            // longer exists and they end on 0. Edit keeps its empty selection.
            const int selected =
                change.selectedWhenLost == StyleList::NoSelection ? StyleList::NoSelection : 0;
            EXPECT_EQ(list.selected(), selected);
            EXPECT_EQ(list.styleIndex(), selected);
        }
    }
}

TEST_F(StyleListTest, EditOnAListThatNoLongerMatchesStoresOverTheEditedStyleWhereItNowIs)
{
    StoreStyles({"Default", "Style1", "Style2", "Style3", "Style4"});
    StyleList first;
    StyleList second;
    first.load();
    second.load();
    second.select(3);
    second.change();
    first.select(1);
    first.deleteSelected();

    EditorState state;
    EXPECT_EQ(RefusalOf([&] { second.storeEdited(FieldsNamed("Edited"), state); }),
              StylesChangedElsewhereMessage);
    // The reload has found Style3 by name at its new number 2 and made it current, so the same
    // edit tried again goes to the right style.
    EXPECT_EQ(second.styleIndex(), 2);
    second.storeEdited(FieldsNamed("Edited"), state);
    EXPECT_EQ(ReadStyleNames(Stored("Styles")), (Names{"Default", "Style2", "Edited", "Style4"}));
    // Style4 began as number 4 with size 104 and moved to 3 with the deletion. An edit stored
    // under the old number would have replaced that size.
    EXPECT_EQ(FontSizeOf(3), 104) << "Style4 was written over";
}

TEST_F(StyleListTest, EditShowsTheNewNameAtOnce)
{
    StoreStyles({"Default", "Dark"});
    StyleList list;
    list.load();
    list.select(1);
    list.change();
    EditorState state;
    list.storeEdited(FieldsNamed("Darker"), state);
    EXPECT_EQ(list.names(), (Names{"Default", "Darker"}));
    EXPECT_EQ(NameOf(1), "Darker");
    EXPECT_EQ(list.selected(), 1);
}

// --- a write that fails half-way --------------------------------------------

// Makes the `failing`-th write from now on fail, as a store refusing it
// would; the writes before and after it go through.
class FailingWrite {
public:
    // The members are initialised in the order they are declared, so failing_ and count_ are ready
    // before the probe is installed. The probe holds a pointer to this object, which must
    // therefore stay where it is while installed.
    explicit FailingWrite(int failing)
        : failing_(failing)
        , previous_(detail::SetWriteProbe([this](const std::string&, const std::string& name) {
            // The comparison is for equality, so one write fails and later ones pass, among them
            // those that take a change back or reload the list.
            if (++count_ == failing_)
                throw ERegistryException("Failed to set data for '" + name + "'");
        }))
    {
    }
    ~FailingWrite() { detail::SetWriteProbe(previous_); }
    // A copy would put the previous probe back a second time, while the installed probe would
    // still point to the first object.
    FailingWrite(const FailingWrite&) = delete;
    FailingWrite& operator=(const FailingWrite&) = delete;

    // The count goes on after the failure, so this stays true once the failing write has been met.
    bool reached() const { return count_ >= failing_; }

private:
    int failing_;
    int count_ = 0;
    detail::WriteProbe previous_;
};

// The names differ from one another, so the position of a name here gives the number and font size
// it was first stored with.
const Names fiveStyles{"Default", "Dark", "Print", "Web", "Mono"};

// Runs `change` with each of its writes failing in turn, on a fresh store of
// fiveStyles with style 1 selected, until it gets through without reaching
// the failing write; `check` looks at each failed attempt.
void EveryWriteFailingInTurn(const std::function<void(StyleList&)>& change,
                             const std::function<void(StyleList&)>& check)
{
    // If a change makes six writes, rounds 1 to 6 throw and round 7 gets through and ends the
    // loop. The number of writes need not be known here.
    for (int failing = 1;; ++failing) {
        SCOPED_TRACE("write " + std::to_string(failing) + " fails");
        RegRemoveKey(HKCU, StyleKeyRoot);
        StoreStyles(fiveStyles);
        StyleList list;
        list.load();
        list.select(1);
        list.change();
        // Installed after the store and the list are set up, so the writes counted are those of
        // the change and what follows it.
        const FailingWrite fault(failing);
        try {
            change(list);
        } catch (const ERegistryException&) {
            // An exception without the failing write having been met would come from somewhere
            // else and must not count as the planned failure.
            ASSERT_TRUE(fault.reached());
            EXPECT_EQ(list.names(), StoredNames());
            EXPECT_EQ(list.selected(), list.styleIndex());
            // The probe is still installed but already past its number, so a check may write to
            // the store again without a second failure.
            check(list);
            continue;
        }
        // Getting here with the failing write met would mean that the change swallowed the error.
        ASSERT_FALSE(fault.reached());
        ASSERT_GT(failing, 1) << "the change wrote nothing";
        return;
    }
}

TEST_F(StyleListTest, NewFailingAtAnyWriteIsTakenBackAndTheListIsTheStore)
{
    EveryWriteFailingInTurn(
        [](StyleList& list) {
            EditorState state;
            list.storeNew(FieldsNamed("Added"), state);
        },
        [](StyleList& list) {
            EXPECT_EQ(list.names(), fiveStyles);
            // The five styles use numbers 0 to 4, so 5 is the number the failed attempt was
            // writing to; nothing of it may remain.
            EXPECT_FALSE(RegHasKey(HKCU, StyleKey(5)));
            // A second try stores the style once, under the next number.
            EditorState state;
            list.storeNew(FieldsNamed("Added"), state);
            EXPECT_EQ(ReadStyleNames(RegGetInteger(HKCU, StyleKeyRoot, "Styles")),
                      (Names{"Default", "Dark", "Print", "Web", "Mono", "Added"}));
        });
}

// Every style but the one deleted (fiveStyles[1]) is still listed with its
// own settings; at worst one is listed twice, or the number being refilled
// is listed empty, until Delete is tried again.
void ExpectNoOtherStyleLost(const StyleList& list)
{
    const Names& names = list.names();
    EXPECT_LE(std::count(names.begin(), names.end(), ""), 1);
    for (std::size_t n = 0; n < names.size(); ++n) {
        if (names[n].empty())
            continue;
        const auto original = std::find(fiveStyles.begin(), fiveStyles.end(), names[n]);
        ASSERT_NE(original, fiveStyles.end()) << names[n];
        // The expected size comes from the original position. "Web" must have 103 whether it is
        // still at number 3 or has already moved to 2.
        EXPECT_EQ(RegGetInteger(HKCU, StyleKey(static_cast<std::int32_t>(n)), "Font Size"),
                  100 + (original - fiveStyles.begin()))
            << names[n];
    }
    // "Dark" is left out because it is the style being deleted and may or may not still be listed,
    // depending on which write failed.
    for (const char* kept : {"Default", "Print", "Web", "Mono"})
        EXPECT_NE(std::find(names.begin(), names.end(), kept), names.end()) << kept;
}

TEST_F(StyleListTest, DeleteFailingAtAnyWriteLosesNoOtherStyleAndTheListIsTheStore)
{
    EveryWriteFailingInTurn([](StyleList& list) { list.deleteSelected(); }, ExpectNoOtherStyleLost);
}

TEST_F(StyleListTest, EditFailingAtAnyWriteLeavesTheListAsTheStore)
{
    EveryWriteFailingInTurn(
        [](StyleList& list) {
            EditorState state;
            list.storeEdited(FieldsNamed("Darker"), state);
        },
        [](StyleList& list) { EXPECT_EQ(list.names()[1], NameOf(1)); });
}

TEST_F(StyleListTest, AStoreThatBecomesUnusableHalfWayIsNotTriedAgainAndTheNextChangeFindsIt)
{
    StoreStyles({"Default", "Dark"});
    StyleList list;
    list.load();
    list.select(1);
    list.change();
    int writes = 0;
    const auto previous = detail::SetWriteProbe([&](const std::string&, const std::string&) {
        // From the third write on each one throws, unlike FailingWrite, and an attempt to take the
        // change back would push the counter past 3.
        if (++writes >= 3)
            throw ESettingsStoreUnusable("Cannot use the settings store: database is locked");
    });
    EditorState state;
    EXPECT_THROW(list.storeNew(FieldsNamed("Added"), state), ESettingsStoreUnusable);
    // The probe refers to the local counter and would also stop the writes below, so it has to be
    // put back here.
    detail::SetWriteProbe(previous);
    // No take-back and no reload was tried after the failing write.
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(list.names(), (Names{"Default", "Dark"}));
#ifdef _WIN32
    // The registry keeps the writes before the failure: the next change
    // finds the count raised and reloads.
    EXPECT_EQ(Stored("Styles"), 3);
    EXPECT_EQ(RefusalOf([&] { list.storeNew(FieldsNamed("Added"), state); }),
              StylesChangedElsewhereMessage);
#else
    // The SQLite hive undid the whole change: the next one simply works.
    EXPECT_EQ(Stored("Styles"), 2);
    list.storeNew(FieldsNamed("Added"), state);
#endif
    // Both branches end with the same names. In the registry "Added" comes from the writes before
    // the failure, picked up by the reload; in the SQLite hive it comes from the second storeNew.
    EXPECT_EQ(list.names(), (Names{"Default", "Dark", "Added"}));
    EXPECT_EQ(ReadStyleNames(Stored("Styles")), (Names{"Default", "Dark", "Added"}));
}

} // namespace
} // namespace lanterna::test
