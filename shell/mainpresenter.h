#pragma once
// The main window's logic: the start-up order, the file list and preview,
// Convert and Convert All, the style list with New, Edit and Delete, and
// About. Every handler runs inside the standard error report. Messages and
// questions go through the program's message boxes (support/boxes.h).

#include "convert/run.h"
#include "shell/backgroundrun.h"
#include "shell/editorhost.h"
#include "shell/filelistmodel.h"
#include "shell/keys.h"
#include "shell/mainview.h"
#include "styles/stylelist.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lanterna {

// What the presenter cannot decide alone; tests give their own.
struct MainSettings {
    // Folder of the start page; empty means the program's own rule.
    std::string startPageFolder;
    // The generator stamp of each page; empty function: the clock.
    StampProvider stamp;
    // The threads a run converts with; 0: one per core.
    unsigned jobs = 0;
    // What a run's length is measured with; empty function: the steady clock.
    std::function<std::chrono::steady_clock::time_point()> clock = {};
    // The paths named on the command line, listed at start-up as Add lists
    // the files it is given; those that are no files are refused.
    std::vector<std::string> namedPaths = {};
};

class MainPresenter : public StyleEditorHost {
public:
    explicit MainPresenter(MainView& view, MainSettings settings = {});
    ~MainPresenter() override;

    // Handlers, named after the control and the event.
    // Start-up: the style list, the start page, then the paths named on the
    // command line.
    void FormCreate();
    void bAddClick();
    void lFilesDrop(const std::vector<std::string>& paths);
    void bClearClick();
    // Delete removes the selected entries, whatever else is held; Ctrl+C
    // copies as lFilesCopyClick does.
    void lFilesKeyDown(VirtualKey key, bool withCtrl = false);
    // "Copy as formatted text", the list's context menu item: the current
    // entry's text on the clipboard, coloured as Convert would colour it.
    void lFilesCopyClick();
    // The user asked for the list's context menu over the entry at
    // `position` (-1 or past the end: over none). That entry becomes the
    // current one, marked in the list and shown in the preview, so the
    // menu's copy takes the entry the user pointed at. True when the menu is
    // to open: over an entry only.
    bool lFilesContextMenu(int position);
    void lFilesClick();
    // The user selected exactly these entries, or moved the focus mark to
    // `position` (-1: the list reports none). Neither refreshes the preview;
    // the list's click does.
    void lFilesSelect(const std::vector<int>& positions);
    void lFilesMove(int position);
    // Convert (`all` false) and Convert All (`all` true): the run goes on
    // its own thread; the view's timer calls convertTick until it ends.
    void bConvertClick(bool all);
    void convertTick();
    // Cancel in the progress window.
    void bCancelClick();
    // The window closes: a run still going is cancelled and waited for,
    // without a report.
    void FormClose();
    // The user picked `position` in the style list.
    void cbChange(int position);
    // Style files dropped on the style list: each one imported, the last
    // one imported selected and current.
    void cbDrop(const std::vector<std::string>& paths);
    void CorelButton1Click();
    void CorelButton3Click();
    void CorelButton2Click();
    void CorelButton4Click();

    std::int32_t styleIndex() const { return styles_.styleIndex(); }
    const std::string& startPagePath() const { return StartPagePath; }
    const std::vector<std::string>& entries() const { return files_.entries(); }
    const FileList& files() const { return files_; }
    bool converting() const { return run_ != nullptr; }

    // StyleEditorHost
    bool isNewStyle() const override { return IsNewStyle; }
    std::int32_t currentStyleIndex() const override { return styles_.styleIndex(); }
    void storeStyle(const StyleFields& fields, EditorState& state) override;

private:
    void LoadStyleList();
    void showStyleList();
    // Runs a change of the stored styles, then shows the list as it now is,
    // also when the change raised.
    void changeStyles(const std::function<void()>& change);
    void changeStyle();
    void importDroppedStyle(const std::string& path);
    void addFiles(const std::vector<std::string>& chosen);
    void addNamedPaths();
    void removeSelectedEntries();
    void showCurrentEntry();
    void showCurrentPage();
    // The coloured preview of the page of `source`, or nothing where the
    // page is the entry itself.
    ColouredSourceFunction colouredSourceOf(const std::string& source,
                                            const std::string& page) const;
    // The style `page` was made with when a run of this window wrote it,
    // else the one a run started now would take; nothing for a plain page.
    std::optional<StyleSnapshot> styleOfPage(const std::string& page) const;
    std::optional<StyleSnapshot> chosenStyle() const;
    void copyCurrentEntry();
    // What a run started now takes; nothing after a refusal has been shown.
    std::optional<RunSettings> chosenRunSettings();
    void convert(bool all);
    void startRun(const std::vector<std::string>& sources, RunSettings settings);
    void showProgress();
    void hideProgress();
    void finishRun();
    std::chrono::steady_clock::time_point now() const;

    MainView& view_;
    MainSettings settings_;
    StyleList styles_;
    FileList files_;
    bool IsNewStyle = false;
    std::string StartPagePath;

    // What the progress window shows, to bring it up to date only on a change.
    struct Progress {
        std::size_t done;
        bool cancelled;
        bool operator==(const Progress&) const = default;
    };
    std::unique_ptr<BackgroundRun> run_;
    // The style of the run going, and of each page the runs have written.
    using RunStyle = std::shared_ptr<const std::optional<StyleSnapshot>>;
    RunStyle runStyle_;
    std::map<std::string, RunStyle> pageStyles_;
    std::chrono::steady_clock::time_point runStarted_;
    std::optional<Progress> progressShown_;
};

} // namespace lanterna
