#pragma once
// The main window's Win32 face: builds its controls from the main window's
// layout table, hands every event to the presenter and does what the
// presenter asks. It decides nothing.

#include "shell/mainlayout.h"
#include "shell/mainpresenter.h"
#include "win32/filelistbox.h"
#include "win32/form.h"
#include "win32/preview.h"
#include "win32/progress.h"

#include <shellapi.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lanterna::win32 {

// The outer size the window opens with, which is also its smallest.
inline constexpr SIZE FirstOuterSize{540, 400};

// Where the window gets what it cannot decide alone; tests give their own.
struct MainWindowSetup {
    // Folder of the start page; empty means the program's own rule.
    std::string startPageFolder;
    // The files chosen in the open-file dialog; empty function: the real dialog.
    std::function<std::vector<std::string>(const std::vector<std::string>& filters,
                                           const std::string& folder)>
        chooseFiles;
    // The generator stamp of each page; empty function: the clock.
    StampProvider stamp;
    // The threads a run converts with; 0: one per core.
    unsigned jobs = 0;
    // What a run's length is measured with; empty function: the steady clock.
    std::function<std::chrono::steady_clock::time_point()> clock = {};
    // The command the user picks from the list's context menu `menu`, opened
    // at `screen`; 0 for none. Empty function: the system's menu.
    std::function<UINT_PTR(HMENU menu, POINT screen)> pickFromMenu = {};
    // The paths named on the command line, listed at start-up.
    std::vector<std::string> namedPaths = {};
};

class TfPri : public TableForm<MainControls>, private MainView {
public:
    explicit TfPri(MainWindowSetup setup = {});
    ~TfPri() override;

    void show();
    // Closing the window then ends the program's message loop.
    void quitWhenClosed() { quitWhenClosed_ = true; }

    std::int32_t styleIndex() const { return presenter_.styleIndex(); }
    const std::string& startPagePath() const { return presenter_.startPagePath(); }
    std::vector<std::string> entries() const { return presenter_.entries(); }
    bool converting() const { return presenter_.converting(); }
    // The progress window once a run has shown it, else nullptr.
    TfProgress* progressWindow() const { return progress_.get(); }
    const Preview& preview() const { return *wb_; }

protected:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paintFrames(HDC dc) override;
    HBRUSH controlBrush(HWND control, HDC dc) override;

private:
    void buildControls();
    void connectHandlers();
    void reportList();
    void placeStretchingControls();
    StretchingPlaces stretchingPlaces() const;
    void dpiChanged() override { placeStretchingControls(); }
    static LRESULT CALLBACK ListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR window);
    static LRESULT CALLBACK StyleListProcedure(HWND styles, UINT message, WPARAM wParam,
                                               LPARAM lParam, UINT_PTR, DWORD_PTR window);
    // The paths of a drop, which is then finished.
    static std::vector<std::string> DroppedPaths(HDROP drop);
    // The list's context menu at `screen` (-1, -1 from the keyboard: at the
    // current row), over an entry only, which the presenter makes current.
    void openCopyMenu(POINT screen);
    UINT_PTR pickFromMenu(HMENU menu, POINT screen);
    void setSizeLabel(Name name, const std::string& text);

    // MainView
    void appendEntry(const std::string& path) override;
    void removeEntry(int position) override;
    void showCurrentEntry(int position) override;
    void setPasSize(const std::string& text) override;
    void setHtmSize(const std::string& text) override;
    std::string thousandsSeparator() const override;
    void navigate(const std::string& pagePath,
                  const ColouredSourceFunction& colouredSource) override;
    void putOnClipboard(const ClipboardForms& forms) override;
    void showStyles(const std::vector<std::string>& names, int selected) override;
    bool colouringOn() const override;
    std::vector<std::string> chooseFiles(const std::vector<std::string>& filters,
                                         const std::string& folder) override;
    void setWaitCursor(bool waiting) override;
    void enableControls(std::span<const char* const> names, bool enabled) override;
    void startTicking() override;
    void stopTicking() override;
    void showProgress(const std::string& text, int done, int total, bool cancellable) override;
    void hideProgress() override;
    void openStyleEditor(StyleEditorHost& host) override;
    void openAboutBox() override;

    MainWindowSetup setup_;
    MainPresenter presenter_;
    FileListBox lFiles_;
    std::unique_ptr<Preview> wb_;
    std::unique_ptr<TfProgress> progress_;
    bool quitWhenClosed_ = false;
    // The style list's selection when it last dropped down, until it closes.
    std::optional<int> shownWhenDropped_;
};

// Starts the program: COM for the preview, the system's boxes, the main
// window with `namedPaths` in its list; runs until it closes.
int RunLanterna(std::vector<std::string> namedPaths);

} // namespace lanterna::win32
