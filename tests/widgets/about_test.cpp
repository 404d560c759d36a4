// The about box, headless: its layout, the picture carried in the program,
// what a damaged picture gives, and every way to close it.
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
#include <stdexcept>
#include <vector>

namespace lanterna {
namespace {

template <class W>
W* Child(QWidget& parent, const char* name)
{
    W* child = parent.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The frame markers of a JPEG up to its first scan, read from the segments.
std::vector<int> FrameMarkers(std::span<const unsigned char> jpeg)
{
    std::vector<int> markers;
    std::size_t at = 2; // after SOI
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        const int marker = jpeg[at + 1];
        if (marker == 0xDA)
            break;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            markers.push_back(marker);
        at += 2 + (jpeg[at + 2] << 8 | jpeg[at + 3]);
    }
    return markers;
}

TEST(AboutPicture, IsABaselineJfifOf271By336At96DotsPerInch)
{
    const auto bytes = AboutPictureJpeg();
    ASSERT_GT(bytes.size(), 2u);
    EXPECT_EQ(FrameMarkers(bytes), std::vector<int>{0xC0}); // SOF0: baseline
    const JpegPicture picture = DecodeJpeg(bytes);
    EXPECT_EQ(picture.image.size(), QSize(271, 336));
    EXPECT_TRUE(picture.jfif);
    EXPECT_FALSE(picture.progressive);
    EXPECT_EQ(picture.densityUnit, 1);
    EXPECT_EQ(picture.xDensity, 96);
    EXPECT_EQ(picture.yDensity, 96);
    EXPECT_EQ(picture.image.dotsPerMeterX(), 3780);
    // A picture, not a blank: the middle glows brighter than the corner.
    EXPECT_GT(qGray(picture.image.pixel(135, 141)), qGray(picture.image.pixel(0, 0)) + 60);
}

struct BadJpeg {
    std::string bytes;
    std::string message;
    friend void PrintTo(const BadJpeg& c, std::ostream* out) { *out << c.bytes.size() << " bytes"; }
};

class BadJpegTest : public testing::TestWithParam<BadJpeg> { };

TEST_P(BadJpegTest, GivesAClearErrorInsteadOfAPicture)
{
    const auto& bytes = GetParam().bytes;
    try {
        DecodeJpeg({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
        ADD_FAILURE() << "decoded";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

std::string AboutPictureCutTo(std::size_t size)
{
    const auto bytes = AboutPictureJpeg();
    return std::string(reinterpret_cast<const char*>(bytes.data()), size);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadJpegTest,
    testing::Values(BadJpeg{"not a picture",
                            "Cannot decode the picture: Not a JPEG file: starts with 0x6e 0x6f"},
                    BadJpeg{"", "Cannot decode the picture: Empty input file"},
                    BadJpeg{AboutPictureCutTo(2),
                            "Cannot decode the picture: Premature end of JPEG file"},
                    BadJpeg{AboutPictureCutTo(AboutPictureJpeg().size() / 2),
                            "Cannot decode the picture: Premature end of JPEG file"}));

TEST(AboutBox, TheLayoutIsAsDesigned)
{
    TfAbout box(nullptr);
    box.show();
    EXPECT_EQ(box.windowTitle(), "About box");
    EXPECT_EQ(box.size(), QSize(289, 409));
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    const std::vector<std::pair<const char*, QRect>> places{{"Panel1", {8, 8, 275, 340}},
                                                            {"Image1", {2, 2, 271, 336}},
                                                            {"Label1", {8, 352, 273, 49}},
                                                            {"CorelButton1", {256, 380, 27, 23}}};
    for (const auto& [name, place] : places)
        EXPECT_EQ(Child<QWidget>(box, name)->geometry(), place) << name;
    EXPECT_EQ(Child<QWidget>(box, "Image1")->parentWidget(), Child<QWidget>(box, "Panel1"));
    EXPECT_EQ(Child<QLabel>(box, "Image1")->pixmap().size(), QSize(271, 336));
    const QStringList lines = Child<QLabel>(box, "Label1")->text().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "Version Beta 1");
    EXPECT_EQ(lines[1], QString::fromUtf8("\u00A9 2026 Vestrand"));
    EXPECT_EQ(lines[2], "lanterna@vestrand.example");
    EXPECT_EQ(Child<QLabel>(box, "Label1")->font().pixelSize(), 13);
    auto* ok = Child<QPushButton>(box, "CorelButton1");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
}

// Runs the about box over `owner` and, once it is up, closes it with `close`.
// Answers what it saw: the box was modal over a blocked owner and alone.
bool RunAndClose(QWidget& owner, const std::function<void(TfAbout&)>& close)
{
    bool seen = false;
    test::WhenModal<TfAbout>([&](TfAbout& box) {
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
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        EXPECT_TRUE(RunAndClose(owner, GetParam().close));
        EXPECT_TRUE(owner.findChildren<TfAbout*>().empty());
    }
}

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
                     QTest::mouseClick(Child<QWidget>(b, "CorelButton1"), Qt::LeftButton);
                 }},
        CloseWay{"CloseBox", [](TfAbout& b) { b.close(); }}),
    [](const testing::TestParamInfo<CloseWay>& info) { return std::string(info.param.name); });

TEST(AboutBox, OtherKeysLeaveItOpen)
{
    TfAbout box(nullptr);
    box.show();
    QTest::keyClick(Child<QWidget>(box, "Label1"), Qt::Key_A);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_TRUE(box.isVisible());
}

} // namespace
} // namespace lanterna
