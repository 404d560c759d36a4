// Convert and Convert All from the main window.
#include "mainwindow_fixture.h"

#include "common/golden.h"
#include "shell/convertaction.h"

#include <QApplication>
#include <QCursor>

namespace lanterna::test {
namespace {

using Paths = std::vector<std::string>;

class ConvertTest : public MainWindowTest {
protected:
    std::string Unit1(const std::string& name) const
    {
        return Source(name, ReadFileBytes(DataFile("unit1.pas")));
    }
    void Press(const char* button) { ButtonNamed(button)->click(); }
};

TEST_F(ConvertTest, ConvertWritesTheCurrentEntrysPageInTheCurrentStyleAndShowsIt)
{
    Open();
    const std::string a = Unit1("unit1.pas"), b = Source("b.pas");
    Add({a, b});
    // Selection does not count: only the entry with the focus mark is converted.
    List()->item(1)->setSelected(true);
    Press("bConvert");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(ReadFileBytes(folder.file("unit1.htm")), GoldenPageFor("unit1.default.htm", a));
    EXPECT_FALSE(std::filesystem::exists(folder.file("b.htm")));
    EXPECT_EQ(Preview()->pagePath().toStdString(), folder.file("unit1.htm"));
    EXPECT_EQ(SizeLabel("lHtmSize").remove(QLocale().groupSeparator()).toLongLong(),
              static_cast<long long>(std::filesystem::file_size(folder.file("unit1.htm"))));
}

TEST_F(ConvertTest, ConvertAllWithColouringOffWritesPlainPagesWithoutReadingTheStyle)
{
    Open();
    // An incomplete style must not matter to a plain run.
    RegRemoveKey(HKCU, StyleKey(0));
    RegPutString(HKCU, StyleKey(0), "Name", "Default");
    const std::string a = Unit1("unit1.pas"), b = Unit1("other.pas");
    Add({a, b});
    Find<QCheckBox>("cColor")->setChecked(false);
    Press("bConvertAll");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(ReadFileBytes(folder.file("unit1.htm")), GoldenPageFor("unit1.plain.htm", a));
    EXPECT_NE(ReadFileBytes(folder.file("other.htm")).find("<TITLE>" + b + "</TITLE>"),
              std::string::npos);
    EXPECT_FALSE(RegHasKey(HKCU, StyleKey(0) + "\\Comment"));
}

TEST_F(ConvertTest, TheHourglassShowsDuringTheRunAndGoesAfterIt)
{
    std::vector<Qt::CursorShape> during;
    MainWindowSetup setup;
    setup.startPageFolder = folder.path().string();
    setup.chooseFiles = [&] { return Paths{Source("a.pas"), Source("b.pas")}; };
    setup.stamp = [&] {
        const QCursor* cursor = QApplication::overrideCursor();
        during.push_back(cursor ? cursor->shape() : Qt::ArrowCursor);
        return std::string(FixedStamp);
    };
    window = std::make_unique<TfPri>(setup);
    ButtonNamed("bAdd")->click();
    Press("bConvertAll");
    EXPECT_EQ(during, (std::vector<Qt::CursorShape>{Qt::WaitCursor, Qt::WaitCursor}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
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
