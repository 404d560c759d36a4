#pragma once
// The about box's Win32 face: the picture in its frame, the version text and
// OK; Esc and OK close it through its presenter.

#include "shell/aboutlayout.h"
#include "shell/aboutpresenter.h"
#include "win32/form.h"

namespace lanterna::win32 {

class TfAbout : public TableForm<AboutControls>, private AboutView {
public:
    explicit TfAbout(HWND owner);

    bool previewMessage(const MSG& msg) override;
    // False when the picture could not be decoded (and was reported).
    bool showsPicture() const { return showsPicture_; }

protected:
    void paintFrames(HDC dc) override;

private:
    void closeDialog() override;

    AboutPresenter presenter_;
    bool showsPicture_ = false;
};

// A fresh about box, modal over `owner`; returns when it has closed.
void RunAboutBox(HWND owner);

} // namespace lanterna::win32
