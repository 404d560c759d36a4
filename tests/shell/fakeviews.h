/*
 * Replaces the windows and message boxes behind the presenters, so that a test can drive a
 * presenter and then read what it did. Setters store their argument in a public field, getters
 * answer from fields a test fills beforehand, and the main view also logs many of its calls by
 * name so that their order can be compared. Message boxes do not pass through a view but through
 * an installed responder, which RecordedBoxes swaps while it lives and puts back at its end. Hooks
 * such as `editor` and `onStopTicking` let a test act in the middle of a presenter's call.
 */
#pragma once
// Views that record what a presenter asks of them and answer its questions,
// and a responder that records every message box: the presenters run
// without any toolkit.

#include "shell/aboutpresenter.h"
#include "shell/mainview.h"
#include "shell/styleview.h"
#include "support/boxes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace lanterna::test {

// Every box shown while it lives; questions get `answer`.
class RecordedBoxes {
public:
    // The responder holds `this`, so the object must stay at its address while installed. Members
    // are initialised in declaration order, so `shown` already exists when the responder is set.
    explicit RecordedBoxes(BoxAnswer answer = BoxAnswer::Yes)
        : previous_(SetBoxResponder([this, answer](const BoxRequest& request) {
            // The request is copied before it is answered, so the record does not depend on the
            // answer given.
            shown.push_back(request);
            return request.kind == BoxKind::Question ? answer : BoxAnswer::Ok;
        }))
    {
    }
    // Runs before the members are destroyed, so no box can reach a `shown` that is gone. Nested
    // recorders must end in reverse order, as locals do; otherwise an older responder would be put
    // back over a live one.
    ~RecordedBoxes() { SetBoxResponder(previous_); }
    // A copy would restore the previous responder a second time, while the installed lambda still
    // wrote to the first object.
    RecordedBoxes(const RecordedBoxes&) = delete;
    RecordedBoxes& operator=(const RecordedBoxes&) = delete;

    // Drops kind and details, so a test can compare the number, order and text of the boxes in one
    // expectation.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> all;
        for (const auto& box : shown)
            all.push_back(box.text);
        return all;
    }

    // Public so that a test can clear it between two steps and look at the later boxes alone.
    std::vector<BoxRequest> shown;

private:
    BoxResponder previous_;
};

// Changes to rows, sizes and focus mark, the file dialog, the style editor and the About box leave
// no entry in `calls`; tests read those from their own fields. An exact comparison of `calls`
// therefore covers navigation, clipboard, styles, cursor, controls, timer and progress.
class FakeMainView : public MainView {
public:
    // The rows and the focus mark as the presenter showed them.
    std::vector<std::string> list;
    int current = -1;
    std::string pasSize = "0", htmSize = "0";
    std::vector<std::string> navigated;
    // What each navigate's coloured source gave; nothing where it had none.
    std::vector<std::optional<ColouredSource>> colouredSources;
    // Every list of forms put on the clipboard, in order.
    std::vector<ClipboardForms> clipboard;
    std::vector<std::string> styleNames;
    int styleSelected = -1;
    bool colouring = true;
    // The file dialog's answer for each call until a test changes it; empty stands for a cancelled
    // dialog.
    std::vector<std::string> toChoose;
    // Holds the filters of the last call, while `foldersAsked` below grows by one with each call.
    std::vector<std::string> filtersAsked;
    std::vector<std::string> foldersAsked;
    std::vector<bool> waitCursor;
    int editorsOpened = 0;
    bool editorSawNewStyle = false;
    int aboutBoxesOpened = 0;
    // What the style editor does while it is open; nothing by default.
    std::function<void(StyleEditorHost&)> editor;
    // Every call by name, in order.
    std::vector<std::string> calls;
    // The names disabled at this moment, not a history: enabling a control takes its name out
    // again.
    std::set<std::string> disabled;
    bool ticking = false;
    // Called when the presenter stops the timer.
    std::function<void()> onStopTicking;
    struct Progress {
        std::string text;
        int done = 0;
        int total = 0;
        bool cancellable = false;
        bool operator==(const Progress&) const = default;
    };
    // Empty while no progress is shown, so a test can tell hidden progress from progress at zero.
    std::optional<Progress> progress;

    void appendEntry(const std::string& path) override { list.push_back(path); }
    void removeEntry(int position) override
    {
        // Erasing past the end would be undefined, so a wrong position throws. It also catches
        // removal in the wrong order: taking rows 0 and 3 out of four upwards leaves three rows
        // after the first step, and position 3 is then refused.
        if (position < 0 || position >= static_cast<int>(list.size()))
            throw std::out_of_range("No row " + std::to_string(position));
        list.erase(list.begin() + position);
    }
    void showCurrentEntry(int position) override { current = position; }
    void setPasSize(const std::string& text) override { pasSize = text; }
    void setHtmSize(const std::string& text) override { htmSize = text; }
    std::string thousandsSeparator() const override { return ","; }
    void navigate(const std::string& pagePath,
                  const ColouredSourceFunction& colouredSource) override
    {
        calls.push_back("navigate");
        navigated.push_back(pagePath);
        // The function is called at once, so the record shows the source as it was at this
        // navigation and not as later choices would make it. An empty function is stored as no
        // value, which differs from a function that returned an empty ColouredSource.
        colouredSources.push_back(colouredSource ? std::optional(colouredSource()) : std::nullopt);
    }
    void putOnClipboard(const ClipboardForms& forms) override
    {
        calls.push_back("clipboard");
        clipboard.push_back(forms);
    }
    void showStyles(const std::vector<std::string>& names, int position) override
    {
        calls.push_back("showStyles");
        styleNames = names;
        styleSelected = position;
    }
    bool colouringOn() const override { return colouring; }
    std::vector<std::string> chooseFiles(const std::vector<std::string>& filters,
                                         const std::string& folder) override
    {
        filtersAsked = filters;
        foldersAsked.push_back(folder);
        return toChoose;
    }
    void setWaitCursor(bool waiting) override
    {
        calls.push_back(waiting ? "wait" : "normal");
        waitCursor.push_back(waiting);
    }
    void enableControls(std::span<const char* const> names, bool enabled) override
    {
        calls.push_back(enabled ? "enable" : "disable");
        // The names are stored as strings, so the set does not depend on how long the caller's
        // pointers live.
        for (const char* name : names) {
            if (enabled)
                disabled.erase(name);
            else
                disabled.insert(name);
        }
    }
    void startTicking() override
    {
        calls.push_back("tick on");
        ticking = true;
    }
    void stopTicking() override
    {
        calls.push_back("tick off");
        ticking = false;
        // The hook runs after the state and the log are updated and before the presenter gets
        // control back, so a test can release something the presenter waits for next.
        if (onStopTicking)
            onStopTicking();
    }
    void showProgress(const std::string& text, int done, int total, bool cancellable) override
    {
        calls.push_back("progress");
        progress = Progress{text, done, total, cancellable};
    }
    void hideProgress() override
    {
        calls.push_back("hide progress");
        progress.reset();
    }
    void openStyleEditor(StyleEditorHost& host) override
    {
        ++editorsOpened;
        // The mode is read before `editor` runs, so nothing the hook does to the host can change
        // what is recorded. The hook runs to its end inside this call, as a modal dialog would.
        editorSawNewStyle = host.isNewStyle();
        if (editor)
            editor(host);
    }
    void openAboutBox() override { ++aboutBoxesOpened; }
};

// Keeps what the style editor's presenter sets and hands it back through the getters, with no log
// of the order of calls.
class FakeStyleView : public StyleView {
public:
    std::string caption = "New Style";
    std::string nameText;
    std::vector<std::string> fonts{"Arial", "courier new", "Tahoma"};
    std::vector<std::string> listed;
    int fontShown = -1;
    std::string absentFace;
    std::int32_t size = 0;
    std::string typedSize;
    bool flagsEnabled = true;
    bool bold = false, italic = false, underline = false;
    std::optional<std::int32_t> swatch, sampleBackground, sampleColor;
    std::string sampleFace = "Tahoma";
    bool sampleBold = false, sampleItalic = false, sampleUnderline = false;
    std::vector<std::int32_t> colorPresets;
    std::optional<std::int32_t> colorAnswer;
    // Empty until the dialog is closed; then it tells whether it was accepted.
    std::optional<bool> closed;

    void setCaption(const std::string& text) override { caption = text; }
    std::string name() const override { return nameText; }
    void setName(const std::string& text) override { nameText = text; }
    std::vector<std::string> installedFonts() const override { return fonts; }
    void showFonts(const std::vector<std::string>& names) override { listed = names; }
    void selectFont(int position, const std::string& absent) override
    {
        fontShown = position;
        absentFace = absent;
    }
    std::string shownFont() const override
    {
        // A negative position means no listed font is selected and gives an empty name. Any other
        // position must lie within the names last passed to showFonts, or at() throws.
        return fontShown < 0 ? std::string() : listed.at(static_cast<std::size_t>(fontShown));
    }
    void setSize(std::int32_t value) override
    {
        size = value;
        // Keeps the typed text in step with the number. A test can set `typedSize` by itself to
        // play a user typing something else, even text that is no number.
        typedSize = std::to_string(value);
    }
    std::string sizeText() const override { return typedSize; }
    void enableFlags(bool enabled) override { flagsEnabled = enabled; }
    void checkFlags(FontFlags flags) override
    {
        bold = flags.has(FontFlag::Bold);
        italic = flags.has(FontFlag::Italic);
        underline = flags.has(FontFlag::Underline);
    }
    bool isFlagChecked(FontFlag flag) const override
    {
        // Any flag other than Bold and Italic is answered with the underline state.
        return flag == FontFlag::Bold ? bold : flag == FontFlag::Italic ? italic : underline;
    }
    void setSwatch(std::int32_t color) override { swatch = color; }
    void setSampleBackground(std::int32_t color) override { sampleBackground = color; }
    void setSampleFace(const std::string& face) override { sampleFace = face; }
    void setSampleText(std::int32_t color, FontFlags flags) override
    {
        sampleColor = color;
        sampleBold = flags.has(FontFlag::Bold);
        sampleItalic = flags.has(FontFlag::Italic);
        sampleUnderline = flags.has(FontFlag::Underline);
    }
    std::optional<std::int32_t> runColorDialog(std::int32_t preset) override
    {
        // The preset is kept for each opening; the answer is empty, as from a cancelled dialog,
        // unless a test sets `colorAnswer`.
        colorPresets.push_back(preset);
        return colorAnswer;
    }
    void closeDialog(bool accepted) override { closed = accepted; }
};

class FakeAboutView : public AboutView {
public:
    int closings = 0;
    void closeDialog() override { ++closings; }
};

} // namespace lanterna::test
