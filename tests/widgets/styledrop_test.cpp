// Style files dropped on the style list from a file manager.
#include "mainwindow_fixture.h"

#include "styles/stylefile.h"
#include "styles/styleshare.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace lanterna::test {
namespace {

// Sends a drag-enter and then a drop event straight to the style list, with no real drag going on.
// SetUp opens the window with the built-in style as its one entry; a test writes a style file into
// its own folder, passes the file's URL to Drop, and reads the outcome from the list, the window
// and the store.
class StyleDropTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Open();
    }
    // Drags `urls` over the style list and drops them; answers whether the
    // list accepted the drag.
    bool Drop(const QList<QUrl>& urls)
    {
        // Both events only point at this data, so it has to outlive them.
        QMimeData data;
        data.setUrls(urls);
        QWidget* target = Styles();
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // Qt sends no drop to a widget that refused the enter, so the drag ends here.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }
    QUrl StyleFile(const char* file, const std::string& name)
    {
        Style style = BuiltInStyle();
        style.name = name;
        WriteFileBytes(folder.file(file), StyleFileText(style));
        return QUrl::fromLocalFile(QString::fromStdString(folder.file(file)));
    }
};

TEST_F(StyleDropTest, ADroppedStyleFileIsImportedAndShownSelected)
{
    ASSERT_TRUE(Drop({StyleFile("mine.style", "Mine")}));
    ASSERT_EQ(Styles()->count(), 2);
    EXPECT_EQ(Styles()->itemText(1), "Mine");
    EXPECT_EQ(Styles()->currentIndex(), 1);
    EXPECT_EQ(window->styleIndex(), 1);
    // Read back from the store, so listing the style without saving it would fail.
    EXPECT_EQ(ReadStoredStyle(1).name, "Mine");
}

TEST_F(StyleDropTest, ADropWithoutLocalFilesIsRefused)
{
    EXPECT_FALSE(Drop({QUrl("https://example.org/mine.style")}));
    EXPECT_EQ(Styles()->count(), 1);
}

} // namespace
} // namespace lanterna::test
