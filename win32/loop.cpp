#include "win32/loop.h"

#include "win32/form.h"

#include <utility>

namespace lanterna::win32 {

namespace {

ModalObserver& Observer()
{
    static ModalObserver observer;
    return observer;
}

bool IsAltLetter(const MSG& msg)
{
    const bool alt = (msg.lParam & (1 << 29)) != 0;
    const auto key = msg.wParam;
    return msg.message == WM_SYSKEYDOWN && alt
           && ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'));
}

} // namespace

void HandleMessage(MSG& msg)
{
    if (Form* form = Form::Of(msg.hwnd)) {
        if (form->previewMessage(msg))
            return;
        if (IsAltLetter(msg) && form->clickMnemonic(static_cast<char>(msg.wParam)))
            return;
        if (IsDialogMessageA(form->hwnd(), &msg))
            return;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

int RunMessageLoop()
{
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        HandleMessage(msg);
    return static_cast<int>(msg.wParam);
}

ModalObserver SetModalObserver(ModalObserver observer)
{
    return std::exchange(Observer(), std::move(observer));
}

void RunModal(Form& form, HWND owner)
{
    if (owner)
        EnableWindow(owner, FALSE);
    ShowWindow(form.hwnd(), SW_SHOW);
    UpdateWindow(form.hwnd());
    if (Observer())
        Observer()(form);
    MSG msg;
    while (!form.closed()) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The program is ending: leave the quit for the main loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        HandleMessage(msg);
    }
    if (owner) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
}

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound)
{
    const auto end = std::chrono::steady_clock::now() + bound;
    MSG msg;
    while (!condition()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= end)
            return false;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            HandleMessage(msg);
            continue;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
    }
    return true;
}

} // namespace lanterna::win32
