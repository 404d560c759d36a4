/*
 * Paints three small window classes and draws the edges of panels and bevels. One window procedure
 * template serves the three classes and takes the paint routine as its argument. A window's
 * colour, sample look, font and picture sit in one heap record behind GWLP_USERDATA, made by the
 * first access and freed at WM_NCDESTROY. Setters change the record and invalidate the window; the
 * drawing follows in WM_PAINT. RegisterFrameClasses has to run before a window of these classes is
 * created.
 */
#include "win32/frames.h"

#include <memory>

namespace lanterna::win32 {

namespace {

// What each of the three classes keeps, behind GWLP_USERDATA.
struct FrameState {
    std::int32_t color = 0xFFFFFF;
    SampleLook look;
    // Owned by the record; null until SetSampleLook makes one, and PaintSample then uses the stock
    // GUI font.
    HFONT font = nullptr;
    DecodedPicture picture;
};

// The record is made here on first access, so a getter or a paint that comes before any setter
// sees the defaults above.
FrameState& StateOf(HWND window)
{
    auto* state = reinterpret_cast<FrameState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!state) {
        state = new FrameState;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    }
    return *state;
}

void Fill(HDC dc, const RECT& area, std::int32_t color)
{
    // The mask keeps the three colour bytes, as the top byte of a COLORREF changes how the value
    // is read: -1 becomes 0xFFFFFF, white.
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(color & 0xFFFFFF));
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

void PaintShape(HWND window, HDC dc, const RECT& area)
{
    Fill(dc, area, StateOf(window).color);
    FrameRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void PaintSample(HWND window, HDC dc, RECT area)
{
    FrameState& state = StateOf(window);
    Fill(dc, area, state.look.ground);
    // Longer window text is cut to 255 characters and the NUL.
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    // The old font is selected back below, because SetSampleLook and WM_NCDESTROY delete the
    // record's font and a font must not be deleted while a DC holds it.
    HGDIOBJ old = SelectObject(dc, state.font ? state.font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, static_cast<COLORREF>(state.look.ink & 0xFFFFFF));
    // DT_VCENTER works only together with DT_SINGLELINE; DT_NOPREFIX shows an ampersand as itself
    // instead of underlining the next letter.
    DrawTextA(dc, text, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

void PaintImage(HWND window, HDC dc)
{
    const DecodedPicture& picture = StateOf(window).picture;
    if (picture.rows.empty())
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(
        dc, 0, 0, static_cast<DWORD>(picture.width), static_cast<DWORD>(picture.height), 0, 0, 0,
        static_cast<UINT>(picture.height), picture.rows.data(), &info, DIB_RGB_COLORS);
}

template <void (*Paint)(HWND, HDC, const RECT&)>
LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        RECT area;
        GetClientRect(window, &area);
        Paint(window, dc, area);
        EndPaint(window, &ps);
        return 0;
    }
    // Claims the background as erased, which avoids flicker: the shape and sample painters fill
    // the whole client area themselves.
    case WM_ERASEBKGND:
        return TRUE;
    // The last message a window gets, so the record goes here. The slot is zeroed so that nothing
    // finds the freed pointer.
    case WM_NCDESTROY: {
        auto* state = reinterpret_cast<FrameState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (state && state->font)
            DeleteObject(state->font);
        delete state;
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        break;
    }
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void PaintSampleArea(HWND window, HDC dc, const RECT& area)
{
    PaintSample(window, dc, area);
}
void PaintImageArea(HWND window, HDC dc, const RECT&)
{
    PaintImage(window, dc);
}

void Register(const char* name, WNDPROC procedure)
{
    WNDCLASSEXA frame{};
    frame.cbSize = sizeof frame;
    frame.lpfnWndProc = procedure;
    frame.hInstance = GetModuleHandleA(nullptr);
    frame.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    frame.lpszClassName = name;
    RegisterClassExA(&frame);
}

} // namespace

void RegisterFrameClasses()
{
    Register("LanternaShape", Procedure<PaintShape>);
    Register("LanternaSample", Procedure<PaintSampleArea>);
    Register("LanternaImage", Procedure<PaintImageArea>);
}

void DrawPanelFrame(HDC dc, RECT place)
{
    // Two rings of one pixel each: the raised one on the rectangle's edge, then the lowered one a
    // pixel further in.
    DrawEdge(dc, &place, BDR_RAISEDOUTER, BF_RECT);
    InflateRect(&place, -1, -1);
    DrawEdge(dc, &place, BDR_SUNKENINNER, BF_RECT);
}

void DrawBevelLine(HDC dc, RECT place, bool vertical)
{
    // Cuts the place to a strip two pixels thick, one for each edge drawn: with top 50 the bottom
    // becomes 52, whatever height the place had.
    if (vertical)
        place.right = place.left + 2;
    else
        place.bottom = place.top + 2;
    DrawEdge(dc, &place, BDR_RAISEDINNER, vertical ? BF_LEFT | BF_RIGHT : BF_TOP | BF_BOTTOM);
}

void SetShapeColor(HWND shape, std::int32_t color)
{
    StateOf(shape).color = color;
    InvalidateRect(shape, nullptr, TRUE);
}

std::int32_t ShapeColor(HWND shape)
{
    return StateOf(shape).color;
}

void SetSampleLook(HWND sample, const SampleLook& look)
{
    FrameState& state = StateOf(sample);
    state.look = look;
    if (state.font)
        DeleteObject(state.font);
    const FontFlags flags = look.flags;
    // A negative height asks for the height of the characters without the internal leading:
    // pixelHeight 16 is passed as -16.
    state.font = CreateFontA(
        -look.pixelHeight, 0, 0, 0, flags.has(FontFlag::Bold) ? FW_BOLD : FW_NORMAL,
        flags.has(FontFlag::Italic), flags.has(FontFlag::Underline), FALSE, DEFAULT_CHARSET,
        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, look.face.c_str());
    InvalidateRect(sample, nullptr, TRUE);
}

SampleLook SampleLookOf(HWND sample)
{
    return StateOf(sample).look;
}

void SetImagePicture(HWND image, DecodedPicture picture)
{
    // The size is read before the picture is moved into the record, as the window is resized from
    // it afterwards.
    const int width = picture.width;
    const int height = picture.height;
    StateOf(image).picture = std::move(picture);
    SetWindowPos(image, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(image, nullptr, TRUE);
}

} // namespace lanterna::win32
