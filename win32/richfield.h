#pragma once
// A read-only rich-text field (the system's RichEdit control of
// Msftedit.dll) and the bytes streamed into it.

#include <windows.h>

#include <string_view>

namespace lanterna::win32 {

// A visible, read-only, scrolling rich-text field; nullptr where the system
// has no RichEdit control to make one of.
HWND CreateRichField(HWND parent, RECT place, HFONT font);

// The field's whole text replaced by the rich-text document `rtf`.
void ShowRichText(HWND field, std::string_view rtf, COLORREF ground);
// The field's whole text replaced by `text` as it is, in the field's font and
// the system's window colours, whatever an earlier document set.
void ShowPlainText(HWND field, std::string_view text);

// The document's point at the field's top left corner, and the field
// scrolled to show it there.
POINT RichScrollPlace(HWND field);
void ScrollRichField(HWND field, POINT place);

} // namespace lanterna::win32
