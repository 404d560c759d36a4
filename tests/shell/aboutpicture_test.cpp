// The about picture carried in the program, decoded for either window, and
// what a damaged picture gives.
#include "shell/aboutpicture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace lanterna {
namespace {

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

// The grey of the pixel at x, y: the mean of its three bytes.
int GreyAt(const DecodedPicture& picture, int x, int y)
{
    const auto* pixel = picture.rows.data() + picture.rowBytes * y + 3 * x;
    return (pixel[0] + pixel[1] + pixel[2]) / 3;
}

TEST(AboutPicture, IsABaselineJfifOf271By336At96DotsPerInch)
{
    const auto bytes = AboutPictureJpeg();
    ASSERT_GT(bytes.size(), 2u);
    EXPECT_EQ(FrameMarkers(bytes), std::vector<int>{0xC0}); // SOF0: baseline
    const DecodedPicture picture = DecodeJpeg(bytes, PixelOrder::RedGreenBlue);
    EXPECT_EQ(picture.width, 271);
    EXPECT_EQ(picture.height, 336);
    EXPECT_EQ(picture.rowBytes, 271u * 3);
    EXPECT_EQ(picture.rows.size(), 271u * 3 * 336);
    EXPECT_TRUE(picture.jfif);
    EXPECT_FALSE(picture.progressive);
    EXPECT_EQ(picture.densityUnit, 1);
    EXPECT_EQ(picture.xDensity, 96);
    EXPECT_EQ(picture.yDensity, 96);
    // A picture, not a blank: the middle glows brighter than the corner.
    EXPECT_GT(GreyAt(picture, 135, 141), GreyAt(picture, 0, 0) + 60);
}

TEST(AboutPicture, ComesInTheOrderAndRowPaddingAsked)
{
    const auto rgb = DecodeJpeg(AboutPictureJpeg(), PixelOrder::RedGreenBlue);
    // The system's bitmaps: blue, green, red, rows padded to 4 bytes.
    const auto bgr = DecodeJpeg(AboutPictureJpeg(), PixelOrder::BlueGreenRed, 4);
    ASSERT_EQ(bgr.rowBytes, 816u); // 271 * 3 = 813, padded
    ASSERT_EQ(bgr.rows.size(), 816u * 336);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{135, 141}, std::pair{270, 335}}) {
        const auto* a = rgb.rows.data() + rgb.rowBytes * y + 3 * x;
        const auto* b = bgr.rows.data() + bgr.rowBytes * y + 3 * x;
        EXPECT_EQ(a[0], b[2]) << x << "," << y;
        EXPECT_EQ(a[1], b[1]) << x << "," << y;
        EXPECT_EQ(a[2], b[0]) << x << "," << y;
    }
    EXPECT_THROW(DecodeJpeg(AboutPictureJpeg(), PixelOrder::RedGreenBlue, 0),
                 std::invalid_argument);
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
        DecodeJpeg({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()},
                   PixelOrder::RedGreenBlue);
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

} // namespace
} // namespace lanterna
