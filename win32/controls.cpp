/*
 * Turns rows of a layout table into child windows, fonts, rectangles and colours. ControlFont and
 * WindowPlace both climb from a row through its parents' names: the first stops at the nearest
 * font, the second adds up every parent's corner. Rectangles stay in table pixels here while fonts
 * come out scaled, so the caller scales the places.
 */
#include "win32/controls.h"

#include "win32/dpi.h"

#include <cctype>
#include <map>
#include <stdexcept>
#include <utility>

namespace lanterna::win32 {

HWND CreateControl(const ControlArgs& args)
{
    const RECT& r = args.place;
    HWND control = CreateWindowExA(
        args.exStyle, args.className, "", args.style | WS_CHILD | WS_VISIBLE, r.left, r.top,
        r.right - r.left, r.bottom - r.top, args.parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.id)), GetModuleHandleA(nullptr), nullptr);
    if (!control)
        throw std::runtime_error(std::string("Cannot create a control of class ") + args.className);
    if (args.font)
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(args.font), FALSE);
    // CreateWindowExA would read the table's UTF-8 as the system's code page, so the control
    // starts empty and gets its text through the wide call.
    if (*args.text)
        SetWindowTextUtf8(control, args.text);
    return control;
}

HFONT FontOf(FontSpec wanted, int dpi)
{
    // Specs that scale to the same height share one handle. Controls hold these handles too, so a
    // caller must not delete one.
    static std::map<std::pair<std::string, int>, HFONT> made;
    const int height = ScaledToDpi(wanted.pixelHeight, dpi);
    const auto key = std::make_pair(std::string(wanted.face), height);
    if (auto found = made.find(key); found != made.end())
        return found->second;
    // A negative height asks for the characters' height without the leading,
    // which is how "11 pixels high" is meant.
    HFONT font = CreateFontA(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, wanted.face);
    made.emplace(key, font);
    return font;
}

HFONT ControlFont(std::span<const ControlSpec> controls, const ControlSpec& control,
                  FontSpec windowFont, int dpi)
{
    for (const ControlSpec* c = &control;;) {
        if (c->font.face)
            return FontOf(c->font, dpi);
        if (!c->parent)
            return FontOf(windowFont, dpi);
        c = &FindControl(controls, c->parent);
    }
}

RECT WindowPlace(std::span<const ControlSpec> controls, const ControlSpec& control)
{
    RECT place = ToRect(control.place);
    // A control at 8, 10 in a panel at 20, 30 comes out at 28, 40.
    for (const char* parent = control.parent; parent;) {
        const ControlSpec& frame = FindControl(controls, parent);
        OffsetRect(&place, frame.place.left, frame.place.top);
        parent = frame.parent;
    }
    return place;
}

RECT ToRect(const Place& place)
{
    return {place.left, place.top, place.left + place.width, place.top + place.height};
}

std::string WindowText(HWND window)
{
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    // The reported length may be too large, so the text is cut to what was really copied, without
    // the null.
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void SetWindowTextUtf8(HWND window, const char* text)
{
    // A length of -1 makes both calls count and write the closing null.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    SetWindowTextW(window, wide.c_str());
}

SIZE TextExtent(HFONT font, std::string_view text)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return size;
}

char MnemonicOf(std::string_view caption)
{
    const auto amp = caption.find('&');
    // A trailing ampersand marks no letter.
    if (amp == std::string_view::npos || amp + 1 >= caption.size())
        return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[amp + 1])));
}

COLORREF ToColorRef(std::int32_t color)
{
    // The marker is compared whole, before the mask drops the top byte.
    return color == WindowTextColor ? GetSysColor(COLOR_WINDOWTEXT)
                                    : static_cast<COLORREF>(color & 0xFFFFFF);
}

} // namespace lanterna::win32
