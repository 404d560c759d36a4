/*
 * Draws the owner-drawn buttons and follows the mouse over them. TrackHover() hooks a procedure
 * into the button that keeps the hover state as a window property and asks for a repaint when it
 * changes; DrawCorelButton() reads that state through IsHovered().
 */
#include "win32/corelbutton.h"

#include "win32/controls.h"

#include <commctrl.h>

namespace lanterna::win32 {

namespace {

constexpr const char* HoverProperty = "LanternaHover";

LRESULT CALLBACK HoverProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR)
{
    if (message == WM_MOUSEMOVE && !IsHovered(button)) {
        SetPropA(button, HoverProperty, reinterpret_cast<HANDLE>(1));
        // The system reports one leave for each request, so tracking is asked for again at the
        // first move of every visit.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, button, 0};
        TrackMouseEvent(&track);
        InvalidateRect(button, nullptr, FALSE);
    } else if (message == WM_MOUSELEAVE) {
        RemovePropA(button, HoverProperty);
        InvalidateRect(button, nullptr, FALSE);
    } else if (message == WM_NCDESTROY) {
        // Window properties have to be removed before their window is gone, and this is the last
        // message it gets.
        RemovePropA(button, HoverProperty);
        RemoveWindowSubclass(button, HoverProcedure, 0);
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

void DrawCaption(const DRAWITEMSTRUCT& item, RECT area, bool pressed)
{
    const std::string caption = WindowText(item.hwndItem);
    if (pressed)
        OffsetRect(&area, 1, 1);
    SetBkMode(item.hDC, TRANSPARENT);
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    if (disabled) {
        // The greyed look: a white copy one pixel down and right, grey on top.
        RECT shadow = area;
        OffsetRect(&shadow, 1, 1);
        SetTextColor(item.hDC, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextA(item.hDC, caption.c_str(), -1, &shadow, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    SetTextColor(item.hDC, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    DrawTextA(item.hDC, caption.c_str(), -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

} // namespace

void TrackHover(HWND button)
{
    SetWindowSubclass(button, HoverProcedure, 0, 0);
}

bool IsHovered(HWND button)
{
    return GetPropA(button, HoverProperty) != nullptr;
}

void DrawCorelButton(const DRAWITEMSTRUCT& item)
{
    // A working copy that shrinks from the outside in: a framed button of 75 by 23 leaves 73 by 21
    // for the edge, and the focus mark, 3 further in, takes 67 by 15.
    RECT area = item.rcItem;
    FillRect(item.hDC, &area, GetSysColorBrush(COLOR_BTNFACE));
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    const bool framed = focused || GetPropA(item.hwndItem, DefaultButtonProperty);
    if (framed) {
        FrameRect(item.hDC, &area, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&area, -1, -1);
    }
    // Pressed is tested first, as the mouse is usually over a pressed button as well.
    if (pressed)
        DrawEdge(item.hDC, &area, BDR_SUNKENOUTER, BF_RECT);
    else if (IsHovered(item.hwndItem))
        DrawEdge(item.hDC, &area, BDR_RAISEDINNER, BF_RECT);
    else
        FrameRect(item.hDC, &area, GetSysColorBrush(COLOR_BTNSHADOW));
    DrawCaption(item, area, pressed);
    if (focused) {
        InflateRect(&area, -3, -3);
        // The mark is drawn by inverting, so a second one would wipe out the first; the fill at
        // the top gives each drawing a fresh ground.
        DrawFocusRect(item.hDC, &area);
    }
}

} // namespace lanterna::win32
