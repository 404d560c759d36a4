#pragma once
// The about picture: a JPEG decoded with libjpeg into rows the system draws.

#include <cstdint>
#include <span>
#include <vector>

namespace lanterna::win32 {

// Top-down rows of blue, green, red bytes, each row padded to 4 bytes.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rows;
};

// Raises std::runtime_error("Cannot decode the picture: ...") on damaged data.
Picture DecodeJpeg(std::span<const unsigned char> bytes);
std::span<const unsigned char> AboutPictureJpeg();

} // namespace lanterna::win32
