#pragma once
// The style editor's logic: loading a new style's presets or the current
// style, choosing an element, the colour dialog, the font flags, the font,
// the live sample, OK and Cancel. What it edits lives in the module-level
// StyleEditorState(); the dialog's own fields hold name, font and size.

#include "shell/editorhost.h"
#include "shell/keys.h"
#include "shell/styleview.h"
#include "styles/draft.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lanterna {

inline constexpr const char* EmptyStyleNameMessage = "You must enter a style name.";
// Preselected for a new style when it is installed.
inline constexpr const char* NewStyleFont = "Courier New";
inline constexpr std::int32_t NewStyleFontSize = 3;

class StylePresenter {
public:
    StylePresenter(StyleView& view, StyleEditorHost& host);

    // Handlers, named after the control and the event.
    void FormCreate();
    // An element button, by its tag (the element's number).
    void bBackClick(int tag);
    void bColorClick();
    // A font flag's check box, by its flag.
    void cFlagClick(FontFlag flag);
    void cbFontChange();
    void bOkClick();
    void bCancelClick();
    // A key pressed anywhere in the dialog; true when the dialog used it:
    // Esc alone presses Cancel, Enter presses nothing (there is no default
    // button).
    bool FormKeyDown(VirtualKey key, bool withModifiers);

private:
    bool loadForEdit();
    void applyFields(const StyleFields& fields);
    StyleFields readFields() const;
    void selectFont(const std::string& name);
    void showElement(int tag);
    void showCurrentElementAgain();
    std::int32_t getColor(std::int32_t color);

    StyleView& view_;
    StyleEditorHost& host_;
    std::vector<std::string> fonts_;
    // "Font Name" as the edited style had it, kept when the list cannot show it.
    std::string loadedFontName_;
};

} // namespace lanterna
