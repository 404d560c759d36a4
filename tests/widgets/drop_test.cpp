// Files and folders dropped on the file list from a file manager.
#include "mainwindow_fixture.h"

#include "shell/filelist.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace lanterna::test {
namespace {

using Paths = std::vector<std::string>;

class DropTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Open();
    }
    // Drags `urls` over the list and drops them; answers whether the list
    // accepted the drag.
    bool Drop(const QList<QUrl>& urls)
    {
        // The events only point to the data, so it has to live until both have been delivered.
        QMimeData data;
        data.setUrls(urls);
        // An item view takes its drags through the viewport, so the events go there and not to the
        // list itself.
        QWidget* target = List()->viewport();
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // In a real drag a refused enter is never followed by a drop, so none is sent.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }
    static QUrl Url(const std::string& path)
    {
        return QUrl::fromLocalFile(QString::fromStdString(path));
    }
};

TEST_F(DropTest, DroppedFilesAreAddedAsAddAddsThem)
{
    const std::string a = Source("a.pas"), b = Source("b.txt"), c = Source("c.pas");
    Add({a});
    const int loads = Preview()->loadCount();
    ASSERT_TRUE(Drop({Url(c), Url(a), Url(b)}));
    // The listed a.pas is not added twice and keeps its place. The others follow in the order of
    // the drop, and b.txt is taken because it was named directly.
    EXPECT_EQ(window->entries(), (Paths{a, c, b}));
    EXPECT_EQ(List()->currentRow(), 0);
    EXPECT_TRUE(List()->selectedItems().isEmpty());
    // Three dropped files cause one load of the preview, not three.
    EXPECT_EQ(Preview()->loadCount(), loads + 1);
}

TEST_F(DropTest, ADroppedFolderAddsItsPascalSourcesInPathOrder)
{
    std::filesystem::create_directories(folder.path() / "src" / "sub");
    const std::string unit = Source("src/sub/unit.PAS"), project = Source("src/Project.dpr");
    Source("src/notes.txt");
    Source("src/page.htm");
    const std::string lazarus = Source("src/app.lpr");
    ASSERT_TRUE(Drop({Url(folder.file("src"))}));
    // Upper case sorts before lower case, so Project.dpr comes before app.lpr, and sub/unit.PAS is
    // last. The extension counts in either case, while notes.txt and page.htm are left out.
    EXPECT_EQ(window->entries(), (Paths{project, lazarus, unit}));
}

TEST_F(DropTest, ADropWithoutLocalFilesIsRefused)
{
    EXPECT_FALSE(Drop({QUrl("https://example.org/unit.pas")}));
    EXPECT_EQ(List()->count(), 0);
}

} // namespace
} // namespace lanterna::test
