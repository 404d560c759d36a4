#include "win32/richfield.h"

#include <richedit.h>

#include <algorithm>

namespace lanterna::win32 {

namespace {

// What EM_STREAMIN has not read yet.
DWORD CALLBACK ReadBytes(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given)
{
    auto& rest = *reinterpret_cast<std::string_view*>(cookie);
    const std::size_t count = std::min(rest.size(), static_cast<std::size_t>(wanted));
    std::copy_n(rest.data(), count, buffer);
    rest.remove_prefix(count);
    *given = static_cast<LONG>(count);
    return 0;
}

void StreamIn(HWND field, std::string_view bytes, WPARAM format)
{
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&bytes), 0, ReadBytes};
    SendMessageA(field, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
}

} // namespace

HWND CreateRichField(HWND parent, RECT place, HFONT font)
{
    // Loaded once and kept: the fields' window class lives in the library.
    static const HMODULE library = LoadLibraryA("Msftedit.dll");
    if (!library)
        return nullptr;
    HWND field = CreateWindowExW(0, MSFTEDIT_CLASS, L"",
                                 WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL
                                     | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL,
                                 place.left, place.top, place.right - place.left,
                                 place.bottom - place.top, parent, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    if (!field)
        return nullptr;
    SendMessageA(field, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The field's own limit is 32767 characters; a preview holds up to a
    // megabyte of source.
    SendMessageA(field, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    return field;
}

void ShowRichText(HWND field, std::string_view rtf, COLORREF ground)
{
    SendMessageA(field, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(ground));
    StreamIn(field, rtf, SF_RTF);
}

void ShowPlainText(HWND field, std::string_view text)
{
    SendMessageA(field, EM_SETBKGNDCOLOR, 1, 0);
    // A stream that replaces the whole text gives it the field's own format.
    StreamIn(field, text, SF_TEXT);
}

POINT RichScrollPlace(HWND field)
{
    POINT place{};
    SendMessageA(field, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&place));
    return place;
}

void ScrollRichField(HWND field, POINT place)
{
    SendMessageA(field, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&place));
}

} // namespace lanterna::win32
