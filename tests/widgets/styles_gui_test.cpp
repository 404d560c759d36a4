// The style list on the main window: choosing, deleting, and New and Edit
// refusing what they cannot do.
#include "mainwindow_fixture.h"

#include "widgets/localtext.h"
#include "common/hivefaults.h"
#include "styles/stylelist.h"
#include "widgets/stylewindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>

namespace lanterna::test {
namespace {

using Names = std::vector<std::string>;

// Tests fill the store with StoreStyles before Open, because the window reads the styles during
// start-up. Style number n lies under StyleKey(n), and the tests expect it at position n of the
// list.
class StyleListWindowTest : public MainWindowTest {
protected:
    static void StoreStyles(const Names& names, std::int32_t lastStyle)
    {
        // The count follows from the names, but `lastStyle` is written unchecked, so a test can
        // store a number outside the list.
        RegPutInteger(HKCU, StyleKeyRoot, "Styles", static_cast<std::int32_t>(names.size()));
        RegPutInteger(HKCU, StyleKeyRoot, "LastStyle", lastStyle);
        for (std::size_t n = 0; n < names.size(); ++n)
            RegPutString(HKCU, StyleKey(static_cast<std::int32_t>(n)), "Name", names[n]);
    }
    Names Listed() const
    {
        // These are the texts on screen, which are shortened for long names and can differ from
        // the store.
        Names names;
        for (int i = 0; i < Styles()->count(); ++i)
            names.push_back(Styles()->itemText(i).toStdString());
        return names;
    }
    std::int32_t LastStyle() const { return RegGetInteger(HKCU, StyleKeyRoot, "LastStyle"); }
};

TEST_F(StyleListWindowTest, TheLastStyleIsSelectedAgain)
{
    StoreStyles({"Default", "Dark", "Print"}, 2);
    TfPri& fPri = Open();
    EXPECT_EQ(Listed(), (Names{"Default", "Dark", "Print"}));
    EXPECT_EQ(Styles()->currentIndex(), 2);
    EXPECT_EQ(fPri.styleIndex(), 2);
}

TEST_F(StyleListWindowTest, ALastStyleOutsideTheListSelectsNothing)
{
    // Three styles have the numbers 0 to 2, so 5 matches none. Start-up also writes -1 back to the
    // store, and Edit and Delete then only ask for a selection.
    StoreStyles({"Default", "Dark", "Print"}, 5);
    TfPri& fPri = Open();
    EXPECT_EQ(Styles()->currentIndex(), -1);
    EXPECT_EQ(fPri.styleIndex(), -1);
    EXPECT_EQ(LastStyle(), -1);
    ButtonNamed("CorelButton3")->click();
    ButtonNamed("CorelButton2")->click();
    EXPECT_EQ(BoxTexts(),
              (Names{"Select the style to edit first.", "Select the style to delete first."}));
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 3);
}

TEST_F(StyleListWindowTest, AChoiceByTheUserMakesTheStyleCurrentAndAChoiceByCodeDoesNot)
{
    StoreStyles({"Default", "Dark"}, 0);
    TfPri& fPri = Open();
    // setCurrentIndex moves the shown entry without counting as the user's choice, so styleIndex
    // stays 0. The list is put back to 0 so that the Down key has an entry to move to.
    Styles()->setCurrentIndex(1);
    EXPECT_EQ(fPri.styleIndex(), 0);
    Styles()->setCurrentIndex(0);
    QTest::keyClick(Styles(), Qt::Key_Down);
    EXPECT_EQ(fPri.styleIndex(), 1);
    EXPECT_EQ(LastStyle(), 1);
}

TEST_F(StyleListWindowTest, PickingTheChosenFirstEntryAgainWritesARemovedBuiltInStyleAgain)
{
    Open();
    ASSERT_EQ(Styles()->currentIndex(), 0);
    // Removed after start-up, so only the pick below can bring the style back.
    RegRemoveKey(HKCU, StyleKey(0));
    // The user opens the list and takes the entry already chosen.
    Styles()->showPopup();
    QAbstractItemView* popup = Styles()->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }));
    ASSERT_EQ(popup->currentIndex().row(), 0);
    // The index stays 0, so no change of index is signalled; the rewrite has to hang on the user's
    // activation of the entry.
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(RegGetString(HKCU, StyleKey(0), "Name"), "Default");
    EXPECT_EQ(RegGetInteger(HKCU, StyleKey(0), "Font Size"), 3);
    EXPECT_EQ(RegGetInteger(HKCU, StyleKey(0) + "\\Comment", "Italic"), 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(StyleListWindowTest, ANameThatIsNotTextStopsStartUpWithTheNamesReadSoFar)
{
    StoreStyles({"Default", "Dark", "Print"}, 2);
    // Name 0 is read and name 1 fails, so the list ends after one entry although the store counts
    // three.
    RegPutInteger(HKCU, StyleKey(1), "Name", 9);
    TfPri& fPri = Open();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxKind::Report);
    EXPECT_EQ(boxes[0].text, "Invalid data type for 'Name'");
    EXPECT_EQ(Listed(), Names{"Default"});
    EXPECT_EQ(Styles()->currentIndex(), -1);
    EXPECT_EQ(fPri.styleIndex(), 0);
    // The stored choice survives a failed start-up: it is still 2, although the list shows nothing
    // selected.
    EXPECT_EQ(LastStyle(), 2);
    // The later start-up steps did not run.
    EXPECT_EQ(Preview()->loadCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.file("default.htm")));
    // A new style would land under number 3, which the list cannot show.
    ButtonNamed("CorelButton1")->click();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, ListIncompleteMessage);
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 3);
}

TEST_F(StyleListWindowTest, TheBuiltInStyleCannotBeDeleted)
{
    // The first style carries another name here, which shows that its number 0 protects it and not
    // the name "Default".
    StoreStyles({"Renamed", "Dark"}, 0);
    Open();
    ButtonNamed("CorelButton2")->click();
    EXPECT_EQ(BoxTexts(), Names{"Impossible to delete de default style."});
    EXPECT_EQ(boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(Listed(), (Names{"Renamed", "Dark"}));
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 2);
}

TEST_F(StyleListWindowTest, DeleteAnsweredNoChangesNothing)
{
    StoreStyles({"Default", "Dark", "Print"}, 2);
    Open();
    // The responder reads `answer` at the click, so setting it after Open is early enough.
    answer = BoxAnswer::No;
    ButtonNamed("CorelButton2")->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxKind::Question);
    EXPECT_EQ(boxes[0].text, "Are you sure ?");
    EXPECT_EQ(Listed(), (Names{"Default", "Dark", "Print"}));
    EXPECT_TRUE(RegHasKey(HKCU, StyleKey(2)));
}

// Numbers must stay without gaps. Deleting "Dark" (1) moves "Print" from 2 to 1 and removes key 2;
// deleting "Print" (2) moves nothing. Either way the selection ends at 1: on the style that moved
// up, or on the one before the deleted last.
TEST_F(StyleListWindowTest, DeleteOfTheLastOrAMiddleStyleKeepsPositionsEqualToNumbers)
{
    const struct {
        const char* label;
        int deleted;
        Names left;
    } cases[] = {
        {"last", 2, {"Default", "Dark"}},
        {"middle", 1, {"Default", "Print"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RegRemoveKey(HKCU, StyleKeyRoot);
        StoreStyles({"Default", "Dark", "Print"}, c.deleted);
        // Replaces the window of the case before, so each case starts up on its own store.
        TfPri& fPri = Open();
        ButtonNamed("CorelButton2")->click();
        EXPECT_EQ(Listed(), c.left);
        EXPECT_EQ(Styles()->currentIndex(), 1);
        EXPECT_EQ(fPri.styleIndex(), 1);
        EXPECT_EQ(LastStyle(), 1);
        EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 2);
        for (std::int32_t n = 0; n < 2; ++n)
            EXPECT_EQ(RegGetString(HKCU, StyleKey(n), "Name"), c.left[static_cast<std::size_t>(n)]);
        EXPECT_FALSE(RegHasKey(HKCU, StyleKey(2)));
        boxes.clear();
    }
}

TEST_F(StyleListWindowTest, DeleteInASecondWindowOnAChangedStoreIsRefusedAndTheListReloaded)
{
    StoreStyles({"Default", "Style1", "Style2", "Style3", "Style4"}, 3);
    Open();
    // Both windows have started with five styles and number 3 selected before either deletes. The
    // callbacks stay empty because this window neither adds nor converts files.
    TfPri other(MainWindowSetup{folder.path().string(), {}, {}});
    other.findChild<QPushButton*>("CorelButton2")->click();
    const Names stored{"Default", "Style1", "Style2", "Style4"};
    ASSERT_EQ(ReadStyleNames(4), stored);

    // Number 3 is now "Style4", while this window still shows "Style3" there; deleting by number
    // alone would remove the wrong style.
    ButtonNamed("CorelButton2")->click();
    // A question from each window, then the report.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2].kind, BoxKind::Report);
    EXPECT_EQ(
        boxes[2].text,
        "The stored styles were changed by another Lanterna window; the list has been reloaded.");
    EXPECT_EQ(Listed(), stored);
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 4);
    EXPECT_EQ(ReadStyleNames(4), stored);
}

TEST_F(StyleListWindowTest, AHugeNameIsShownShortened)
{
    StoreStyles({"Default", "Planted"}, 1);
    // 16 << 20 is 16,777,216 letters.
    RegPutString(HKCU, StyleKey(1), "Name", std::string(16 << 20, 'W'));
    Open();
    ASSERT_EQ(Styles()->count(), 2);
    const QString shown = Styles()->itemText(1);
    EXPECT_EQ(shown.size(), MaxShownStyleName);
    EXPECT_EQ(shown, QString(MaxShownStyleName - 1, QChar('W')) + QChar(0x2026));
    EXPECT_EQ(Styles()->itemText(0), "Default");
    EXPECT_TRUE(boxes.empty());
}

TEST(ShownStyleNameTest, LongNamesEndInAnEllipsisWithoutSplittingACharacter)
{
    const QString exact(MaxShownStyleName, QChar('a'));
    EXPECT_EQ(ShownStyleName(exact.toStdString()), exact);
    // One character too many costs two: the text keeps the maximum less one, and the ellipsis
    // takes the last place.
    EXPECT_EQ(ShownStyleName(std::string(MaxShownStyleName + 1, 'a')),
              QString(MaxShownStyleName - 1, QChar('a')) + QChar(0x2026));
    // Four-byte characters: the cut never leaves half of one.
    std::string clefs;
    // Each clef takes two UTF-16 units, so the hundred make 200 units, enough to be shortened.
    for (int i = 0; i < 100; ++i)
        clefs += "\xF0\x9D\x84\x9E";
    const QString shown = ShownStyleName(clefs);
    // Not an exact size, because dropping half a pair can leave the text one unit shorter.
    EXPECT_LE(shown.size(), MaxShownStyleName);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    // The unit before the ellipsis; a high surrogate there would have lost its second half.
    EXPECT_FALSE(shown.at(shown.size() - 2).isHighSurrogate());
    EXPECT_EQ(ShownStyleName(""), "");
}

// --- a store another program keeps locked ------------------------------------

// One user action each, on a window opened before the lock was taken (but
// for start-up). The wait is short here unless the caller sets
// LANTERNA_REGISTRY_WAIT_MS (bench: the program's own 2 s).
class LockedStoreWindowTest;

// `label` becomes part of the test's name, and "StartUp" also tells the test body not to open a
// window beforehand.
struct LockedCase {
    const char* label;
    std::function<void(LockedStoreWindowTest&)> act;
};

// The helpers are public because the lambdas in `lockedCases` are no members and cannot reach the
// fixture's protected Open, Add and ButtonNamed.
class LockedStoreWindowTest : public StyleListWindowTest,
                              public testing::WithParamInterface<LockedCase> {
public:
    // Clicks `opener` and, once the editor is up, types a name and presses OK.
    void RunEditor(const char* opener)
    {
        // Posts itself again until the editor is the active modal window. It captures itself by
        // reference, which holds while the click below is still waiting in the editor's loop. The
        // local name hides the fixture's `answer`.
        std::function<void()> answer = [&] {
            auto* dialog = qobject_cast<TfSty*>(QApplication::activeModalWidget());
            if (!dialog) {
                QTimer::singleShot(0, answer);
                return;
            }
            QTest::keyClicks(dialog->findChild<QLineEdit*>("eName"), "Added");
            QTest::mouseClick(dialog->findChild<QWidget*>("bOk"), Qt::LeftButton);
            // OK leaves the editor open when the style cannot be stored; closing it here ends the
            // modal loop and lets the click return.
            if (dialog->isVisible())
                dialog->reject();
        };
        // Queued before the click, since the click returns only after the editor has closed.
        QTimer::singleShot(0, answer);
        ButtonNamed(opener)->click();
    }
    void OpenWindow() { Open(); }
    void Click(const char* name) { ButtonNamed(name)->click(); }
    void AddSource() { Add({Source("a.pas")}); }
};

TEST_P(LockedStoreWindowTest, TheStandardReportNamesTheStoreAndNothingIsWritten)
{
    const char* waitSetting = std::getenv("LANTERNA_REGISTRY_WAIT_MS");
    const ScopedEnv wait("LANTERNA_REGISTRY_WAIT_MS", waitSetting ? waitSetting : "20");
    // The variable must be set before the test runs, as a std::string cannot be built from null.
    const std::string hive = std::getenv("LANTERNA_REGISTRY");
    StoreStyles({"Default", "Dark", "Print"}, 2);
    const bool startUp = std::string(GetParam().label) == "StartUp";
    // Start-up is itself the action of one case. The others need a window opened while the store
    // was free, and Convert needs a file in the list.
    if (!startUp) {
        Open();
        AddSource();
    }
    // Taken after start-up has done its own writing, so a difference later can only come from the
    // action.
    const std::string before = ReadFileBytes(hive);
    {
        // Held for the action alone; the lock is released at the closing brace, before the store
        // is read again below.
        const HiveLock otherProgram(hive);
        GetParam().act(*this);
    }
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().kind, BoxKind::Report);
    // The last box, because Delete asks its question first and is answered Yes before it meets the
    // lock.
    EXPECT_EQ(boxes.back().text, "Cannot use the settings store " + hive + ": database is locked.");
    EXPECT_EQ(ReadFileBytes(hive), before);
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 3);
    // Convert has to stop before it writes a page for a.pas.
    EXPECT_FALSE(std::filesystem::exists(folder.file("a.htm")));
}

// Delete acts on number 2, selected through LastStyle, so it is not turned away as the built-in
// style and does reach the store.
const LockedCase lockedCases[] = {
    {"StartUp", [](LockedStoreWindowTest& t) { t.OpenWindow(); }},
    {"Delete", [](LockedStoreWindowTest& t) { t.Click("CorelButton2"); }},
    {"NewOk", [](LockedStoreWindowTest& t) { t.RunEditor("CorelButton1"); }},
    {"Convert", [](LockedStoreWindowTest& t) { t.Click("bConvert"); }},
};
// googletest accepts only letters, digits and underscores in these names and needs them unique,
// which binds the labels above.
INSTANTIATE_TEST_SUITE_P(Actions, LockedStoreWindowTest, testing::ValuesIn(lockedCases),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace lanterna::test
