// Ctrl+C and the file list's context menu put the current entry on the
// clipboard in every form, read back per type.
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

// "begin end." and its line end in the built-in style: the page's PRE block.
constexpr const char* ColouredBeginEnd =
    "<PRE>\r\n"
    "<FONT FACE=\"Tahoma\" SIZE=\"3\" COLOR=\"#000000\">\r\n"
    "<B><FONT COLOR=\"#000080\">begin</FONT></B> <B><FONT COLOR=\"#000080\">end</FONT></B>"
    "<FONT COLOR=\"#0000FF\">.</FONT>\r\n"
    "</FONT>\r\n"
    "</PRE>\r\n";

class ClipboardTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Open();
        QApplication::clipboard()->setText(QStringLiteral("before"));
        Add({Source("a.pas", "a := 1;\r\n"), Source("b.pas", "begin end.\r\n")});
        const QRect row = List()->visualItemRect(List()->item(1));
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, row.center());
    }
    static std::string Copied(const char* type)
    {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        return data ? data->data(QString::fromLatin1(type)).toStdString() : std::string();
    }
    void RequestMenuAt(int row)
    {
        const QPoint place =
            row < List()->count()
                ? List()->visualItemRect(List()->item(row)).center()
                : QPoint(5, List()->visualItemRect(List()->item(row - 1)).bottom() + 8);
        QContextMenuEvent event(QContextMenuEvent::Mouse, place,
                                List()->viewport()->mapToGlobal(place));
        QApplication::sendEvent(List()->viewport(), &event);
    }
};

TEST_F(ClipboardTest, CtrlCPutsTheCurrentEntryAsHtmlAndAsText)
{
    QTest::keyClick(List(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Copied("text/html"), ColouredBeginEnd);
    EXPECT_EQ(Copied("text/plain"), "begin end.\r\n");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ClipboardTest, CAloneCopiesNothing)
{
    QTest::keyClick(List(), Qt::Key_C);
    EXPECT_EQ(Copied("text/plain"), "before");
    EXPECT_EQ(Copied("text/html"), "");
}

TEST_F(ClipboardTest, TheMenuOverAnEntryHasOneItemThatCopies)
{
    RequestMenuAt(1);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("Copy as formatted text"));
    menu->actions().front()->trigger();
    menu->close();
    EXPECT_EQ(Copied("text/html"), ColouredBeginEnd);
    EXPECT_EQ(Copied("text/plain"), "begin end.\r\n");
}

TEST_F(ClipboardTest, NoMenuOpensBelowTheLastEntry)
{
    RequestMenuAt(2);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

} // namespace
} // namespace lanterna::test
