#pragma once
// The one way the program handles a message, used by its main loop, by the
// loops of its modal windows and by the tests' pumps, so a test drives the
// windows exactly as the user's keys do.

#include <windows.h>

#include <chrono>
#include <functional>

namespace lanterna::win32 {

class Form;

// The form's preview, Alt+letter accelerators, the dialog keys (Tab, Enter,
// Esc), then the window's own procedure.
void HandleMessage(MSG& msg);

// Until WM_QUIT; returns its exit code.
int RunMessageLoop();

// Shows `form` modally over `owner` (disabled meanwhile) and handles
// messages until the form has closed.
void RunModal(Form& form, HWND owner);

// While it lives, the control that had the focus when it was made keeps its
// claim: at its end the focus goes back there, if that control is still
// there. An owner activated again after a modal window puts the focus on
// itself, where no key reaches a control.
class FocusReturn {
public:
    FocusReturn();
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    HWND had_;
};

// Called with each modal window once it is shown, before its loop; a test
// installs one to work the window. Returns the observer it replaces.
using ModalObserver = std::function<void(Form&)>;
ModalObserver SetModalObserver(ModalObserver observer);

// Handles messages until `condition` holds or `bound` has passed; true when
// it holds. Waits for messages, never sleeps.
bool PumpUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds bound = std::chrono::seconds(10));

} // namespace lanterna::win32
