#pragma once
// The about box picture: a JPEG carried inside the program and decoded with
// libjpeg (Qt's image plugins are not used for it).

#include <QImage>

#include <cstddef>
#include <span>

namespace lanterna {

struct JpegPicture {
    QImage image;
    bool jfif = false;        // a JFIF header was seen
    bool progressive = false; // progressive rather than sequential scans
    int densityUnit = 0;      // 0 none, 1 dots per inch, 2 dots per centimetre
    int xDensity = 0;
    int yDensity = 0;
};

// Decodes a JPEG into an RGB image. A file libjpeg refuses or would only
// partly decode (damaged or cut short) raises std::runtime_error with
// "Cannot decode the picture: " and libjpeg's own message.
JpegPicture DecodeJpeg(std::span<const unsigned char> bytes);

// The JPEG file of the about box, as stored with the program.
std::span<const unsigned char> AboutPictureJpeg();

} // namespace lanterna
