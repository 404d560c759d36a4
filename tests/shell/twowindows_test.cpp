// Two main windows on one store, the first with its style editor open while
// the store changes under it: OK is refused with what happened, the editor
// stays open with everything entered, and OK again stores the style by the
// reloaded list.
#include "common/tempdir.h"
#include "fakeviews.h"
#include "shell/mainpresenter.h"
#include "shell/stylepresenter.h"
#include "styles/store.h"
#include "support/registry_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lanterna::test {
namespace {

using Texts = std::vector<std::string>;

constexpr int Comment = static_cast<int>(StyleElement::Comment);
constexpr std::int32_t ChosenColor = 0x123456;

// A window, and what its editor does while it is open.
class Window {
public:
    explicit Window(const std::string& folder)
        : presenter_(view, MainSettings{folder, [] { return std::string("stamp"); }, 1})
    {
        presenter_.FormCreate();
    }

    MainPresenter& presenter() { return presenter_; }
    void choose(int position) { presenter_.cbChange(position); }

    FakeMainView view;

private:
    MainPresenter presenter_;
};

// What the user does in the first window's editor, and what is seen.
struct EditorSession {
    std::optional<bool> closedAfterFirstOk;
    std::optional<bool> closedAfterSecondOk;
    std::string nameAfterFirstOk;
};

class TwoWindowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegRemoveKey(HKCU, StyleKeyRoot);
        RegPutInteger(HKCU, StyleKeyRoot, "Styles", 4);
        for (std::int32_t n = 0; n < 4; ++n) {
            defaultstyle(n);
            RegPutString(HKCU, StyleKey(n), "Name", stored[static_cast<std::size_t>(n)]);
            RegPutInteger(HKCU, StyleKey(n), "Font Size", 100 + n);
        }
        first = std::make_unique<Window>(folder.path().string());
        second = std::make_unique<Window>(folder.path().string());
    }
    void TearDown() override { RegRemoveKey(HKCU, StyleKeyRoot); }

    // Opens the first window's editor (New or Edit of `current`), types a
    // name and a size and picks a Comment colour, lets `meanwhile` change
    // the store, then presses OK twice.
    EditorSession work(bool isNew, int current, const std::function<void()>& meanwhile)
    {
        EditorSession session;
        first->choose(current);
        first->view.editor = [&](StyleEditorHost& host) {
            FakeStyleView dialog;
            dialog.colorAnswer = ChosenColor;
            StylePresenter editor(dialog, host);
            editor.FormCreate();
            dialog.nameText = "Typed";
            dialog.typedSize = "5";
            editor.bBackClick(Comment);
            editor.bColorClick();
            meanwhile();
            editor.bOkClick();
            session.closedAfterFirstOk = dialog.closed;
            session.nameAfterFirstOk = dialog.nameText;
            if (!dialog.closed)
                editor.bOkClick();
            session.closedAfterSecondOk = dialog.closed;
        };
        if (isNew)
            first->presenter().CorelButton1Click();
        else
            first->presenter().CorelButton3Click();
        return session;
    }

    // Adds a style named "Other" through the second window's editor.
    void secondWindowAdds()
    {
        second->view.editor = [](StyleEditorHost& host) {
            EditorState state;
            host.storeStyle(StyleFields{"Other", "Tahoma", 2}, state);
        };
        second->presenter().CorelButton1Click();
    }
    // Deletes the style at `position` through the second window.
    void secondWindowDeletes(int position)
    {
        second->choose(position);
        second->presenter().CorelButton2Click();
    }

    static Texts StoredNames()
    {
        return ReadStyleNames(RegGetInteger(HKCU, StyleKeyRoot, "Styles"));
    }
    // The style stored under `number` is the one typed in the editor.
    static void ExpectTyped(std::int32_t number)
    {
        EXPECT_EQ(RegGetString(HKCU, StyleKey(number), "Name"), "Typed");
        EXPECT_EQ(RegGetInteger(HKCU, StyleKey(number), "Font Size"), 5);
        EXPECT_EQ(RegGetInteger(HKCU, StyleKey(number) + "\\Comment", "Color"), ChosenColor);
    }
    // The window lists, and the store holds, `names` after the second OK.
    void ExpectRefusedOnceThenStored(const EditorSession& session, const std::string& refusal,
                                     const Texts& names)
    {
        EXPECT_EQ(session.closedAfterFirstOk, std::nullopt) << "the editor closed at the refusal";
        EXPECT_EQ(session.nameAfterFirstOk, "Typed");
        EXPECT_EQ(session.closedAfterSecondOk, true);
        Texts reports;
        for (const auto& box : boxes.shown) {
            if (box.kind != BoxKind::Question)
                reports.push_back(box.text);
        }
        EXPECT_EQ(reports, Texts{refusal});
        EXPECT_EQ(first->view.styleNames, names);
        EXPECT_EQ(StoredNames(), names);
    }

    const Texts stored{"Default", "Dark", "Print", "Web"};
    TempDir folder;
    RecordedBoxes boxes;
    // Opened on the store SetUp makes.
    std::unique_ptr<Window> first;
    std::unique_ptr<Window> second;
};

TEST_F(TwoWindowsTest, NewAfterAnotherWindowAddedAStyleStoresUnderTheNextNumberOnTheSecondOk)
{
    const EditorSession session = work(true, 1, [&] { secondWindowAdds(); });
    ExpectRefusedOnceThenStored(session, StylesChangedElsewhereMessage,
                                {"Default", "Dark", "Print", "Web", "Other", "Typed"});
    ExpectTyped(5);
    EXPECT_EQ(first->view.styleSelected, 5);
    EXPECT_EQ(first->presenter().styleIndex(), 5);
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "LastStyle"), 5);
}

TEST_F(TwoWindowsTest, NewAfterAnotherProgramRemovedTheStylesSaysSoAndStoresOnTheSecondOk)
{
    const EditorSession session = work(true, 1, [] { RegRemoveKey(HKCU, StyleKeyRoot); });
    ExpectRefusedOnceThenStored(session,
                                "Failed to get data for 'Styles'; the list has been reloaded.",
                                {"Default", "Typed"});
    ExpectTyped(1);
    EXPECT_EQ(RegGetInteger(HKCU, StyleKey(0), "Font Size"), 3) << "the built-in style";
    EXPECT_EQ(first->view.styleSelected, 1);
    EXPECT_EQ(first->presenter().styleIndex(), 1);
}

TEST_F(TwoWindowsTest, EditAfterAnEarlierStyleWasDeletedStoresOverTheEditedStyleWhereItNowIs)
{
    const EditorSession session = work(false, 2, [&] { secondWindowDeletes(1); });
    ExpectRefusedOnceThenStored(session, StylesChangedElsewhereMessage,
                                {"Default", "Typed", "Web"});
    ExpectTyped(1);
    EXPECT_EQ(RegGetInteger(HKCU, StyleKey(2), "Font Size"), 103) << "Web was written over";
    EXPECT_EQ(first->view.styleSelected, 1);
    EXPECT_EQ(first->presenter().styleIndex(), 1);
}

TEST_F(TwoWindowsTest, EditOfAStyleAnotherWindowDeletedAddsItAsANewStyleOnTheSecondOk)
{
    const EditorSession session = work(false, 3, [&] { secondWindowDeletes(3); });
    // The list, reloaded, has nothing selected until the style is added.
    ExpectRefusedOnceThenStored(session, StylesChangedElsewhereMessage,
                                {"Default", "Dark", "Print", "Typed"});
    ExpectTyped(3);
    EXPECT_EQ(first->view.styleSelected, 3);
    EXPECT_EQ(first->presenter().styleIndex(), 3);
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "LastStyle"), 3);
}

TEST_F(TwoWindowsTest, DeleteAfterAnotherProgramRemovedTheStylesSaysSo)
{
    first->choose(2);
    RegRemoveKey(HKCU, StyleKeyRoot);
    first->presenter().CorelButton2Click();
    EXPECT_EQ(
        boxes.texts(),
        (Texts{DeleteQuestion, "Failed to get data for 'Styles'; the list has been reloaded."}));
    EXPECT_EQ(first->view.styleNames, Texts{"Default"});
    EXPECT_EQ(StoredNames(), Texts{"Default"});
}

} // namespace
} // namespace lanterna::test
