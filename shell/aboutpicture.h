#pragma once
// The about picture: a JPEG carried inside the program and decoded with
// libjpeg into rows that either window draws as they are.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lanterna {

// The order of a pixel's three bytes in the decoded rows.
enum class PixelOrder { RedGreenBlue, BlueGreenRed };

struct DecodedPicture {
    int width = 0;
    int height = 0;
    // Top-down rows of three bytes a pixel, each padded to a whole multiple
    // of the alignment asked for.
    std::size_t rowBytes = 0;
    std::vector<std::uint8_t> rows;
    bool jfif = false;        // a JFIF header was seen
    bool progressive = false; // progressive rather than sequential scans
    int densityUnit = 0;      // 0 none, 1 dots per inch, 2 dots per centimetre
    int xDensity = 0;
    int yDensity = 0;
};

// Decodes a JPEG. A file libjpeg refuses or would only partly decode
// (damaged or cut short) raises std::runtime_error with
// "Cannot decode the picture: " and libjpeg's own message.
DecodedPicture DecodeJpeg(std::span<const unsigned char> bytes, PixelOrder order,
                          std::size_t rowAlignment = 1);

// The JPEG file of the about box, as stored with the program.
std::span<const unsigned char> AboutPictureJpeg();

} // namespace lanterna
