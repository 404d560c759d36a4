#include "win32/filelistbox.h"

namespace lanterna::win32 {

void DrawFileListRow(const DRAWITEMSTRUCT& item)
{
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
    DrawTextA(item.hDC, text.c_str(), -1, &area,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(item.hDC, &item.rcItem);
}

int FileListBox::count() const
{
    return static_cast<int>(SendMessageA(list_, LB_GETCOUNT, 0, 0));
}

std::string FileListBox::text(int position) const
{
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
    SendMessageA(list_, LB_SETCARETINDEX, static_cast<WPARAM>(position), FALSE);
}

void FileListBox::append(const std::string& text)
{
    SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void FileListBox::remove(int position)
{
    SendMessageA(list_, LB_DELETESTRING, static_cast<WPARAM>(position), 0);
}

} // namespace lanterna::win32
