#pragma once
// The system's WebBrowser control hosted in a window: the few OLE site
// interfaces an in-place object asks its container for, and nothing more.

#include <windows.h>

#include <exdisp.h>

#include <string>

namespace lanterna::win32 {

class EmbeddedBrowser {
public:
    // Null when the control or the HTML engine it needs cannot be created.
    static EmbeddedBrowser* Create(HWND parent, RECT place);
    ~EmbeddedBrowser();
    EmbeddedBrowser(const EmbeddedBrowser&) = delete;
    EmbeddedBrowser& operator=(const EmbeddedBrowser&) = delete;

    // Starts loading `address`; false when the control refuses it.
    bool navigate(const std::string& address);
    void setPlace(RECT place);

private:
    EmbeddedBrowser() = default;

    class Site;
    Site* site_ = nullptr;
    IOleObject* object_ = nullptr;
    IWebBrowser2* browser_ = nullptr;
};

} // namespace lanterna::win32
