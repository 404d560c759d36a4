// Adding, removing and choosing files, and the page the preview shows.
#include "mainwindow_fixture.h"

#include "whenmodal.h"
#include "widgets/widgets.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QTest>

#include <filesystem>

namespace lanterna::test {
namespace {

using Paths = std::vector<std::string>;

// Builds the window with no named files, so a test here starts from an empty list and fills it
// through Add. Tests that need other start-up conditions use the sibling fixtures, whose window is
// created in the test body.
class FileListTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: it clears the registry key and installs the box responder,
        // and Open runs the window's start-up at once, which must already find both in place.
        MainWindowTest::SetUp();
        Open();
    }
    // Changes the selection but not the current row, so tests can vary the two separately. An
    // empty list of rows leaves nothing selected. Each row must exist, because item() returns null
    // for one out of range.
    void SelectOnly(std::initializer_list<int> rows)
    {
        List()->clearSelection();
        for (int row : rows)
            List()->item(row)->setSelected(true);
    }
    void Click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // visualItemRect gives viewport coordinates, so the click has to go to the viewport and
        // not to the list widget itself.
        const QRect box = List()->visualItemRect(List()->item(row));
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, modifiers, box.center());
    }
};

// The window as the command line starts it.
class NamedPathsTest : public MainWindowTest { };

// The repeated path is dropped silently, while the missing one is reported in a box and does not
// stop the files after it from being added. The first entry becomes current without being
// selected, and that is enough to fill the size label: "begin end." plus its newline is 11 bytes.
TEST_F(NamedPathsTest, TheNamedFilesAreListedOnceAndTheRestRefusedInOneBox)
{
    const std::string a = Source("a.pas"), b = Source("b.dpr");
    const std::string missing = folder.file("missing.pas");
    Open({a, missing, b, a});
    EXPECT_EQ(window->entries(), (Paths{a, b}));
    ASSERT_EQ(List()->count(), 2);
    EXPECT_EQ(List()->item(1)->text(), QString::fromStdString(b));
    EXPECT_EQ(List()->currentRow(), 0);
    EXPECT_TRUE(List()->selectedItems().isEmpty());
    EXPECT_EQ(SizeLabel("lPasSize"), "11");
    EXPECT_EQ(dialogsShown, 0);
    ASSERT_EQ(BoxTexts(),
              std::vector<std::string>{"These are not files, so they were not added to the list:"});
    EXPECT_EQ(boxes[0].details, missing);
}

TEST_F(NamedPathsTest, TheCommandLinesPathsAfterTheProgramAreMadeFull)
{
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder.path().string())));
    // Read back from QDir instead of taken from the folder's own path, since the working directory
    // may be reported with symbolic links resolved and the expected paths must match that form.
    const std::string here = QDir::currentPath().toStdString();
    // Only the first argument is dropped as the program. The same word at the end is kept as a
    // file name, "sub/.." is folded away though no such folder was made, and the absolute path
    // stays as it is.
    const Paths named = NamedPathsOf(
        {"lanterna", "a.pas", "/src/b.dpr", "sub/../c.pas", "./my unit.pas", "lanterna"});
    // The working directory belongs to the whole process, so it is restored before the checks and
    // later tests do not inherit it.
    QDir::setCurrent(before);
    EXPECT_EQ(named, (Paths{here + "/a.pas", "/src/b.dpr", here + "/c.pas", here + "/my unit.pas",
                            here + "/lanterna"}));
    EXPECT_EQ(NamedPathsOf({"lanterna"}), Paths{});
}

TEST_F(FileListTest, AddAppendsNewFilesInTheChosenOrderAndSkipsListedOnes)
{
    const std::string a = Source("a.pas"), b = Source("b.pas"), upperA = Source("A.pas");
    Add({b, a});
    // Of these four, a and b are already listed and are skipped, leaving c and A to be appended in
    // that order. c.pas was never written to disk: unlike paths named on the command line, chosen
    // ones are listed without a box even if missing.
    Add({a, folder.file("c.pas"), upperA, b});
    // File names are case-sensitive here: A.pas is another file than a.pas.
    EXPECT_EQ(window->entries(), (Paths{b, a, folder.file("c.pas"), upperA}));
    EXPECT_EQ(List()->currentRow(), 0);
    EXPECT_TRUE(List()->selectedItems().isEmpty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FileListTest, AddingDoesNotMoveTheCurrentEntry)
{
    Add({Source("a.pas"), Source("b.pas")});
    // NoUpdate moves the current row without selecting it.
    List()->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    Add({Source("c.pas")});
    EXPECT_EQ(List()->currentRow(), 1);
}

TEST_F(FileListTest, ACancelledDialogStillRefreshes)
{
    const int loads = Preview()->loadCount();
    // An empty choice stands for a cancelled dialog.
    Add({});
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(Preview()->loadCount(), loads + 1);
    EXPECT_EQ(Preview()->pagePath().toStdString(), window->startPagePath());
}

TEST_F(FileListTest, ClearRemovesTheSelectedEntriesAndAlwaysRefreshes)
{
    const Paths files{Source("a.pas"), Source("b.pas"), Source("c.pas"), Source("d.pas")};
    Add(files);
    // The cases run in order on one list, each starting from what the last one left. After
    // "neighbours" only a and d remain, so rows 0 and 1 are then everything.
    const struct {
        const char* label;
        std::initializer_list<int> selected;
        Paths left;
    } cases[] = {
        {"nothing selected", {}, files},
        {"neighbours", {1, 2}, {files[0], files[3]}},
        {"everything", {0, 1}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SelectOnly(c.selected);
        const int loads = Preview()->loadCount();
        ButtonNamed("bClear")->click();
        EXPECT_EQ(window->entries(), c.left);
        EXPECT_EQ(Preview()->loadCount(), loads + 1);
        EXPECT_TRUE(List()->selectedItems().isEmpty());
        // currentRow() is -1 when there is no current entry, so this demands one exactly when the
        // list still has files.
        EXPECT_EQ(List()->currentRow() >= 0, !c.left.empty());
    }
    EXPECT_EQ(Preview()->pagePath().toStdString(), window->startPagePath());
    EXPECT_EQ(SizeLabel("lPasSize"), "0");
    EXPECT_EQ(SizeLabel("lHtmSize"), "0");
}

// Removing row 1 of three moves c up into row 1, which stays current. Removing row 1 again leaves
// no such row, so the mark falls back to row 0.
TEST_F(FileListTest, AfterClearTheFocusMarkKeepsItsRowOrGoesToTheLast)
{
    const Paths files{Source("a.pas"), Source("b.pas"), Source("c.pas")};
    Add(files);
    List()->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    SelectOnly({1});
    ButtonNamed("bClear")->click();
    EXPECT_EQ(window->entries(), (Paths{files[0], files[2]}));
    EXPECT_EQ(List()->currentRow(), 1);
    EXPECT_EQ(Preview()->pagePath().toStdString(), window->startPagePath());
    EXPECT_EQ(SizeLabel("lPasSize"), "11");
    SelectOnly({1});
    ButtonNamed("bClear")->click();
    EXPECT_EQ(window->entries(), Paths{files[0]});
    EXPECT_EQ(List()->currentRow(), 0);
    EXPECT_TRUE(List()->selectedItems().isEmpty());
}

TEST_F(FileListTest, DeleteWithAnyModifierRemovesTheSelectedEntries)
{
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        Add({Source("a.pas"), Source("b.pas")});
        SelectOnly({0});
        const int loads = Preview()->loadCount();
        QTest::keyClick(List(), Qt::Key_Delete, modifiers);
        EXPECT_EQ(window->entries(), Paths{folder.file("b.pas")});
        EXPECT_EQ(Preview()->loadCount(), loads + 1);
        // Takes out b as well, so the next round starts empty. Otherwise b would be skipped as
        // already listed and a would land after it.
        SelectOnly({0});
        QTest::keyClick(List(), Qt::Key_Delete, modifiers);
    }
}

// Delete on an empty list does not even reload the page, whereas the Clear button refreshes with
// nothing selected.
TEST_F(FileListTest, DeleteOnAnEmptyListDoesNothingAtAllAndOtherKeysRemoveNothing)
{
    const int loads = Preview()->loadCount();
    QTest::keyClick(List(), Qt::Key_Delete);
    EXPECT_EQ(Preview()->loadCount(), loads);
    Add({Source("a.pas")});
    SelectOnly({0});
    QTest::keyClick(List(), Qt::Key_Backspace);
    EXPECT_EQ(List()->count(), 1);
}

TEST_F(FileListTest, ThePreviewShowsTheHtmPageElseTheHtmlPageElseTheStartPage)
{
    const std::string source = Source("unit.pas", std::string(1234567, 'x'));
    Add({source});
    EXPECT_EQ(Preview()->pagePath().toStdString(), window->startPagePath());
    // The expected text is built with the default locale's separator, so 1234567 may read
    // 1,234,567 or 1.234.567.
    const QString separator = QLocale().groupSeparator();
    EXPECT_EQ(SizeLabel("lPasSize"), "1" + separator + "234" + separator + "567");
    EXPECT_EQ(SizeLabel("lHtmSize"), "0");

    WriteFileBytes(folder.file("unit.html"), "<P>html page</P>");
    // The page was written after the entry was added, so it takes a click to make the window look
    // for it again.
    Click(0);
    EXPECT_EQ(Preview()->pagePath().toStdString(), folder.file("unit.html"));
    EXPECT_EQ(SizeLabel("lHtmSize"), "16");
    EXPECT_TRUE(Preview()->toPlainText().contains("html page"));

    // Both pages now exist and the .htm one wins even though it is empty. Its size shows as blank,
    // unlike the "0" shown when there is no page.
    WriteFileBytes(folder.file("unit.htm"), "");
    Click(0);
    EXPECT_EQ(Preview()->pagePath().toStdString(), folder.file("unit.htm"));
    EXPECT_EQ(SizeLabel("lHtmSize"), "");
}

TEST_F(FileListTest, SizesOfAnEmptyAMissingAndAnHtmEntry)
{
    const std::string empty = Source("empty.pas", "");
    const std::string page = Source("page.htm", "<P>0123456789</P>");
    Add({empty, folder.file("gone.pas"), page});
    // A size label is blank for an empty file. For a missing file the source label says -1 and the
    // page label 0. An entry that is itself an .htm file serves as its own page, so both labels
    // give its 17 bytes.
    const struct {
        int row;
        const char* pasSize;
        const char* htmSize;
        std::string shown;
    } cases[] = {
        {0, "", "0", window->startPagePath()},
        {1, "-1", "0", window->startPagePath()},
        {2, "17", "17", page},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        Click(c.row);
        EXPECT_EQ(SizeLabel("lPasSize"), c.pasSize);
        EXPECT_EQ(SizeLabel("lHtmSize"), c.htmSize);
        EXPECT_EQ(Preview()->pagePath().toStdString(), c.shown);
    }
}

TEST_F(FileListTest, EveryClickReloadsThePageEvenWhenItIsAlreadyShown)
{
    const std::string source = Source("unit.pas");
    WriteFileBytes(folder.file("unit.htm"), "<P>first</P>");
    Add({source});
    Click(0);
    EXPECT_TRUE(Preview()->toPlainText().contains("first"));
    WriteFileBytes(folder.file("unit.htm"), "<P>second</P>");
    const int loads = Preview()->loadCount();
    Click(0);
    EXPECT_EQ(Preview()->loadCount(), loads + 1);
    EXPECT_TRUE(Preview()->toPlainText().contains("second"));
}

TEST_F(FileListTest, TheCurrentEntryNeedNotBeSelected)
{
    Add({Source("a.pas"), Source("b.pas")});
    WriteFileBytes(folder.file("b.htm"), "<P>b</P>");
    Click(1);
    // A Ctrl-click on a selected row deselects it but leaves it current, and the preview follows
    // the current row.
    Click(1, Qt::ControlModifier);
    EXPECT_FALSE(List()->item(1)->isSelected());
    EXPECT_EQ(List()->currentRow(), 1);
    EXPECT_EQ(Preview()->pagePath().toStdString(), folder.file("b.htm"));
}

TEST_F(FileListTest, MovingWithTheKeyboardRefreshes)
{
    Add({Source("a.pas"), Source("b.pas")});
    WriteFileBytes(folder.file("b.htm"), "<P>b</P>");
    List()->setFocus();
    QTest::keyClick(List(), Qt::Key_Down);
    EXPECT_EQ(List()->currentRow(), 1);
    EXPECT_EQ(Preview()->pagePath().toStdString(), folder.file("b.htm"));
}

TEST_F(FileListTest, ALongPathLosesItsMiddleSoTheFileNameShowsAndItsHintIsThePath)
{
    const std::string deep =
        folder.file("Backend Services/Source/Server Side/Long Folder Name Here/And Another One");
    std::filesystem::create_directories(deep);
    const std::string source = Source(
        "Backend Services/Source/Server Side/Long Folder Name Here/And Another One/unit.pas");
    // Taken before the long path is added, to show later that the row does not stretch the list.
    const QSize listSize = List()->size();
    Add({source});
    const QListWidgetItem* row = List()->item(0);
    const QString path = QString::fromStdString(source);
    EXPECT_EQ(row->toolTip(), path);
    const QString shown =
        TFileRowDelegate::ShownText(row->text(), List()->font(), List()->viewport()->width());
    EXPECT_NE(shown, path);
    EXPECT_TRUE(shown.endsWith("unit.pas")) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(path.left(3))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    // The shortened text must fit in what the indent leaves of the viewport's width, measured in
    // the list's own font.
    EXPECT_LE(QFontMetrics(List()->font()).horizontalAdvance(shown),
              List()->viewport()->width() - TFileRowDelegate::TextIndent);
    EXPECT_EQ(List()->size(), listSize);
    // A short one shows whole.
    EXPECT_EQ(TFileRowDelegate::ShownText("a.pas", List()->font(), List()->viewport()->width()),
              "a.pas");
}

// Leaves the window to the test, because LastFolder must be stored beforehand and chooseFiles must
// stay unset for the real dialog to appear.
class AddDialogTest : public MainWindowTest { };

// The real open-file dialog: where it opens, and the names typed into it.
TEST_F(AddDialogTest, OpensInTheFolderLastUsedAndAddsTypedNamesWhateverTheFilter)
{
    const std::string sub = folder.file("sources");
    std::filesystem::create_directories(sub);
    const std::string pp = folder.file("sources/unit.pp");
    WriteFileBytes(pp, "unit u; end.\n");
    RegPutString(HKCU, StyleKeyRoot, "LastFolder", sub);
    MainWindowSetup setup;
    setup.startPageFolder = folder.path().string();
    window = std::make_unique<TfPri>(setup);

    QString opened, filter;
    // Has to be set up before the click below, which does not return until the modal dialog has
    // closed.
    WhenModal<QFileDialog>([&](QFileDialog& dialog) {
        opened = dialog.directory().absolutePath();
        filter = dialog.selectedNameFilter();
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText("unit.pp");
        // QFileDialog::accept is protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    ButtonNamed("bAdd")->click();
    EXPECT_EQ(opened.toStdString(), sub);
    EXPECT_TRUE(filter.startsWith("Pascal Files")) << filter.toStdString();
    EXPECT_EQ(window->entries(), Paths{pp});
    // The folder was stored without a trailing slash and is written back with one.
    EXPECT_EQ(RegGetString(HKCU, StyleKeyRoot, "LastFolder"), sub + "/");
}

// `held` is the button state after the event, as Qt defines it: the left button for a press or a
// drag move, none for the release. A move is caused by no button, so it carries NoButton.
void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

TEST_F(FileListTest, DraggingOverTheRowsRefreshesForTheEntryItEndsOn)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Add({Source("a.pas"), Source("b.pas"), Source("c.pas", "begin writeln end.\n")});
    WriteFileBytes(folder.file("c.htm"), "<P>c</P>");
    QWidget* rows = List()->viewport();
    const auto centre = [this](int row) {
        return List()->visualItemRect(List()->item(row)).center();
    };
    SendMouse(rows, QEvent::MouseButtonPress, centre(0), Qt::LeftButton);
    SendMouse(rows, QEvent::MouseMove, centre(1), Qt::LeftButton);
    SendMouse(rows, QEvent::MouseMove, centre(2), Qt::LeftButton);
    SendMouse(rows, QEvent::MouseButtonRelease, centre(2), Qt::NoButton);
    ASSERT_EQ(List()->currentRow(), 2);
    EXPECT_EQ(Preview()->pagePath().toStdString(), folder.file("c.htm"));
    EXPECT_EQ(SizeLabel("lPasSize"), "19");
    EXPECT_EQ(SizeLabel("lHtmSize"), "8");
}

// Such a click both changes the current row and counts as a click, and the two together must cause
// one load, not two. Row 0 is current after Add, so clicking row 1 does move it.
TEST_F(FileListTest, AClickThatMovesTheCurrentEntryLoadsThePageOnce)
{
    Add({Source("a.pas"), Source("b.pas")});
    WriteFileBytes(folder.file("b.htm"), "<P>b</P>");
    const int loads = Preview()->loadCount();
    Click(1);
    EXPECT_EQ(Preview()->pagePath().toStdString(), folder.file("b.htm"));
    EXPECT_EQ(Preview()->loadCount(), loads + 1);
}

} // namespace
} // namespace lanterna::test
