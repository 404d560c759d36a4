// The style editor opened from the real main window: what New and Edit leave
// in the style list, the current style and "LastStyle".
#include "whenmodal.h"
#include "mainwindow_fixture.h"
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
        bool answered = false;
        WhenModal<TfSty>([&](TfSty& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>("eName");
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
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 1);
}

} // namespace
} // namespace lanterna::test
