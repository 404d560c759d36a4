// The style editor opened from the real main window: what New and Edit leave
// in the style list, the current style and "LastStyle".
#include "whenmodal.h"
#include "mainwindow_fixture.h"
#include "shell/stylepresenter.h"
#include "styles/stylelist.h"
#include "widgets/stylewindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace lanterna::test {
namespace {

class EditorFlowTest : public MainWindowTest {
protected:
    // Clicks `opener` and, once the editor is up, types `name` and presses OK.
    void RunEditor(const char* opener, const QString& name)
    {
        // Stays false if no editor ever opens, which would otherwise pass unnoticed.
        bool answered = false;
        // The answer is registered before the click, because the click does not return until the
        // modal editor has closed.
        WhenModal<TfSty>([&](TfSty& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>("eName");
            // Edit opens with the stored name, so it is selected first and the typing replaces it
            // instead of adding to it.
            edit->selectAll();
            QTest::keyClicks(edit, name);
            QTest::mouseClick(dialog.findChild<QWidget*>("bOk"), Qt::LeftButton);
            answered = true;
        });
        ButtonNamed(opener)->click();
        EXPECT_TRUE(answered);
    }

    QStringList Entries() const
    {
        QStringList names;
        for (int i = 0; i < Styles()->count(); ++i)
            names << Styles()->itemText(i);
        return names;
    }
};

TEST_F(EditorFlowTest, NewAppendsSelectsAndRemembersTheStyle)
{
    TfPri& window = Open();
    RunEditor("CorelButton1", "Evening");
    EXPECT_EQ(Entries(), (QStringList{"Default", "Evening"}));
    // The new style sits at index 1 behind "Default". The list, the window and "LastStyle" must
    // agree on that index, while "Styles" holds the count, 2.
    EXPECT_EQ(Styles()->currentIndex(), 1);
    EXPECT_EQ(window.styleIndex(), 1);
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "LastStyle"), 1);
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 2);
    EXPECT_EQ(RegGetString(HKCU, StyleKey(1), "Name"), "Evening");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(EditorFlowTest, EditStoresTheNameAndTheListShowsItAtOnce)
{
    TfPri& window = Open();
    RunEditor("CorelButton3", "Renamed");
    EXPECT_EQ(Entries(), QStringList{"Renamed"});
    EXPECT_EQ(Styles()->currentIndex(), 0);
    EXPECT_EQ(window.styleIndex(), 0);
    EXPECT_EQ(RegGetString(HKCU, StyleKey(0), "Name"), "Renamed");
    // Editing stores in place, so the count stays at 1.
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 1);
}

// --- the store changed while the editor was open ------------------------------

struct StoreChangeCase {
    const char* label;
    // Changes the store behind the open editor's back, after the name is typed and before OK is
    // pressed.
    std::function<void()> meanwhile;
    const char* refusal;
    // The whole style list after the second OK, with the typed style at its end.
    QStringList listed;
};

class StoreChangedUnderTheEditorTest : public EditorFlowTest,
                                       public testing::WithParamInterface<StoreChangeCase> { };

TEST_P(StoreChangedUnderTheEditorTest, OkSaysWhatHappenedKeepsTheEditorOpenAndOkAgainStores)
{
    TfPri& window = Open();
    // Results are noted inside the modal editor and checked after it has closed, when the dialog
    // can no longer be asked.
    bool openAfterRefusal = false;
    QString nameAfterRefusal;
    bool closedAfterSecondOk = false;
    WhenModal<TfSty>([&](TfSty& dialog) {
        QTest::keyClicks(dialog.findChild<QLineEdit*>("eName"), "Typed");
        GetParam().meanwhile();
        QWidget* ok = dialog.findChild<QWidget*>("bOk");
        QTest::mouseClick(ok, Qt::LeftButton);
        openAfterRefusal = dialog.isVisible();
        nameAfterRefusal = dialog.findChild<QLineEdit*>("eName")->text();
        // The refusal has brought the list up to date, so the same OK, with nothing retyped, now
        // succeeds.
        QTest::mouseClick(ok, Qt::LeftButton);
        closedAfterSecondOk = !dialog.isVisible();
        // If the second OK failed too, the editor would stay open and the click that opened it
        // would never return. Rejecting lets the test end and report.
        if (dialog.isVisible())
            dialog.reject();
    });
    ButtonNamed("CorelButton1")->click();
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(nameAfterRefusal, "Typed");
    EXPECT_TRUE(closedAfterSecondOk);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxKind::Report);
    EXPECT_EQ(boxes[0].text, GetParam().refusal);
    EXPECT_EQ(Entries(), GetParam().listed);
    // The typed style is the last one. With "Default", "Other" and "Typed" listed, its index is 2
    // and "Styles" must hold 3; after the removal case the index is 1 and the count 2.
    const auto last = static_cast<std::int32_t>(GetParam().listed.size()) - 1;
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), last + 1);
    EXPECT_EQ(RegGetString(HKCU, StyleKey(last), "Name"), "Typed");
    // The size is read back as well, to show that the refused attempt did not cost the new style
    // its preset values.
    EXPECT_EQ(RegGetInteger(HKCU, StyleKey(last), "Font Size"), NewStyleFontSize);
    EXPECT_EQ(Styles()->currentIndex(), last);
    EXPECT_EQ(window.styleIndex(), last);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreChangedUnderTheEditorTest,
    testing::Values(StoreChangeCase{"AnotherWindowAddedAStyle",
                                    [] {
                                        // A second list with its own editor state stores a style
                                        // as another window would, so the editor's own list is out
                                        // of date when OK is pressed.
                                        StyleList other;
                                        other.load();
                                        EditorState state;
                                        other.storeNew({"Other", "Tahoma", 2}, state);
                                    },
                                    StylesChangedElsewhereMessage,
                                    {"Default", "Other", "Typed"}},
                    StoreChangeCase{"AnotherProgramRemovedTheStyles",
                                    [] { RegRemoveKey(HKCU, StyleKeyRoot); },
                                    "Failed to get data for 'Styles'; the list has been reloaded.",
                                    {"Default", "Typed"}}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace lanterna::test
