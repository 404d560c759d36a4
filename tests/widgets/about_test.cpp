// The about box, headless: its layout, the picture as Qt shows it, and every
// way to close it.
#include "whenmodal.h"
#include "widgets/about.h"
#include "widgets/aboutpicture.h"
#include "support/boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace lanterna {
namespace {

// Searches all descendants by object name, not just direct children. It uses EXPECT because ASSERT
// works only in functions returning void; a name not found is thus reported before null is
// returned.
template <class W>
W* Child(QWidget& parent, const char* name)
{
    W* child = parent.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST(AboutPicture, IsShownAt271By336At96DotsPerInch)
{
    const QImage image = ImageOf(DecodeJpeg(AboutPictureJpeg(), PixelOrder::RedGreenBlue));
    EXPECT_EQ(image.size(), QSize(271, 336));
    // 96 dots per inch divided by 0.0254 metres per inch is 3779.5, stored as the whole number
    // 3780.
    EXPECT_EQ(image.dotsPerMeterX(), 3780);
    EXPECT_EQ(image.dotsPerMeterY(), 3780);
    // A picture, not a blank: the middle glows brighter than the corner.
    EXPECT_GT(qGray(image.pixel(135, 141)), qGray(image.pixel(0, 0)) + 60);
}

TEST(AboutBox, TheLayoutIsAsDesigned)
{
    TfAbout box(nullptr);
    box.show();
    EXPECT_EQ(box.windowTitle(), "About box");
    EXPECT_EQ(box.size(), QSize(289, 409));
    // Equal limits mean the box cannot be resized.
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    // Positions are relative to each widget's own parent: Image1 lies at 2, 2 inside Panel1, which
    // leaves a border of two pixels around it, as 271 + 4 is 275 and 336 + 4 is 340.
    const std::vector<std::pair<const char*, QRect>> places{{"Panel1", {8, 8, 275, 340}},
                                                            {"Image1", {2, 2, 271, 336}},
                                                            {"Label1", {8, 352, 273, 49}},
                                                            {"CorelButton1", {256, 380, 27, 23}}};
    for (const auto& [name, place] : places)
        EXPECT_EQ(Child<QWidget>(box, name)->geometry(), place) << name;
    // Without this parent the same numbers would put the picture somewhere else.
    EXPECT_EQ(Child<QWidget>(box, "Image1")->parentWidget(), Child<QWidget>(box, "Panel1"));
    EXPECT_EQ(Child<QLabel>(box, "Image1")->pixmap().size(), QSize(271, 336));
    const QStringList lines = Child<QLabel>(box, "Label1")->text().split('\n');
    // Stops the test here if the count is wrong, since the lines are indexed below.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "Version Beta 1");
    EXPECT_EQ(lines[1], QString::fromUtf8("\u00A9 2026 Vestrand"));
    EXPECT_EQ(lines[2], "lanterna@vestrand.example");
    EXPECT_EQ(Child<QLabel>(box, "Label1")->font().pixelSize(), 13);
    auto* ok = Child<QPushButton>(box, "CorelButton1");
    EXPECT_EQ(ok->text(), "OK");
    // Being the default is what lets Enter press the button from elsewhere in the box.
    EXPECT_TRUE(ok->isDefault());
}

// Runs the about box over `owner` and, once it is up, closes it with `close`.
// Answers what it saw: the box was modal over a blocked owner and alone.
bool RunAndClose(QWidget& owner, const std::function<void(TfAbout&)>& close)
{
    // Stays false if no box ever comes up, so the caller's check fails then too.
    bool seen = false;
    // Has to be set up before RunAboutBox is called, because the box must be closed from within
    // that call for it to return.
    test::WhenModal<TfAbout>([&](TfAbout& box) {
        // Read before closing, as a closed box is no longer visible.
        seen = box.isVisible() && box.isModal() && box.parentWidget() == &owner
               && owner.findChildren<TfAbout*>().size() == 1;
        close(box);
    });
    RunAboutBox(&owner);
    return seen;
}

struct CloseWay {
    const char* name;
    std::function<void(TfAbout&)> close;
};

class AboutCloseTest : public testing::TestWithParam<CloseWay> { };

TEST_P(AboutCloseTest, EachOpeningIsAFreshBoxThatClosesAndIsGone)
{
    QWidget owner;
    owner.show();
    // The second round shows that closing the first box leaves the owner able to open another.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        EXPECT_TRUE(RunAndClose(owner, GetParam().close));
        // A box that was merely hidden would still be a child of its owner; finding none shows it
        // was deleted.
        EXPECT_TRUE(owner.findChildren<TfAbout*>().empty());
    }
}

// Sends the key straight to the target, whatever has the focus. A key the target does not handle
// passes to its parents, so Escape on Image1 climbs through Panel1 to the box.
void Press(QWidget* target, Qt::Key key)
{
    QTest::keyClick(target, key);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AboutCloseTest,
    testing::Values(
        CloseWay{"EscOnTheButton",
                 [](TfAbout& b) { Press(Child<QWidget>(b, "CorelButton1"), Qt::Key_Escape); }},
        CloseWay{"EscOnThePicture",
                 [](TfAbout& b) { Press(Child<QWidget>(b, "Image1"), Qt::Key_Escape); }},
        CloseWay{"EscOnTheLabel",
                 [](TfAbout& b) { Press(Child<QWidget>(b, "Label1"), Qt::Key_Escape); }},
        CloseWay{"EscOnThePanel",
                 [](TfAbout& b) { Press(Child<QWidget>(b, "Panel1"), Qt::Key_Escape); }},
        CloseWay{"EnterPressesOk", [](TfAbout& b) { Press(&b, Qt::Key_Return); }},
        CloseWay{"SpaceOnOk",
                 [](TfAbout& b) { Press(Child<QWidget>(b, "CorelButton1"), Qt::Key_Space); }},
        CloseWay{"ClickOnOk",
                 [](TfAbout& b) {
                     // Without a position the click lands in the middle of the button.
                     QTest::mouseClick(Child<QWidget>(b, "CorelButton1"), Qt::LeftButton);
                 }},
        CloseWay{"CloseBox", [](TfAbout& b) { b.close(); }}),
    [](const testing::TestParamInfo<CloseWay>& info) { return std::string(info.param.name); });

TEST(AboutBox, OtherKeysLeaveItOpen)
{
    // Shown rather than run modally, so the test can go on while the box is open.
    TfAbout box(nullptr);
    box.show();
    QTest::keyClick(Child<QWidget>(box, "Label1"), Qt::Key_A);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_TRUE(box.isVisible());
}

} // namespace
} // namespace lanterna
