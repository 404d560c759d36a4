#pragma once
// The preview: the system's WebBrowser control, navigated to a page's
// "file:///" address. Where the control or its HTML engine cannot be made,
// or it refuses an address, a read-only field under a one-line note shows
// instead the coloured source the page was made from, in a rich-text field,
// or, for a page without one or where no rich-text field can be made, the
// page's text (the first part of a page too large to show whole).

#include "shell/colouredsource.h"
#include "win32/browsersite.h"

#include <windows.h>

#include <memory>
#include <string>

namespace lanterna::win32 {

inline constexpr const char* PreviewNote =
    "No HTML viewer on this system: the page is shown as text.";

// "file:///" followed by the path unchanged.
std::string PageAddress(const std::string& pagePath);
// What the text preview shows of the page at `path`, with CR LF line ends.
std::string PageTextShown(const std::string& path);

class Preview {
public:
    Preview(HWND parent, RECT place, HFONT font);
    ~Preview();

    void navigate(const std::string& pagePath, const ColouredSourceFunction& colouredSource);
    void setPlace(RECT place);

    const std::string& address() const { return address_; }
    bool showsText() const { return !browser_; }
    HWND textField() const { return text_; }
    // The text field is a rich-text field, which can show the coloured source.
    bool richText() const { return rich_; }
    HWND note() const { return note_; }
    // The text field's white ground; nullptr for other controls.
    HBRUSH brushFor(HWND control, HDC dc) const;

private:
    void fallBackToText();
    void showText(const std::string& pagePath, const ColouredSourceFunction& colouredSource);

    HWND parent_;
    RECT place_;
    HFONT font_;
    std::unique_ptr<EmbeddedBrowser> browser_;
    HWND note_ = nullptr;
    HWND text_ = nullptr;
    bool rich_ = false;
    std::string address_;
};

} // namespace lanterna::win32
