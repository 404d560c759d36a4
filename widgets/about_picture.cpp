/*
 * Turns decoded RGB rows into a QImage that owns its pixels and carries the picture's resolution
 * where one is stated.
 */
#include "widgets/aboutpicture.h"

namespace lanterna {

namespace {

void SetResolution(const DecodedPicture& picture, QImage& image)
{
    constexpr double InchesPerMetre = 1 / 0.0254;
    // Unit 1 counts dots per inch, 2 dots per centimetre; any other value leaves the image's
    // resolution alone. 96 per inch gives 3779.53, and adding 0.5 before the cut stores 3780.
    const double perMetre = picture.densityUnit == 1   ? InchesPerMetre
                            : picture.densityUnit == 2 ? 100.0
                                                       : 0.0;
    if (perMetre == 0.0)
        return;
    image.setDotsPerMeterX(static_cast<int>(picture.xDensity * perMetre + 0.5));
    image.setDotsPerMeterY(static_cast<int>(picture.yDensity * perMetre + 0.5));
}

} // namespace

QImage ImageOf(const DecodedPicture& picture)
{
    // The image reads the rows in place; copy() gives it its own.
    QImage image = QImage(picture.rows.data(), picture.width, picture.height,
                          static_cast<qsizetype>(picture.rowBytes), QImage::Format_RGB888)
                       .copy();
    SetResolution(picture, image);
    return image;
}

} // namespace lanterna
