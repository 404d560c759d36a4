// The file list the main window's presenter keeps: what Add appends, what
// Clear removes, and where the focus mark lands.
#include "shell/filelistmodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lanterna {
namespace {

using Paths = std::vector<std::string>;
using Positions = std::vector<int>;

// Builds a list through add itself, comparing case exactly. Paths may be given twice, since add
// does not compare the chosen files with each other.
FileList Listing(const Paths& entries)
{
    FileList list;
    list.add(entries, false);
    return list;
}

// The return value of add is what was really appended, which a view needs to add the same rows.
TEST(FileListModel, AddAppendsOnlyFilesNotListedBeforeAndKeepsTheFocusMark)
{
    const struct {
        const char* label;
        Paths listed;
        int current;
        Paths chosen;
        bool ignoreCase;
        Paths appended;
        int currentAfter;
    } cases[] = {
        {"to an empty list", {}, -1, {"b", "a"}, false, {"b", "a"}, 0},
        {"a listed file skipped", {"a", "b"}, 1, {"c", "a", "d"}, false, {"c", "d"}, 1},
        {"two chosen alike both added", {"a"}, 0, {"x", "x"}, false, {"x", "x"}, 0},
        {"another case is another file", {"/s/A.pas"}, 0, {"/s/a.pas"}, false, {"/s/a.pas"}, 0},
        {"another case is the same file", {"C:\\A.PAS"}, 0, {"c:\\a.pas"}, true, {}, 0},
        {"nothing chosen", {"a"}, 0, {}, false, {}, 0},
        {"a list without a mark gets one", {"a"}, -1, {}, false, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FileList list = Listing(c.listed);
        // On the empty list position 0 is no entry and is ignored, which is why the last check
        // expects no selection there. The focus mark is set after the list is built, because add
        // gives an unmarked list a mark at 0, even when nothing is appended.
        list.select({0});
        list.moveCurrent(c.current);
        EXPECT_EQ(list.add(c.chosen, c.ignoreCase), c.appended);
        Paths all = c.listed;
        all.insert(all.end(), c.appended.begin(), c.appended.end());
        EXPECT_EQ(list.entries(), all);
        EXPECT_EQ(list.current(), c.currentAfter);
        EXPECT_EQ(list.selected(), c.listed.empty() ? Positions{} : Positions{0});
    }
}

// Positions come back from the highest down, so a view can erase its rows one by one without the
// later positions shifting.
TEST(FileListModel, RemovingTheSelectedEntriesLeavesTheFocusMarkAtItsPositionOrTheLast)
{
    const Paths abcd{"a", "b", "c", "d"};
    // The mark keeps its number, not its entry, and is held to the last row left: with "a" and "b"
    // removed and the mark at 2, only positions 0 and 1 remain, so it lands on 1. An emptied list
    // has -1, and a list without a mark gets one at 0.
    const struct {
        const char* label;
        Positions selected;
        int current;
        Paths left;
        Positions removed;
        int currentAfter;
    } cases[] = {
        {"nothing selected", {}, 2, abcd, {}, 2},
        {"the current entry", {1}, 1, {"a", "c", "d"}, {1}, 1},
        {"entries before the current one", {0, 1}, 2, {"c", "d"}, {1, 0}, 1},
        {"entries after the current one", {2, 3}, 0, {"a", "b"}, {3, 2}, 0},
        {"the last, current", {3}, 3, {"a", "b", "c"}, {3}, 2},
        {"scattered", {0, 1, 3}, 1, {"c"}, {3, 1, 0}, 0},
        {"everything", {0, 1, 2, 3}, 2, {}, {3, 2, 1, 0}, -1},
        {"no mark reported", {0}, -1, {"b", "c", "d"}, {0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FileList list = Listing(abcd);
        list.select(c.selected);
        list.moveCurrent(c.current);
        EXPECT_EQ(list.removeSelected(), c.removed);
        EXPECT_EQ(list.entries(), c.left);
        EXPECT_EQ(list.current(), c.currentAfter);
        // The removed positions would otherwise select whatever entries moved into their place.
        EXPECT_TRUE(list.selected().empty());
    }
}

// Each report replaces the selection before it and does not add to it.
TEST(FileListModel, TheUsersSelectionAndFocusMarkAreTakenAsReported)
{
    FileList list = Listing({"a", "b", "c"});
    // Reported in any order, the positions are kept ascending.
    list.select({2, 0});
    EXPECT_EQ(list.selected(), (Positions{0, 2}));
    list.select({1});
    EXPECT_EQ(list.selected(), Positions{1});
    list.select({});
    EXPECT_TRUE(list.selected().empty());
    // The current entry need not be selected.
    list.moveCurrent(2);
    EXPECT_EQ(list.current(), 2);
    list.moveCurrent(-1);
    EXPECT_EQ(list.current(), -1);
    // Positions that are no entry select nothing and mark nothing.
    list.select({3, -1});
    EXPECT_TRUE(list.selected().empty());
    list.moveCurrent(3);
    EXPECT_EQ(list.current(), -1);
}

} // namespace
} // namespace lanterna
