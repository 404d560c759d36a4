/*
 * Draws the rows of an owner-drawn list box, wraps the list box messages in a small class and
 * supplies the tool tip for the row under the mouse. The class holds only a window handle, so it
 * is made on the spot wherever a handle is at hand. For tips, a subclass of the list notices when
 * the mouse changes rows and tells the tip control to update; the control then asks the list's
 * parent for text, which RowUnderMouse provides.
 */
#include "win32/filelistbox.h"

#include <windowsx.h>

namespace lanterna::win32 {

void DrawFileListRow(const DRAWITEMSTRUCT& item)
{
    // An item of -1 means the list is empty: there is no text to fetch, only the focus mark to
    // draw.
    if (item.itemID == static_cast<UINT>(-1)) {
        if (item.itemState & ODS_FOCUS)
            DrawFocusRect(item.hDC, &item.rcItem);
        return;
    }
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const std::string text = FileListBox(item.hwndItem).text(static_cast<int>(item.itemID));
    RECT area = item.rcItem;
    area.left += 2;
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // DT_NOPREFIX keeps an "&" in a file name visible instead of turning it into an underline.
    DrawTextA(item.hDC, text.c_str(), -1, &area,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS);
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(item.hDC, &item.rcItem);
}

namespace {

constexpr const char* TipRowProperty = "LanternaTipRow";

// Asks the tool tip for a fresh text when the mouse moves onto another row.
LRESULT CALLBACK RowTipProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR tips)
{
    if (message == WM_MOUSEMOVE) {
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Stored one higher than the row, because a missing property reads as 0: row 0 is kept as
        // 1, and -1 (no row) becomes 0, the same as nothing stored yet.
        const auto row = static_cast<INT_PTR>(FileListBox(list).rowAt(at)) + 1;
        if (reinterpret_cast<INT_PTR>(GetPropA(list, TipRowProperty)) != row) {
            SetPropA(list, TipRowProperty, reinterpret_cast<HANDLE>(row));
            SendMessageA(reinterpret_cast<HWND>(tips), TTM_UPDATE, 0, 0);
        }
    } else if (message == WM_NCDESTROY) {
        // Last message the list receives: the property and the subclass must go before the window
        // does.
        RemovePropA(list, TipRowProperty);
        RemoveWindowSubclass(list, RowTipProcedure, 0);
    }
    return DefSubclassProc(list, message, wParam, lParam);
}

} // namespace

void ShowRowTips(HWND list, HWND tips)
{
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(list);
    tool.uId = reinterpret_cast<UINT_PTR>(list);
    // The text is not fixed here; the tip control asks the parent for it with TTN_GETDISPINFO each
    // time it needs it.
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    // Paths are long: let the tip wrap at the screen's width rather than run off it.
    SendMessageA(tips, TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXSCREEN));
    SetWindowSubclass(list, RowTipProcedure, 0, reinterpret_cast<DWORD_PTR>(tips));
}

std::string RowUnderMouse(HWND list)
{
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(list, &at);
    const FileListBox box(list);
    const int row = box.rowAt(at);
    return row < 0 ? std::string() : box.text(row);
}

int FileListBox::rowAt(POINT point) const
{
    const LRESULT hit = SendMessageA(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    // The high word is set when the point lies outside every row.
    return HIWORD(hit) ? -1 : static_cast<int>(LOWORD(hit));
}

int FileListBox::count() const
{
    return static_cast<int>(SendMessageA(list_, LB_GETCOUNT, 0, 0));
}

std::string FileListBox::text(int position) const
{
    // The length leaves out the closing null that LB_GETTEXT also writes, so the buffer is one
    // longer and is cut back afterwards: "a.pas" needs 6 bytes and ends as 5. A position that does
    // not exist gives an empty string.
    const LRESULT length = SendMessageA(list_, LB_GETTEXTLEN, static_cast<WPARAM>(position), 0);
    if (length == LB_ERR)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessageA(list_, LB_GETTEXT, static_cast<WPARAM>(position),
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

bool FileListBox::isSelected(int position) const
{
    // LB_ERR is negative, so a bad position counts as not selected.
    return SendMessageA(list_, LB_GETSEL, static_cast<WPARAM>(position), 0) > 0;
}

int FileListBox::caret() const
{
    if (count() == 0)
        return -1;
    return static_cast<int>(SendMessageA(list_, LB_GETCARETINDEX, 0, 0));
}

void FileListBox::setCaret(int position)
{
    // FALSE scrolls the row until it is fully visible, not just partly.
    SendMessageA(list_, LB_SETCARETINDEX, static_cast<WPARAM>(position), FALSE);
}

void FileListBox::append(const std::string& text)
{
    SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The rows below move up by one, so several rows must be removed from the bottom: after removing
// row 1, the old row 3 is row 2.
void FileListBox::remove(int position)
{
    SendMessageA(list_, LB_DELETESTRING, static_cast<WPARAM>(position), 0);
}

} // namespace lanterna::win32
