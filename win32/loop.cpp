/*
 * Runs the main loop, the modal loop and a timed pump, all of which give their messages to
 * HandleMessage. It offers a message to the form step by step and stops at the first taker; what
 * nobody takes is translated and dispatched. A modal run ends when its form has closed or when
 * WM_QUIT arrives.
 */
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

// Enter pressed on a focused push button presses it, as Space does. The
// dialog manager would send it to the default button instead: it takes our
// owner-drawn buttons for plain buttons rather than push buttons.
bool IsEnterOnAButton(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_RETURN)
        return false;
    // The high bit of each key state means held down; Enter with Shift, Ctrl or Alt is left to the
    // later steps.
    if ((GetKeyState(VK_SHIFT) | GetKeyState(VK_CONTROL) | GetKeyState(VK_MENU)) & 0x8000)
        return false;
    char className[16] = {};
    GetClassNameA(msg.hwnd, className, sizeof className);
    const LONG_PTR style = GetWindowLongPtrA(msg.hwnd, GWL_STYLE);
    return lstrcmpiA(className, "Button") == 0 && (style & BS_TYPEMASK) == BS_OWNERDRAW;
}

bool IsAltLetter(const MSG& msg)
{
    // Bit 29 of a key message is set while Alt is down; F10 also sends WM_SYSKEYDOWN, but without
    // it.
    const bool alt = (msg.lParam & (1 << 29)) != 0;
    const auto key = msg.wParam;
    return msg.message == WM_SYSKEYDOWN && alt
           && ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'));
}

} // namespace

void HandleMessage(MSG& msg)
{
    if (Form* form = Form::Of(msg.hwnd)) {
        if (IsEnterOnAButton(msg)) {
            SendMessageA(msg.hwnd, BM_CLICK, 0, 0);
            return;
        }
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
    // GetMessage returns 0 for WM_QUIT and -1 on failure; both end the loop.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        HandleMessage(msg);
    return static_cast<int>(msg.wParam);
}

ModalObserver SetModalObserver(ModalObserver observer)
{
    return std::exchange(Observer(), std::move(observer));
}

FocusReturn::FocusReturn()
    : had_(GetFocus())
{
}

FocusReturn::~FocusReturn()
{
    if (had_ && IsWindow(had_))
        SetFocus(had_);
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
    // The form's own flag ends the run, so a handler that calls close() inside HandleMessage stops
    // the loop before another message is fetched.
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
        // Enabled first, since a disabled window should not become the active one.
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
}

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound)
{
    const auto end = std::chrono::steady_clock::now() + bound;
    MSG msg;
    // The condition is tested before the time, so one that already holds gives true even with a
    // bound of zero.
    while (!condition()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= end)
            return false;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            HandleMessage(msg);
            continue;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
        // Reached with the queue just found empty; it wakes on new input or when the remaining
        // time is up.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
    }
    return true;
}

} // namespace lanterna::win32
