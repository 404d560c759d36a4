#pragma once
// What the main window's presenter asks of the window it drives. A face of
// the window implements it in a few lines per call and decides nothing.
// Texts and paths are the system's 8-bit text.

#include "shell/clipboardforms.h"
#include "shell/colouredsource.h"
#include "shell/editorhost.h"

#include <span>
#include <string>
#include <vector>

namespace lanterna {

class MainView {
public:
    virtual ~MainView() = default;

    // The file list `lFiles` as the presenter keeps it, rows by position
    // from 0. These changes are the presenter's own: the list reports none
    // of them back as the user's.
    virtual void appendEntry(const std::string& path) = 0;
    virtual void removeEntry(int position) = 0;
    // Puts the focus mark on a row without selecting anything.
    virtual void showCurrentEntry(int position) = 0;

    // The two size labels and the preview `wb`.
    virtual void setPasSize(const std::string& text) = 0;
    virtual void setHtmSize(const std::string& text) = 0;
    virtual std::string thousandsSeparator() const = 0;
    // A face that cannot show the page as HTML shows `colouredSource`'s
    // document instead, or the page's text where that is empty.
    virtual void navigate(const std::string& pagePath,
                          const ColouredSourceFunction& colouredSource) = 0;
    // The clipboard's contents replaced by every one of these forms at once.
    virtual void putOnClipboard(const ClipboardForms& forms) = 0;

    // The style list `cb` (its names and selected position, -1 for none)
    // and the colouring check box `cColor`.
    virtual void showStyles(const std::vector<std::string>& names, int selected) = 0;
    virtual bool colouringOn() const = 0;

    // The open-file dialog with these filters ("Name (pattern ...)"), the
    // first one active, opening in `folder` (empty: the system's choice);
    // the chosen files in order, none when cancelled. Files named in full
    // are chosen whatever the active filter.
    virtual std::vector<std::string> chooseFiles(const std::vector<std::string>& filters,
                                                 const std::string& folder) = 0;
    // The hourglass over the whole program, or the normal cursor again.
    virtual void setWaitCursor(bool waiting) = 0;
    // The controls of these names (the layout table's) off, or on again.
    virtual void enableControls(std::span<const char* const> names, bool enabled) = 0;
    // While a run goes on its own thread: a timer that calls the presenter's
    // convertTick on this thread every few tens of milliseconds.
    virtual void startTicking() = 0;
    virtual void stopTicking() = 0;
    // The progress window, modeless over this one, shown or brought up to
    // date: its line, a bar at `done` of `total`, and Cancel (on or off).
    // Cancel and the window's close box call the presenter's bCancelClick.
    virtual void showProgress(const std::string& text, int done, int total, bool cancellable) = 0;
    virtual void hideProgress() = 0;
    // The style editor and the about box, each fresh and modal; they return
    // when the window has closed.
    virtual void openStyleEditor(StyleEditorHost& host) = 0;
    virtual void openAboutBox() = 0;
};

} // namespace lanterna
