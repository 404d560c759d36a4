// Ctrl+C and the file list's context menu put the current entry on the
// clipboard in every form, read back per type.
#include "common/copiedforms.h"
#include "mainwindow_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <string>

namespace lanterna::test {
namespace {

// Starts a test with "before" on the clipboard and two entries in the list, the second made
// current by a click.
class ClipboardTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Open();
        // A marker of plain text alone: if nothing is copied, "before" is still there and the HTML
        // and RTF forms read as empty.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        Add({Source("a.pas", "a := 1;\r\n"), Source("b.pas", "begin end.\r\n")});
        const QRect row = List()->visualItemRect(List()->item(1));
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, row.center());
    }
    static std::string Copied(const char* type)
    {
        // A missing type and a missing clipboard object both come back as the empty string.
        const QMimeData* data = QApplication::clipboard()->mimeData();
        return data ? data->data(QString::fromLatin1(type)).toStdString() : std::string();
    }
    void RequestMenuAt(int row)
    {
        // A row equal to count() means the empty space under the list: with two entries,
        // RequestMenuAt(2) aims 8 pixels below the bottom of item 1. The point is in viewport
        // coordinates, so the event goes to the viewport.
        const QPoint place =
            row < List()->count()
                ? List()->visualItemRect(List()->item(row)).center()
                : QPoint(5, List()->visualItemRect(List()->item(row - 1)).bottom() + 8);
        QContextMenuEvent event(QContextMenuEvent::Mouse, place,
                                List()->viewport()->mapToGlobal(place));
        QApplication::sendEvent(List()->viewport(), &event);
    }
};

TEST_F(ClipboardTest, CtrlCPutsTheCurrentEntryAsHtmlAsRichTextAndAsText)
{
    QTest::keyClick(List(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Copied("text/html"), ColouredBeginEnd);
    EXPECT_EQ(Copied("text/rtf"), ColouredBeginEndRtf);
    EXPECT_EQ(Copied("application/rtf"), ColouredBeginEndRtf);
    EXPECT_EQ(Copied("text/plain"), "begin end.\r\n");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ClipboardTest, CAloneCopiesNothing)
{
    QTest::keyClick(List(), Qt::Key_C);
    EXPECT_EQ(Copied("text/plain"), "before");
    EXPECT_EQ(Copied("text/html"), "");
    EXPECT_EQ(Copied("text/rtf"), "");
}

TEST_F(ClipboardTest, TheMenuOverAnEntryHasOneItemThatCopies)
{
    RequestMenuAt(1);
    // The menu is looked up after sendEvent has returned, so it has to open without blocking.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("Copy as formatted text"));
    // Triggering the action from code does not close the popup, hence the close() after it.
    menu->actions().front()->trigger();
    menu->close();
    EXPECT_EQ(Copied("text/html"), ColouredBeginEnd);
    EXPECT_EQ(Copied("text/rtf"), ColouredBeginEndRtf);
    EXPECT_EQ(Copied("text/plain"), "begin end.\r\n");
}

// The request alone, without the press Qt's list would take the row from.
TEST_F(ClipboardTest, TheMenuOverAnotherEntryMakesItCurrentBeforeItCopies)
{
    // SetUp left row 1 current, so row 0 can only become current through the request.
    RequestMenuAt(0);
    EXPECT_EQ(List()->currentRow(), 0);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    menu->actions().front()->trigger();
    menu->close();
    EXPECT_EQ(Copied("text/plain"), "a := 1;\r\n");
}

TEST_F(ClipboardTest, NoMenuOpensBelowTheLastEntry)
{
    // Rows 0 and 1 exist; 2 is the empty space, and the request there must leave row 1 current.
    RequestMenuAt(2);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(List()->currentRow(), 1);
}

} // namespace
} // namespace lanterna::test
