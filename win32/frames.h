#pragma once
// What the program draws itself: the panels' and bevels' edges, and three
// small window classes: a filled shape (the colour swatch and the sample's
// ground), the sample text on its ground, and an image.

#include "convert/fontflags.h"
#include "shell/aboutpicture.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace lanterna::win32 {

void RegisterFrameClasses();

// A panel's edge: a raised outer and a lowered inner bevel.
void DrawPanelFrame(HDC dc, RECT place);
// A raised line along the top edge (or the left edge when `vertical`).
void DrawBevelLine(HDC dc, RECT place, bool vertical);

// The filled shape; colours are 0x00BBGGRR.
void SetShapeColor(HWND shape, std::int32_t color);
std::int32_t ShapeColor(HWND shape);

// The sample: its window text, centred, on a ground of its own colour.
struct SampleLook {
    std::int32_t ground = 0xFFFFFF;
    std::int32_t ink = 0;
    std::string face = "Tahoma";
    int pixelHeight = 16;
    FontFlags flags;
};
void SetSampleLook(HWND sample, const SampleLook& look);
SampleLook SampleLookOf(HWND sample);

// The image sizes itself to its picture.
// The rows are blue, green, red, each padded to 4 bytes, as the system
// draws them.
void SetImagePicture(HWND image, DecodedPicture picture);

} // namespace lanterna::win32
