// Convert and Convert All from the main window.
#include "mainwindow_fixture.h"

#include "common/gate.h"
#include "common/golden.h"
#include "shell/convertaction.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <mutex>
#include <thread>
#include <vector>

namespace lanterna::test {
namespace {

using Paths = std::vector<std::string>;

// Adds a gate that the stamp callback passes and a clock the tests move by hand, so that a run can
// be held midway and made to look slow without real waiting.
class ConvertTest : public MainWindowTest {
protected:
    std::string Unit1(const std::string& name) const
    {
        // Copies of unit1.pas under different names have the same bytes, so their pages can be
        // checked against the golden ones made for that unit.
        return Source(name, ReadFileBytes(DataFile("unit1.pas")));
    }
    void TearDown() override
    {
        // A run a failed test left held must be able to end.
        gate.open();
        // The base comes second because a window with a run in progress waits for its files in
        // flight, and those cannot end at a shut gate.
        MainWindowTest::TearDown();
    }
    // Clicks and waits for the run it starts, if any, to end.
    void Press(const char* button)
    {
        // The wait keeps the event loop going, which lets the run report its end. If the click
        // started no run, converting() is already false and the wait ends at once.
        ButtonNamed(button)->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->converting(); }));
    }
    // A window whose runs pass the gate at each page, on the test's clock.
    TfPri& OpenGated()
    {
        MainWindowSetup setup;
        setup.startPageFolder = folder.path().string();
        setup.chooseFiles = [this] { return chosen; };
        // The run asks for the stamp once per page on the converting thread, so a shut gate stops
        // that thread and leaves the window's own thread free. The tests read arrivals() as the
        // number of pages begun.
        setup.stamp = [this] {
            gate.pass();
            return std::string(FixedStamp);
        };
        // Two pages at once at most; the limit of 2 pages after a cancel comes from here.
        setup.jobs = 2;
        // Reads the member at each call, so a later `clock +=` in a test is seen by the window
        // already open.
        setup.clock = [this] { return clock; };
        window = std::make_unique<TfPri>(setup);
        return *window;
    }
    // Convert All over `count` new sources, held by the gate at its first page.
    Paths StartHeldConvertAll(int count)
    {
        OpenGated();
        Paths sources;
        for (int n = 0; n < count; ++n)
            sources.push_back(Source("u" + std::to_string(n) + ".pas"));
        Add(sources);
        // Shut before the click, or pages could pass before the test looks. The wait ends at the
        // first arrival; the second thread may still be on its way.
        gate.shut();
        ButtonNamed("bConvertAll")->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return gate.arrivals() >= 1; }));
        return sources;
    }
    int Pages(const std::vector<std::string>& sources) const
    {
        int pages = 0;
        for (const auto& source : sources)
            pages += std::filesystem::exists(PagePath(source, NativePathSeparators));
        return pages;
    }
    // Null as long as no progress window has been built, so a test that may come too early checks
    // for null before isVisible().
    QWidget* ProgressWindow() const { return window->findChild<QWidget*>("fProgress"); }

    Gate gate;
    std::chrono::steady_clock::time_point clock;
};

TEST_F(ConvertTest, ConvertWritesTheCurrentEntrysPageInTheCurrentStyleAndShowsIt)
{
    Open();
    const std::string a = Unit1("unit1.pas"), b = Source("b.pas");
    Add({a, b});
    // Selection does not count: only the entry with the focus mark is converted.
    List()->item(1)->setSelected(true);
    // No row was made current here, so the test relies on Add leaving the first entry current.
    Press("bConvert");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(ReadFileBytes(folder.file("unit1.htm")), GoldenPageFor("unit1.default.htm", a));
    EXPECT_FALSE(std::filesystem::exists(folder.file("b.htm")));
    EXPECT_EQ(Preview()->pagePath().toStdString(), folder.file("unit1.htm"));
    // The label groups its digits by locale. Without the separators a text such as "12,345"
    // becomes 12345 and can be compared with the file size.
    EXPECT_EQ(SizeLabel("lHtmSize").remove(QLocale().groupSeparator()).toLongLong(),
              static_cast<long long>(std::filesystem::file_size(folder.file("unit1.htm"))));
}

TEST_F(ConvertTest, ConvertAllWithColouringOffWritesPlainPagesWithoutReadingTheStyle)
{
    Open();
    // An incomplete style must not matter to a plain run.
    RegRemoveKey(HKCU, StyleKey(0));
    // The key is back with a name and nothing else. A coloured run would stop at the missing font
    // size, so finished pages show that the style was not read.
    RegPutString(HKCU, StyleKey(0), "Name", "Default");
    const std::string a = Unit1("unit1.pas"), b = Unit1("other.pas");
    Add({a, b});
    Find<QCheckBox>("cColor")->setChecked(false);
    Press("bConvertAll");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(ReadFileBytes(folder.file("unit1.htm")), GoldenPageFor("unit1.plain.htm", a));
    EXPECT_NE(ReadFileBytes(folder.file("other.htm")).find("<TITLE>" + b + "</TITLE>"),
              std::string::npos);
    // The plain run must not fill in the missing parts of the style either.
    EXPECT_FALSE(RegHasKey(HKCU, StyleKey(0) + "\\Comment"));
}

TEST_F(ConvertTest, TheHourglassShowsDuringTheRunAndGoesAfterIt)
{
    std::vector<Qt::CursorShape> during;
    // The run asks for the stamp on each converting thread, two pages at once.
    std::mutex duringLock;
    MainWindowSetup setup;
    setup.startPageFolder = folder.path().string();
    // The sources are created when bAdd asks for files, not when the window is built.
    setup.chooseFiles = [&] { return Paths{Source("a.pas"), Source("b.pas")}; };
    setup.stamp = [&] {
        const QCursor* cursor = QApplication::overrideCursor();
        const std::lock_guard lock(duringLock);
        // No override cursor is recorded as an arrow, so a missing hourglass fails the comparison
        // below instead of dereferencing null.
        during.push_back(cursor ? cursor->shape() : Qt::ArrowCursor);
        return std::string(FixedStamp);
    };
    window = std::make_unique<TfPri>(setup);
    ButtonNamed("bAdd")->click();
    Press("bConvertAll");
    EXPECT_EQ(during, (std::vector<Qt::CursorShape>{Qt::WaitCursor, Qt::WaitCursor}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ConvertTest, ASlowConvertAllShowsItsProgressAndCancelLeavesTheRestWithoutPages)
{
    const Paths sources = StartHeldConvertAll(8);
    ASSERT_GE(gate.arrivals(), 1u);
    for (const char* name : ControlsOffDuringRun)
        EXPECT_FALSE(Find<QWidget>(name)->isEnabled()) << name;
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    // The window answers meanwhile: a click on the list shows that entry.
    List()->setCurrentRow(3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return SizeLabel("lPasSize") == "11"; }));
    EXPECT_TRUE(ProgressWindow() == nullptr || !ProgressWindow()->isVisible());

    // One millisecond past the delay on the test's clock; until now that clock had not moved, so
    // the progress window had to stay hidden.
    clock += ProgressDelay + std::chrono::milliseconds(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ProgressWindow() && ProgressWindow()->isVisible(); }));
    // Still 0 of 8, because the pages begun are held at the gate.
    EXPECT_EQ(Find<QLabel>("lProgress")->text(), "0 of 8 files converted");
    EXPECT_EQ(Find<QProgressBar>("pbProgress")->maximum(), 8);
    ButtonNamed("bCancel")->click();
    EXPECT_FALSE(ButtonNamed("bCancel")->isEnabled());
    EXPECT_EQ(Find<QLabel>("lProgress")->text().toStdString(),
              "Cancelling: finishing the files being converted...");

    gate.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->converting(); }));
    EXPECT_FALSE(ProgressWindow()->isVisible());
    // A page that reached the gate before the cancel is still finished, and no other is begun:
    // pages and arrivals must agree, be it 1 or 2.
    EXPECT_EQ(Pages(sources), static_cast<int>(gate.arrivals()));
    EXPECT_LE(Pages(sources), 2);
    for (const char* name : ControlsOffDuringRun)
        EXPECT_TRUE(Find<QWidget>(name)->isEnabled()) << name;
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ConvertTest, ClosingTheWindowDuringARunCancelsItAndRestoresTheCursor)
{
    const Paths sources = StartHeldConvertAll(8);
    ASSERT_GE(gate.arrivals(), 1u);
    // The window waits for the files in flight, whenever they end.
    std::jthread opener([&] { gate.open(); });
    // Blocks this thread until the held files end, so the gate has to be opened from another one.
    // The jthread joins by itself at the end of the test.
    window.reset();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ConvertTest, AnEmptyListOnlySaysSo)
{
    Open();
    const int loads = Preview()->loadCount();
    for (const char* button : {"bConvert", "bConvertAll"})
        Press(button);
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.kind, BoxKind::Error);
        EXPECT_EQ(box.title, "Lanterna !!");
        EXPECT_EQ(box.text, "Add one or more files to convert.");
    }
    EXPECT_EQ(Preview()->loadCount(), loads);
}

TEST_F(ConvertTest, AStyleWithoutFontSizeEndsTheRunWithTheReportBeforeAnyPage)
{
    Open();
    // Leaves a style with a name but no "Font Size", which a coloured run needs before it can
    // write a page.
    RegRemoveKey(HKCU, StyleKey(0));
    RegPutString(HKCU, StyleKey(0), "Name", "Default");
    Add({Source("a.pas")});
    const int loads = Preview()->loadCount();
    Press("bConvert");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxKind::Report);
    EXPECT_EQ(boxes[0].title, "Lanterna");
    EXPECT_EQ(boxes[0].text, "Failed to get data for 'Font Size'");
    EXPECT_FALSE(std::filesystem::exists(folder.file("a.htm")));
    EXPECT_EQ(Preview()->loadCount(), loads);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ConvertTest, NoSelectedStyleIsRefusedWithoutReadingOrLeavingAKey)
{
    // One style is stored, with index 0, while the last one used is said to be 4. That index is
    // out of range, so the window opens with no style selected, index -1.
    RegPutInteger(HKCU, StyleKeyRoot, "Styles", 1);
    defaultstyle(0);
    RegPutInteger(HKCU, StyleKeyRoot, "LastStyle", 4);
    TfPri& fPri = Open();
    ASSERT_EQ(fPri.styleIndex(), -1);
    Add({Source("a.pas")});
    Press("bConvert");
    EXPECT_EQ(BoxTexts(), Paths{NoStyleMessage});
    EXPECT_FALSE(RegHasKey(HKCU, StyleKey(-1)));
    EXPECT_FALSE(std::filesystem::exists(folder.file("a.htm")));
}

TEST_F(ConvertTest, FailedFilesAreListedInOneBoxAfterTheOthersAreConverted)
{
    Open();
    const std::string a = Source("a.pas"), c = Source("c.pas");
    // b.pas is added by path but never written, so it fails between two files that can be read;
    // the page of c shows that the run went on.
    Add({a, folder.file("b.pas"), c});
    std::filesystem::remove(a);
    WriteFileBytes(a, "begin end.");
    Press("bConvertAll");
    EXPECT_TRUE(std::filesystem::exists(folder.file("a.htm")));
    EXPECT_TRUE(std::filesystem::exists(folder.file("c.htm")));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes[0].text, "1 file could not be converted.");
    EXPECT_EQ(boxes[0].details,
              "Cannot open file " + folder.file("b.pas") + ": No such file or directory");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Preview()->pagePath().toStdString(), folder.file("a.htm"));
}

} // namespace
} // namespace lanterna::test
