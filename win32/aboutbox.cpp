#include "win32/aboutbox.h"

#include "shell/aboutlayout.h"
#include "shell/aboutpicture.h"
#include "shell/guard.h"
#include "win32/frames.h"
#include "win32/loop.h"

namespace lanterna::win32 {

TfAbout::TfAbout(HWND owner)
    : TableForm(AboutWindow)
    , presenter_(*this)
{
    createWindow(WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, owner,
                 {AboutWindow.clientWidth, AboutWindow.clientHeight}, false);
    buildControls();
    HWND image = control("Image1");
    setDefaultButton("CorelButton1");
    onCommand("CorelButton1", [this](int code) {
        if (code == BN_CLICKED)
            presenter_.CorelButton1Click();
    });
    // A picture that cannot be read is reported; the box still opens.
    Guarded([&] {
        SetImagePicture(image, DecodeJpeg(AboutPictureJpeg(), PixelOrder::BlueGreenRed, 4));
        showsPicture_ = true;
    });
    SetFocus(control("CorelButton1"));
}

bool TfAbout::previewMessage(const MSG& msg)
{
    // The box sees every key before the control with the focus; Esc types
    // the character 27 whatever has the focus.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
        return presenter_.FormKeyPress(EscapeCharacter);
    if (msg.message == WM_CHAR)
        return presenter_.FormKeyPress(static_cast<char>(msg.wParam));
    return false;
}

void TfAbout::paintFrames(HDC dc)
{
    DrawPanelFrame(dc, placeOf("Panel1"));
}

void TfAbout::closeDialog()
{
    close();
}

void RunAboutBox(HWND owner)
{
    // Declared first, so the focus goes back once the box is gone.
    const FocusReturn focusReturn;
    TfAbout box(owner);
    RunModal(box, owner);
}

} // namespace lanterna::win32
