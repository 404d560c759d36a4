#pragma once
// Creating the system's controls from a window's layout table: one argument
// struct for every kind, places turned into the window's own coordinates,
// fonts made once and kept, and texts from the tables (UTF-8) shown as such.

#include "shell/layout.h"

#include <windows.h>

#include <span>
#include <string>
#include <string_view>

namespace lanterna::win32 {

// A control's id is its position in its window's table plus this.
inline constexpr int FirstControlId = 100;

struct ControlArgs {
    HWND parent = nullptr;
    const char* className = "STATIC";
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT place{};
    int id = 0;
    HFONT font = nullptr;
    const char* text = ""; // UTF-8, from a layout table
};

// A visible child window; raises std::runtime_error when the system refuses.
HWND CreateControl(const ControlArgs& args);

// The font `wanted` ("Tahoma", 11 pixels high at 96 dpi...) at `dpi`, made
// at the first call and kept for the program's life.
HFONT FontOf(FontSpec wanted, int dpi);

// The font a control of the table shows at `dpi`: its own, else its
// parent's, else the window's.
HFONT ControlFont(std::span<const ControlSpec> controls, const ControlSpec& control,
                  FontSpec windowFont, int dpi);

// The control's place in the window's client area: parents are frames drawn
// by the window, so a member's place is offset by its parents' places.
RECT WindowPlace(std::span<const ControlSpec> controls, const ControlSpec& control);

RECT ToRect(const Place& place);

// A window's text as 8-bit text of the system's code page, and back.
std::string WindowText(HWND window);
void SetWindowTextUtf8(HWND window, const char* text);

// Width and height `text` takes in `font`.
SIZE TextExtent(HFONT font, std::string_view text);

// The letter after "&" in a caption, upper-cased; 0 when there is none.
char MnemonicOf(std::string_view caption);

// 0x00BBGGRR as the system takes it; a colour of the window text stands for itself.
COLORREF ToColorRef(std::int32_t color);

} // namespace lanterna::win32
