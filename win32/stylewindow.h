#pragma once
// The style editor's Win32 face: builds its controls from the editor's
// layout table, hands every event to the presenter and does what the
// presenter asks. It decides nothing.

#include "shell/stylelayout.h"
#include "shell/stylepresenter.h"
#include "win32/form.h"

namespace lanterna::win32 {

class TfSty : public TableForm<StyleControls>, private StyleView {
public:
    TfSty(StyleEditorHost& host, HWND owner);

    bool previewMessage(const MSG& msg) override;
    bool accepted() const { return accepted_; }

protected:
    void paintFrames(HDC dc) override;

private:
    void controlMade(const ControlSpec& row, HWND made) override;
    void connectHandlers();
    void pressElement(int tag);

    // StyleView
    void setCaption(const std::string& caption) override;
    std::string name() const override;
    void setName(const std::string& name) override;
    std::vector<std::string> installedFonts() const override;
    void showFonts(const std::vector<std::string>& fonts) override;
    void selectFont(int position, const std::string& absentFace) override;
    std::string shownFont() const override;
    void setSize(std::int32_t size) override;
    std::string sizeText() const override;
    void enableFlags(bool enabled) override;
    void checkFlags(FontFlags flags) override;
    bool isFlagChecked(FontFlag flag) const override;
    void setSwatch(std::int32_t color) override;
    void setSampleBackground(std::int32_t color) override;
    void setSampleFace(const std::string& face) override;
    void setSampleText(std::int32_t color, FontFlags flags) override;
    std::optional<std::int32_t> runColorDialog(std::int32_t preset) override;
    void closeDialog(bool accepted) override;

    StylePresenter presenter_;
    bool accepted_ = false;
};

// A fresh editor, modal over `owner`; returns when it has closed.
void RunStyleEditor(StyleEditorHost& host, HWND owner);

} // namespace lanterna::win32
