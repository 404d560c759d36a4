// The style list and the style editor under Wine: New, Edit, Delete and the
// last style across a restart, with the editor worked through its controls.
#include "fixture.h"

#include "shell/stylelayout.h"
#include "shell/stylepresenter.h"
#include "styles/stylelist.h"

#include <functional>
#include <string>
#include <vector>

namespace lanterna::test {
namespace {

using Styles = Win32WindowTest;

// Replaces the whole text of the field at once; no key messages are involved.
void Type(win32::Form& form, const char* name, const char* text)
{
    SetWindowTextA(form.control(name), text);
}

// The name of the editor's control with the focus; "" for another window.
std::string FocusedName(win32::Form& editor)
{
    HWND focused = GetFocus();
    for (const ControlSpec& row : StyleControls) {
        // GetFocus gives null when no window of this thread has the focus, and null must not match
        // a row.
        if (focused && editor.control(row.name) == focused)
            return row.name;
    }
    return "";
}

TEST_F(Styles, TabGoesThroughTheEditorsFieldsAndNeverToAnElementButton)
{
    Open();
    // Holds the starting field and then one name for each Tab, so it ends up one longer than
    // StyleTabOrder.
    std::vector<std::string> order;
    workModal = [&](win32::Form& editor) {
        // A pressed element button is the one a radio group would make a stop.
        Click(editor, "bComment");
        Click(editor, "bString");
        SetFocus(editor.control(StyleTabOrder.front()));
        order.push_back(FocusedName(editor));
        for (std::size_t i = 0; i < StyleTabOrder.size(); ++i) {
            HWND before = GetFocus();
            // Posted, not sent: a sent key would go straight to the control's window procedure and
            // bypass the message loop, where Tab is turned into a move of the focus.
            PostMessageA(before, WM_KEYDOWN, VK_TAB, 1);
            EXPECT_TRUE(win32::PumpUntil([&] { return GetFocus() != before; }))
                << "Tab left the focus on " << order.back();
            order.push_back(FocusedName(editor));
        }
        Click(editor, "bCancel");
    };
    Click("CorelButton3");
    std::vector<std::string> expected(StyleTabOrder.begin(), StyleTabOrder.end());
    // The last Tab has to wrap round to the field where the walk began.
    expected.push_back(StyleTabOrder.front());
    EXPECT_EQ(order, expected);
}

TEST_F(Styles, NewByItsAcceleratorStoresTheStyleAndMakesItCurrent)
{
    Open();
    std::string caption;
    workModal = [&](win32::Form& editor) {
        caption = win32::WindowText(editor.hwnd());
        // The main window must be disabled while the editor is up, and enabled again once it has
        // closed.
        EXPECT_FALSE(IsWindowEnabled(window->hwnd()));
        Type(editor, "eName", "Night");
        Click(editor, "bOk");
    };
    PressAlt('N', [&] { return modalsShown == 1; });
    EXPECT_EQ(caption, "New Style");
    EXPECT_TRUE(IsWindowEnabled(window->hwnd()));
    // "Styles" is a count and "LastStyle" an index from zero: with Default at 0, the new style is
    // number 1 and the count becomes 2.
    EXPECT_EQ(Stored("Styles"), 2);
    EXPECT_EQ(Stored("LastStyle"), 1);
    EXPECT_EQ(RegGetString(HKCU, StyleKey(1), "Name"), "Night");
    EXPECT_EQ(RegGetInteger(HKCU, StyleKey(1), "Font Size"), NewStyleFontSize);
    EXPECT_EQ(RegGetInteger(HKCU, StyleKey(1) + "\\Reserved", "Bold"), 1);
    EXPECT_EQ(StyleNames(), (std::vector<std::string>{"Default", "Night"}));
    EXPECT_EQ(SelectedStyle(), 1);
    EXPECT_EQ(window->styleIndex(), 1);
}

TEST_F(Styles, NewWithoutANameIsRefusedAndCancelWritesNothing)
{
    Open();
    bool stayedOpen = false;
    workModal = [&](win32::Form& editor) {
        // Nothing has been typed, so the name is still empty: OK must show one box and leave the
        // editor open for the Cancel below.
        Click(editor, "bOk");
        stayedOpen = !editor.closed();
        Click(editor, "bCancel");
    };
    Click("CorelButton1");
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].text, EmptyStyleNameMessage);
    EXPECT_EQ(Stored("Styles"), 1);
    EXPECT_EQ(StyleNames().size(), 1U);
}

TEST_F(Styles, EditShowsTheElementAndStoresColourAndFlags)
{
    Open();
    chosenColor = 0x123456;
    // Both flags start as the opposite of what is expected, so the test also fails if the editor
    // callback never runs.
    bool boldEnabledForIdentifier = true;
    bool italicShownForComment = false;
    workModal = [&](win32::Form& editor) {
        EXPECT_EQ(win32::WindowText(editor.hwnd()), "Edit Style");
        EXPECT_EQ(win32::WindowText(editor.control("eName")), "Default");
        Click(editor, "bIdentifier");
        boldEnabledForIdentifier = IsWindowEnabled(editor.control("cBold"));
        // Alt+C: the Comment button.
        PressAlt(editor.control("eName"), 'C', [&] {
            return SendMessageA(editor.control("bComment"), BM_GETCHECK, 0, 0) == BST_CHECKED;
        });
        italicShownForComment = SendMessageA(editor.control("cItalic"), BM_GETCHECK, 0, 0)
                                == BST_CHECKED;
        Click(editor, "bColor");
        // Comment starts out italic but not bold, so one click turns bold on and 1 is stored
        // below.
        Click(editor, "cBold");
        Type(editor, "eSize", "9");
        Click(editor, "bOk");
    };
    PressAlt('E', [&] { return modalsShown == 1; });
    EXPECT_FALSE(boldEnabledForIdentifier);
    EXPECT_TRUE(italicShownForComment);
    // The colour choice must start from the element's current colour, the grey of Comment, and not
    // from the one chosen afterwards.
    EXPECT_EQ(colorPresets, std::vector<std::int32_t>{0x808080});
    EXPECT_EQ(RegGetInteger(HKCU, StyleKey(0) + "\\Comment", "Color"), 0x123456);
    EXPECT_EQ(RegGetInteger(HKCU, StyleKey(0) + "\\Comment", "Bold"), 1);
    // The 9 typed into the size field is stored as 7.
    EXPECT_EQ(RegGetInteger(HKCU, StyleKey(0), "Font Size"), 7);
    EXPECT_EQ(Stored("Styles"), 1);
}

TEST_F(Styles, EnterOnTheFocusedCancelClosesTheEditorWithoutWriting)
{
    Open();
    bool closed = false;
    workModal = [&](win32::Form& editor) {
        Type(editor, "eName", "Changed");
        SetFocus(editor.control("bCancel"));
        // The key stays queued until a message loop takes it. Enter must press the focused Cancel
        // and not OK, which would store "Changed".
        PostMessageA(editor.control("bCancel"), WM_KEYDOWN, VK_RETURN, 1);
        closed = true;
    };
    Click("CorelButton3");
    EXPECT_TRUE(closed);
    EXPECT_EQ(RegGetString(HKCU, StyleKey(0), "Name"), "Default");
}

TEST_F(Styles, EscapeClosesTheEditorWithoutWriting)
{
    Open();
    workModal = [&](win32::Form& editor) {
        Type(editor, "eName", "Changed");
        // Escape is pressed in the name field, so the edit control must not keep the key from
        // closing the editor, and the typed name must be dropped.
        PostMessageA(editor.control("eName"), WM_KEYDOWN, VK_ESCAPE, 1);
    };
    Click("CorelButton3");
    EXPECT_EQ(RegGetString(HKCU, StyleKey(0), "Name"), "Default");
}

TEST_F(Styles, DeleteAsksAndRemovesTheLastStyle)
{
    Open();
    workModal = [&](win32::Form& editor) {
        Type(editor, "eName", "Second");
        Click(editor, "bOk");
    };
    Click("CorelButton1");
    ASSERT_EQ(SelectedStyle(), 1);
    // The first answer is No, and the count must stay at 2. The question asked again with Yes is
    // then the second box, which is why boxes[1] is checked below.
    answers = {BoxAnswer::No};
    Click("CorelButton2");
    EXPECT_EQ(Stored("Styles"), 2);
    answers = {BoxAnswer::Yes};
    PressAlt('T', [&] { return boxes.size() == 2; });
    EXPECT_EQ(boxes[1].kind, BoxKind::Question);
    EXPECT_EQ(boxes[1].text, "Are you sure ?");
    EXPECT_EQ(Stored("Styles"), 1);
    EXPECT_FALSE(RegHasKey(HKCU, StyleKey(1)));
    EXPECT_EQ(StyleNames(), std::vector<std::string>{"Default"});
    // The deleted style was the current one, so the stored index falls back from 1 to 0.
    EXPECT_EQ(Stored("LastStyle"), 0);
}

TEST_F(Styles, TheDefaultStyleCannotBeDeleted)
{
    Open();
    Click("CorelButton2");
    ASSERT_EQ(boxes.size(), 1U);
    // An error takes the place of the question: there is nothing to confirm, and the key stays.
    EXPECT_EQ(boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes[0].text, "Impossible to delete de default style.");
    EXPECT_TRUE(RegHasKey(HKCU, StyleKey(0)));
}

TEST_F(Styles, TheLastStyleComesBackAfterARestart)
{
    Open();
    workModal = [&](win32::Form& editor) {
        Type(editor, "eName", "Kept");
        Click(editor, "bOk");
    };
    Click("CorelButton1");
    // Creating the style already stored 1 as the last one. Going to 0 first shows that a pick
    // writes the value, so the 1 found after reopening comes from the second pick.
    PickStyle(0);
    EXPECT_EQ(Stored("LastStyle"), 0);
    PickStyle(1);
    // Opening again stands for the restart: list and selection have to come from the registry.
    Open();
    EXPECT_EQ(StyleNames(), (std::vector<std::string>{"Default", "Kept"}));
    EXPECT_EQ(SelectedStyle(), 1);
    EXPECT_EQ(window->styleIndex(), 1);
}

TEST_F(Styles, PickingTheChosenFirstEntryAgainWritesARemovedBuiltInStyleAgain)
{
    Open();
    ASSERT_EQ(SelectedStyle(), 0);
    RegRemoveKey(HKCU, StyleKey(0));
    // The selection does not change here, yet the pick must still count: it writes the removed key
    // again with the built-in values.
    PickStyle(0);
    EXPECT_EQ(RegGetString(HKCU, StyleKey(0), "Name"), "Default");
    EXPECT_EQ(RegGetInteger(HKCU, StyleKey(0), "Font Size"), 3);
    EXPECT_EQ(RegGetInteger(HKCU, StyleKey(0) + "\\Comment", "Italic"), 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Styles, AnArrowKeyOnTheClosedListPicksAndEscapeInTheOpenOnePicksNothing)
{
    // The store is filled before the window opens, so that the list has entries below the first
    // for the arrow key to reach.
    RegPutInteger(HKCU, StyleKeyRoot, "Styles", 3);
    for (std::int32_t n = 0; n < 3; ++n)
        defaultstyle(n);
    Open();
    HWND styles = Control("cb");
    SendMessageA(styles, CB_SHOWDROPDOWN, TRUE, 0);
    // In the open list the arrow only moves the highlight. Escape then closes the list, and window
    // and registry must both stay at 0.
    SendMessageA(styles, WM_KEYDOWN, VK_DOWN, 1);
    SendMessageA(styles, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(SelectedStyle(), 0);
    EXPECT_EQ(window->styleIndex(), 0);
    EXPECT_EQ(Stored("LastStyle"), 0);

    // With the list closed, the same key picks at once, from 0 to 1, and the pick is stored.
    SendMessageA(styles, WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(SelectedStyle(), 1);
    EXPECT_EQ(window->styleIndex(), 1);
    EXPECT_EQ(Stored("LastStyle"), 1);
}

TEST_F(Styles, OkAfterTheStoreChangedSaysWhatHappenedKeepsTheEditorOpenAndOkAgainStores)
{
    const struct {
        const char* label;
        // Runs while the editor is open, between typing the name and the first OK, so the store
        // changes behind the window's back.
        std::function<void()> meanwhile;
        const char* refusal;
        std::vector<std::string> listed;
    } cases[] = {
        {"another window added a style",
         [] {
             // A second list with its own loaded state writes to the same registry keys, as
             // another window would; the list of the window under test does not learn of it.
             StyleList other;
             other.load();
             EditorState state;
             other.storeNew({"Other", "Tahoma", 2}, state);
         },
         StylesChangedElsewhereMessage,
         {"Default", "Other", "Typed"}},
        {"another program removed the stored styles",
         [] { RegRemoveKey(HKCU, StyleKeyRoot); },
         "Failed to get data for 'Styles'; the list has been reloaded.",
         {"Default", "Typed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases share one fixture, so each starts from an empty store and no boxes. Otherwise
        // the second would find the first one's three styles and its box.
        RegRemoveKey(HKCU, StyleKeyRoot);
        boxes.clear();
        Open();
        bool openAfterRefusal = false;
        std::string nameAfterRefusal;
        bool closedAfterSecondOk = false;
        workModal = [&](win32::Form& editor) {
            Type(editor, "eName", "Typed");
            c.meanwhile();
            Click(editor, "bOk");
            openAfterRefusal = !editor.closed();
            nameAfterRefusal = win32::WindowText(editor.control("eName"));
            // The refusal reloaded the list, so the same OK now succeeds without typing the name
            // again.
            Click(editor, "bOk");
            closedAfterSecondOk = editor.closed();
            // Closes the editor if the second OK was refused as well, so that the test fails on
            // its checks and does not hang in the modal loop.
            if (!editor.closed())
                Click(editor, "bCancel");
        };
        Click("CorelButton1");
        EXPECT_TRUE(openAfterRefusal);
        EXPECT_EQ(nameAfterRefusal, "Typed");
        EXPECT_TRUE(closedAfterSecondOk);
        // One box in all: the first OK was refused and the second raised nothing.
        ASSERT_EQ(boxes.size(), 1U);
        EXPECT_EQ(boxes[0].kind, BoxKind::Report);
        EXPECT_EQ(boxes[0].text, c.refusal);
        EXPECT_EQ(StyleNames(), c.listed);
        // The typed style goes to the end of the reloaded list. After another window's addition
        // that is index 2 of three styles; after the removal, Default is back at 0 and the typed
        // one is 1 of two.
        const auto last = static_cast<std::int32_t>(c.listed.size()) - 1;
        EXPECT_EQ(Stored("Styles"), last + 1);
        EXPECT_EQ(RegGetString(HKCU, StyleKey(last), "Name"), "Typed");
        EXPECT_EQ(SelectedStyle(), last);
        EXPECT_EQ(window->styleIndex(), last);
    }
}

TEST_F(Styles, AVeryLongNameIsShownCut)
{
    RegPutInteger(HKCU, StyleKeyRoot, "Styles", 2);
    defaultstyle(0);
    // The name has 1,048,576 characters. The list shows the first 61 and three dots, 64 in all.
    RegPutString(HKCU, StyleKey(1), "Name", std::string(1 << 20, 'x'));
    Open();
    const auto names = StyleNames();
    ASSERT_EQ(names.size(), 2U);
    EXPECT_EQ(names[1], std::string(61, 'x') + "...");
}

} // namespace
} // namespace lanterna::test
