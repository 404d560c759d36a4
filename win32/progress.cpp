/*
 * Shows how far a run has come and turns the button, Esc and the close box into the same call of
 * cancel_. None of the three hides the window; hide() does, and showProgress can bring the same
 * window back.
 */
#include "win32/progress.h"

#include "shell/progresslayout.h"

#include <commctrl.h>

#include <utility>

namespace lanterna::win32 {

TfProgress::TfProgress(HWND owner, std::function<void()> cancel)
    : TableForm(ProgressWindow)
    , cancel_(std::move(cancel))
{
    createWindow(WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, owner,
                 {ProgressWindow.clientWidth, ProgressWindow.clientHeight}, false);
    buildControls();
    onCommand("bCancel", [this](int code) {
        if (code == BN_CLICKED)
            cancel_();
    });
}

void TfProgress::showProgress(const std::string& text, int done, int total, bool cancellable)
{
    SetWindowTextA(control("lProgress"), text.c_str());
    // The range goes first, because the bar clips a position to its current range: with an old top
    // of 10, a position of 30 out of 50 would stop at 10.
    SendMessageA(control("pbProgress"), PBM_SETRANGE32, 0, total);
    SendMessageA(control("pbProgress"), PBM_SETPOS, static_cast<WPARAM>(done), 0);
    EnableWindow(control("bCancel"), cancellable);
    if (!IsWindowVisible(hwnd()))
        ShowWindow(hwnd(), SW_SHOW);
}

void TfProgress::hide()
{
    ShowWindow(hwnd(), SW_HIDE);
}

bool TfProgress::previewMessage(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_ESCAPE)
        return false;
    cancel_();
    return true;
}

LRESULT TfProgress::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The close box: the window stays until the run has ended.
    if (message == WM_CLOSE) {
        // Not passed on, since the default handling of WM_CLOSE destroys the window.
        cancel_();
        return 0;
    }
    return Form::onMessage(message, wParam, lParam);
}

} // namespace lanterna::win32
