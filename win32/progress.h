#pragma once
// The progress window of a long conversion, modeless over the main window:
// its line, a progress bar and Cancel, laid out from the progress window's
// table. Cancel, Esc and the close box all ask the presenter to cancel; the
// window goes only when the presenter hides it.

#include "shell/progresslayout.h"
#include "win32/form.h"

#include <functional>
#include <string>

namespace lanterna::win32 {

class TfProgress : public TableForm<ProgressControls> {
public:
    TfProgress(HWND owner, std::function<void()> cancel);

    void showProgress(const std::string& text, int done, int total, bool cancellable);
    void hide();

    bool previewMessage(const MSG& msg) override;

protected:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::function<void()> cancel_;
};

} // namespace lanterna::win32
